#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

class ClientCard;

// Several cards of one player move to one zone.
class MoveMultipleCards : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  MoveMultipleCards() : NetMessage(IDs::MoveMultipleCards) {}
  // "TotalCards" is the number of cards; "ShowAt" stays absent.
  MoveMultipleCards(std::vector<int32_t> cardLivingIds, int32_t playerLivingId,
                    std::optional<SharedConstants::CardLocation> moveFrom,
                    SharedConstants::CardLocation moveTo, float waitDuration)
      : NetMessage(IDs::MoveMultipleCards),
        PlayerLivingID(playerLivingId),
        CardLivingIDs(std::move(cardLivingIds)),
        MoveFrom(moveFrom),
        MoveTo(moveTo),
        TotalCards(static_cast<int32_t>(CardLivingIDs->size())),
        WaitDuration(waitDuration) {}

  // The player whose side shows the move.
  int32_t PlayerLivingID = 0;
  // The cards in the order they move; absent (null) or empty: nothing moves.
  std::optional<std::vector<int32_t>> CardLivingIDs;
  // Carried, not read by the client.
  std::optional<SharedConstants::CardLocation> MoveFrom;
  // The target zone.
  SharedConstants::CardLocation MoveTo = {};
  // Carried, not read by the client.
  std::optional<SharedConstants::CardLocation> ShowAt;
  // Number of slots of the board display (required when "MoveTo" is Board).
  std::optional<int32_t> TotalCards;
  // Seconds to wait after the last card.
  float WaitDuration = 0.0f;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;
  // Gives the opponent's card a face-down view: an empty view at its side's
  // deck slot when it has none, else its face flipped when `flip` is set.
  // With `flip`, a local player's card showing its back turns face up.
  static void CreateCardBack(ClientStateBehaviour& state, ClientCard& card, bool flip);

  BOOST_DESCRIBE_CLASS(MoveMultipleCards, (NetMessage),
                       (PlayerLivingID, CardLivingIDs, MoveFrom, MoveTo, ShowAt, TotalCards, WaitDuration),
                       (), ())
};

CORVANE_JSON(MoveMultipleCards, AsIs, (MoveFrom, EnumAsName, AnyInteger), (MoveTo, EnumAsName, AnyInteger),
             (ShowAt, EnumAsName, AnyInteger))

}  // namespace Corvane

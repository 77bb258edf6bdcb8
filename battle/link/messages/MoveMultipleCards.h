/*
 * Describes a bulk move by one player, with one origin, one destination and one wait for the whole
 * list. The second constructor fills the count from the list, while the default one leaves both
 * absent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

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

  int32_t PlayerLivingID = 0;
  // The cards in the order they move; absent (null) or empty: nothing moves.
  std::optional<std::vector<int32_t>> CardLivingIDs;
  std::optional<SharedConstants::CardLocation> MoveFrom;
  SharedConstants::CardLocation MoveTo = {};
  std::optional<SharedConstants::CardLocation> ShowAt;
  // Must stay declared below CardLivingIDs: members are initialised in declaration order, and the
  // constructor reads CardLivingIDs->size() for this count. Three ids give 3, and an empty list
  // gives 0, not absent.
  std::optional<int32_t> TotalCards;
  float WaitDuration = 0.0f;

  // The player is the subject, since the message can name several cards.
  int32_t Subject() const override { return PlayerLivingID; }

  BOOST_DESCRIBE_CLASS(MoveMultipleCards, (NetMessage),
                       (PlayerLivingID, CardLivingIDs, MoveFrom, MoveTo, ShowAt, TotalCards, WaitDuration),
                       (), ())
};

CORVANE_JSON(MoveMultipleCards, AsIs, (MoveFrom, EnumAsName, AnyInteger), (MoveTo, EnumAsName, AnyInteger),
             (ShowAt, EnumAsName, AnyInteger))

}  // namespace Corvane

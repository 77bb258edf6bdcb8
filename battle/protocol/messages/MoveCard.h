#pragma once

#include <cstdint>
#include <optional>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// One card moves to one zone.
class MoveCard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  MoveCard() : NetMessage(IDs::MoveCard) {}

  // The card.
  int32_t LivingID = 0;
  // The player whose side shows the move (the card's owner in every construction).
  int32_t PlayerLivingID = 0;
  // The zone the card comes from; decides where a view is made for a card that has none.
  std::optional<SharedConstants::CardLocation> MoveFrom;
  // The target zone.
  SharedConstants::CardLocation MoveTo = {};
  // Slot of the card in the choice row or the board display.
  std::optional<int32_t> CardIndex;
  // Number of slots of that row or display.
  std::optional<int32_t> TotalCards;
  // Present only for the container form of the mulligan choice: the number of the group of cards the card
  // belongs to (the row places it at slot "CardIndex" + "HandCount" × "TotalCards").
  std::optional<int32_t> HandCount;
  // Set the card's location to "MoveTo" when the handler ends.
  bool UpdateZone = false;
  // The last card of a series; carried, not read by the client.
  bool LastOfBulkCards = false;
  // A card moving to the board display keeps its place and is not laid out.
  bool KeepWorldPosition = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(MoveCard, (NetMessage), (LivingID, PlayerLivingID, MoveFrom, MoveTo, CardIndex, TotalCards, HandCount, UpdateZone, LastOfBulkCards, KeepWorldPosition), (), ())
};

CORVANE_JSON(MoveCard, AsIs, (MoveFrom, EnumAsName, AnyInteger), (MoveTo, EnumAsName, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::MoveCard);

/*
 * Moves a card by id from an optional zone to a required one, with optional position and count
 * values and flags for the move. The client handler is the ProcessMessageClient override.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// One card moves to one zone.
class MoveCard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  MoveCard() : NetMessage(IDs::MoveCard) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::optional<SharedConstants::CardLocation> MoveFrom;
  SharedConstants::CardLocation MoveTo = {};
  // Index 0 is a real value here, distinct from an absent index.
  std::optional<int32_t> CardIndex;
  std::optional<int32_t> TotalCards;
  std::optional<int32_t> HandCount;
  bool UpdateZone = false;
  bool LastOfBulkCards = false;
  bool KeepWorldPosition = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(MoveCard, (NetMessage), (LivingID, PlayerLivingID, MoveFrom, MoveTo, CardIndex, TotalCards, HandCount, UpdateZone, LastOfBulkCards, KeepWorldPosition), (), ())
};

// Both zones are listed with EnumAsName as well as AnyInteger, where CreateCard lists its Location
// with AnyInteger alone.
CORVANE_JSON(MoveCard, AsIs, (MoveFrom, EnumAsName, AnyInteger), (MoveTo, EnumAsName, AnyInteger))

}  // namespace Corvane

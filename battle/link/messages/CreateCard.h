/*
 * Places a card by id under a player and a location, with an optional pawn id; its client handler
 * is the ProcessMessageClient override.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// One card, placed at a location.
class CreateCard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreateCard() : NetMessage(IDs::CreateCard) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  SharedConstants::CardLocation Location = {};
  SharedConstants::PlayerType LocationPlayerType = {};
  // Absent is distinct from 0: an empty optional means no pawn id was given.
  std::optional<int32_t> PawnLivingID;
  bool IsTurnBegin = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateCard, (NetMessage), (LivingID, PlayerLivingID, Location, LocationPlayerType, PawnLivingID, IsTurnBegin), (), ())
};

// Location and LocationPlayerType are listed with AnyInteger; PawnLivingID, an optional integer,
// has no entry.
CORVANE_JSON(CreateCard, AsIs, (Location, AnyInteger), (LocationPlayerType, AnyInteger))

}  // namespace Corvane

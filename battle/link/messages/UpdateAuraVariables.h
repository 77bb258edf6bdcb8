/*
 * Updates two independent flags, playable and displayed, for one aura flag type of a player.
 */
#pragma once

#include <cstdint>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A hero aura's flags.
class UpdateAuraVariables : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdateAuraVariables() : NetMessage(IDs::UpdateAuraVariables) {}

  int32_t PlayerLivingID = 0;
  bool CanAuraBePlayed = false;
  bool ShouldAuraBeDisplayed = false;
  SharedConstants::AuraFlagType AuraTypeToUpdate = {};

  // No aura id is carried, so the player stands as the subject.
  int32_t Subject() const override { return PlayerLivingID; }

  BOOST_DESCRIBE_CLASS(UpdateAuraVariables, (NetMessage), (PlayerLivingID, CanAuraBePlayed, ShouldAuraBeDisplayed, AuraTypeToUpdate), (), ())
};

// Applies the AnyInteger JSON rule to the enum field, as PlayWayriderAuraRequest does for
// ActiveType.
CORVANE_JSON(UpdateAuraVariables, AsIs, (AuraTypeToUpdate, AnyInteger))

}  // namespace Corvane

#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// A hero aura's flags.
class UpdateAuraVariables : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdateAuraVariables() : NetMessage(IDs::UpdateAuraVariables) {}

  // The player whose hero aura changes.
  int32_t PlayerLivingID = 0;
  // The aura can be used now.
  bool CanAuraBePlayed = false;
  // The aura's object is shown.
  bool ShouldAuraBeDisplayed = false;
  // Which of the flags this update is for.
  SharedConstants::AuraFlagType AuraTypeToUpdate = {};

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateAuraVariables, (NetMessage), (PlayerLivingID, CanAuraBePlayed, ShouldAuraBeDisplayed, AuraTypeToUpdate), (), ())
};

CORVANE_JSON(UpdateAuraVariables, AsIs, (AuraTypeToUpdate, AnyInteger))

}  // namespace Corvane

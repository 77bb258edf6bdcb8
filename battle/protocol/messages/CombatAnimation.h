#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An attacker fights its blocker.
class CombatAnimation : public NetMessage, public IClientMessage {
 public:
  CombatAnimation() : NetMessage(IDs::CombatAnimation) {}

  // The attacking pawn.
  int32_t AttackerLivingID = 0;
  // The attacker's variable map for the fight.
  std::shared_ptr<::Corvane::BBVariables> AttackerVariables;
  // The blocker's variable map for the fight.
  std::shared_ptr<::Corvane::BBVariables> DefenderVariables;
  // The blocking pawn.
  int32_t DefenderLivingID = 0;
  // Excess damage goes through to the blocker's hero.
  bool IsTrample = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CombatAnimation, (NetMessage),
                       (AttackerLivingID, AttackerVariables, DefenderVariables, DefenderLivingID, IsTrample),
                       (), ())
};

}  // namespace Corvane

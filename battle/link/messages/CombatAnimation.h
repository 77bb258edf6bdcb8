/*
 * Pairs an attacker with a defender, each by id and with its own variables, plus a trample flag.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// An attacker fights its blocker.
class CombatAnimation : public NetMessage, public IClientMessage {
 public:
  CombatAnimation() : NetMessage(IDs::CombatAnimation) {}

  int32_t AttackerLivingID = 0;
  std::shared_ptr<::Corvane::BBVariables> AttackerVariables;
  // Separate from the attacker's pointer, and either can be null without the other.
  std::shared_ptr<::Corvane::BBVariables> DefenderVariables;
  int32_t DefenderLivingID = 0;
  bool IsTrample = false;

  BOOST_DESCRIBE_CLASS(CombatAnimation, (NetMessage), (AttackerLivingID, AttackerVariables, DefenderVariables, DefenderLivingID, IsTrample), (), ())
};

}  // namespace Corvane

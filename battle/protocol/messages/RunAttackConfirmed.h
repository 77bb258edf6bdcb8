/*
 * Reports a single confirmed attacker to the client together with a snapshot of its variables. It
 * derives from NetMessage directly, not from GraphMessage, although it also carries a variable
 * map. The map pointer is null until filled.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// One attacker is confirmed.
class RunAttackConfirmed : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  RunAttackConfirmed() : NetMessage(IDs::RunAttackConfirmed) {}

  // The attacking pawn.
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  // The pawn's variable map at confirmation.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  // The subject is the attacking pawn; PlayerLivingID has to be read from its own field.
  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RunAttackConfirmed, (NetMessage), (LivingID, PlayerLivingID, BBVariables), (), ())
};

}  // namespace Corvane

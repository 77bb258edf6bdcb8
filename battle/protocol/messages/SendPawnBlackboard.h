#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IVariableMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A pawn's new variable map.
class SendPawnBlackboard : public NetMessage, public IClientMessage, public IVariableMessage {
 public:
  SendPawnBlackboard() : NetMessage(IDs::SendPawnBlackboard) {}

  // The pawn's new variable map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // The pawn.
  int32_t LivingID = 0;
  // The pawn's player.
  int32_t PlayerLivingID = 0;
  // Run the status-icon check afterwards.
  bool UpdatePawnStatusVFX = false;

  int32_t Subject() const override { return LivingID; }
  std::shared_ptr<::Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  void SetBBVariables(std::shared_ptr<::Corvane::BBVariables> value) override {
    BBVariables = std::move(value);
  }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendPawnBlackboard, (NetMessage),
                       (BBVariables, LivingID, PlayerLivingID, UpdatePawnStatusVFX), (), ())
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <memory>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/IVariableMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A player's new variable map.
class SendPlayerBlackboard : public NetMessage, public IClientMessage, public IVariableMessage {
 public:
  SendPlayerBlackboard() : NetMessage(IDs::SendPlayerBlackboard) {}

  int32_t LivingID = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  int32_t Subject() const override { return LivingID; }
  std::shared_ptr<::Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  void SetBBVariables(std::shared_ptr<::Corvane::BBVariables> value) override {
    BBVariables = std::move(value);
  }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendPlayerBlackboard, (NetMessage), (LivingID, BBVariables), (), ())
};

}  // namespace Corvane

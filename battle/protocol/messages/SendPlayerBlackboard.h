/*
 * Carries a replacement variable map for one player and exposes it through IVariableMessage, so
 * code holding only that interface can read or swap the map. Subject identifies the player by
 * living id.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IVariableMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A player's new variable map.
class SendPlayerBlackboard : public NetMessage, public IClientMessage, public IVariableMessage {
 public:
  SendPlayerBlackboard() : NetMessage(IDs::SendPlayerBlackboard) {}

  int32_t LivingID = 0;
  // Null until set. The type needs its full qualification because the member has the same name and
  // hides it inside the class.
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

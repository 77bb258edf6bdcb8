#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A pawn transforms into another definition.
class TransformPawn : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  TransformPawn() : NetMessage(IDs::TransformPawn) {}

  // The pawn that transforms.
  int32_t LivingID = 0;
  // Its owner (not read by the client).
  int32_t PlayerLivingID = 0;
  // The pawn's new variable map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // The definition it becomes.
  std::string Definition;
  // Its new health, also used as its new canon health.
  int32_t Health = 0;
  // Its new power.
  int32_t Power = 0;
  // The graph ids of the new definition's graphs.
  std::vector<std::string> graphIds;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(TransformPawn, (NetMessage), (LivingID, PlayerLivingID, BBVariables, Definition, Health, Power, graphIds), (), ())
};

}  // namespace Corvane

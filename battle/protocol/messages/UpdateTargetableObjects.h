#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"

namespace Corvane {

// New variable maps of targetable objects.
class UpdateTargetableObjects : public GraphMessage, public IClientMessage {
 public:
  UpdateTargetableObjects() : GraphMessage(IDs::UpdateTargetableObjects) {}

  // The objects.
  std::vector<int32_t> LivingIdList;
  // Each object's new variable map at the same position.
  std::vector<std::shared_ptr<::Corvane::BBVariables>> BBVariables;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateTargetableObjects, (GraphMessage), (LivingIdList, BBVariables), (), ())
};

}  // namespace Corvane

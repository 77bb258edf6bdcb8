#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IVariableMessage.h"

namespace Corvane {

// Runs an object's graphs of one trigger.
class PlayClientGraph : public GraphMessage, public IClientMessage, public IVariableMessage {
 public:
  PlayClientGraph() : GraphMessage(IDs::PlayClientGraph) {}

  // The battle object whose graphs run.
  int32_t LivingID = 0;
  // The object's variable map for this run (the IVariableMessage property).
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // The trigger name, for example "OnSpellCastBehaviour"; it names a graph type through the shared trigger
  // tables (Utils::GetGraphType).
  std::string GraphTrigger;

  int32_t Subject() const override { return LivingID; }
  std::shared_ptr<::Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  void SetBBVariables(std::shared_ptr<::Corvane::BBVariables> value) override {
    BBVariables = std::move(value);
  }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayClientGraph, (GraphMessage), (LivingID, BBVariables, GraphTrigger), (), ())
};

}  // namespace Corvane

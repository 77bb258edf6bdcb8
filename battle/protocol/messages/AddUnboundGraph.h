#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Adds a graph of the unbound-graph store to an object.
class AddUnboundGraph : public NetMessage, public IClientMessage {
 public:
  AddUnboundGraph() : NetMessage(IDs::AddUnboundGraph) {}
  AddUnboundGraph(int32_t livingID, std::string graphId, std::string unboundGraph, std::string trigger)
      : NetMessage(IDs::AddUnboundGraph),
        TargetLivingID(livingID),
        GraphId(std::move(graphId)),
        UnboundGraphName(std::move(unboundGraph)),
        GraphTrigger(std::move(trigger)) {}

  // The object that receives the graph.
  int32_t TargetLivingID = 0;
  // The graph id of the new graph.
  std::string GraphId;
  // The name of the graph in the unbound-graph store.
  std::string UnboundGraphName;
  // The trigger under which the graph runs.
  std::string GraphTrigger;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(AddUnboundGraph, (NetMessage),
                       (TargetLivingID, GraphId, UnboundGraphName, GraphTrigger), (), ())
};

}  // namespace Corvane

/*
 * Names a target object, a graph in the store and the id and trigger that go with it; the fields
 * can be filled one by one or through the second constructor.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Adds a graph of the unbound-graph store to an object.
class AddUnboundGraph : public NetMessage, public IClientMessage {
 public:
  AddUnboundGraph() : NetMessage(IDs::AddUnboundGraph) {}
  // The three strings share one type, so swapping graphId, unboundGraph and trigger still
  // compiles. They are taken by value and moved into the fields.
  AddUnboundGraph(int32_t livingID, std::string graphId, std::string unboundGraph, std::string trigger)
      : NetMessage(IDs::AddUnboundGraph),
        TargetLivingID(livingID),
        GraphId(std::move(graphId)),
        UnboundGraphName(std::move(unboundGraph)),
        GraphTrigger(std::move(trigger)) {}

  int32_t TargetLivingID = 0;
  std::string GraphId;
  std::string UnboundGraphName;
  std::string GraphTrigger;

  BOOST_DESCRIBE_CLASS(AddUnboundGraph, (NetMessage),
                       (TargetLivingID, GraphId, UnboundGraphName, GraphTrigger), (), ())
};

}  // namespace Corvane

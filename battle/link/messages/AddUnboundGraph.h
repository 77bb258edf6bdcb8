#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Adds a graph of the unbound-graph store to an object.
class AddUnboundGraph : public NetMessage, public IClientMessage {
 public:
  AddUnboundGraph() : NetMessage(IDs::AddUnboundGraph) {}

  int32_t TargetLivingID = 0;
  std::string GraphId;
  std::string UnboundGraphName;
  std::string GraphTrigger;

  BOOST_DESCRIBE_CLASS(AddUnboundGraph, (NetMessage), (TargetLivingID, GraphId, UnboundGraphName, GraphTrigger), (), ())
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Adds a template's graphs to an object.
class AddGraphToObject : public NetMessage, public IClientMessage {
 public:
  AddGraphToObject() : NetMessage(IDs::AddGraphToObject) {}

  // The object that receives the graphs.
  int32_t TargetLivingID = 0;
  // The template whose graphs are copied.
  std::string GUIDToCopyFrom;
  // The graph id of each new graph, by position.
  std::vector<std::string> graphIDs;
  // The trigger of each new graph, by position; the i-th trigger takes the template's i-th graph and the
  // i-th id.
  std::vector<std::string> graphTriggers;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(AddGraphToObject, (NetMessage), (TargetLivingID, GUIDToCopyFrom, graphIDs, graphTriggers), (), ())
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Condition results for one graph node.
class SendNodeMessage : public NetMessage, public IClientMessage {
 public:
  SendNodeMessage() : NetMessage(IDs::SendNodeMessage) {}

  // The battle object whose graph host holds the graph.
  int32_t OwnerLivingId = 0;
  // The graph's id.
  std::string GraphId;
  // The node's position in the graph's node list, counting from 0.
  int32_t NodeIndex = 0;
  // The condition results, in the order the server produced them.
  std::vector<bool> Results;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendNodeMessage, (NetMessage), (OwnerLivingId, GraphId, NodeIndex, Results), (), ())
};

}  // namespace Corvane

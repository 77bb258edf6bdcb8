/*
 * Delivers a graph node's results to the client, addressed by owner, graph and node index
 * together.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Condition results for one graph node.
class SendNodeMessage : public NetMessage, public IClientMessage {
 public:
  SendNodeMessage() : NetMessage(IDs::SendNodeMessage) {}

  int32_t OwnerLivingId = 0;
  std::string GraphId;
  int32_t NodeIndex = 0;
  // vector<bool> yields proxy objects, so an element cannot be bound to a bool&.
  std::vector<bool> Results;

  BOOST_DESCRIBE_CLASS(SendNodeMessage, (NetMessage), (OwnerLivingId, GraphId, NodeIndex, Results), (), ())
};

}  // namespace Corvane

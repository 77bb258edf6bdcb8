/*
 * Wraps another network message for the client and labels it with the task, graph, owner and run
 * count it belongs to. The wrapped message travels as JSON, so this type needs no knowledge of its
 * class.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A message for one run of a synced task.
class SendTaskMessage : public NetMessage, public IClientMessage {
 public:
  SendTaskMessage() : NetMessage(IDs::SendTaskMessage) {}
  // Carries `netMessage` in its JSON object form.
  SendTaskMessage(std::string taskId, std::string graphId, int32_t ownerId, const NetMessage& netMessage,
                  int32_t count)
      : NetMessage(IDs::SendTaskMessage),
        TaskId(std::move(taskId)),
        GraphId(std::move(graphId)),
        OwnerLivingId(ownerId),
        RunCount(count),
        Message(netMessage.ToJsonObject()) {}

  std::string TaskId;
  std::string GraphId;
  int32_t OwnerLivingId = 0;
  int32_t RunCount = 0;
  // Owns converted JSON, so later changes to the source message do not show here. The default
  // constructor leaves it as JSON null.
  boost::json::value Message;

  BOOST_DESCRIBE_CLASS(SendTaskMessage, (NetMessage), (TaskId, GraphId, OwnerLivingId, RunCount, Message), (),
                       ())
};

}  // namespace Corvane

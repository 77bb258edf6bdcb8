#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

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

  // The synced task's id (SyncedTaskId); the same graph asset gives the task the same id on server and
  // client.
  std::string TaskId;
  // The id of the graph that holds the task.
  std::string GraphId;
  // The battle object whose graph host holds the graph.
  int32_t OwnerLivingId = 0;
  // The run of the task on the server that produced the message.
  int32_t RunCount = 0;
  // One complete battle message in its wire form, or a string holding such an object; read with
  // NetMessage::DeSerialize.
  boost::json::value Message;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendTaskMessage, (NetMessage), (TaskId, GraphId, OwnerLivingId, RunCount, Message), (),
                       ())
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <string>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Copies a graph of one object to another.
class CopyGraphToObject : public NetMessage, public IClientMessage {
 public:
  CopyGraphToObject() : NetMessage(IDs::CopyGraphToObject) {}

  // The object whose graph is copied.
  int32_t SourceLivingID = 0;
  // The object that receives the copy.
  int32_t TargetLivingID = 0;
  // The trigger of the source graph; carried, not read by the client.
  std::string sourceTrigger;
  // The trigger under which the copy runs on the target.
  std::string targetTrigger;
  // The graph id of the source graph.
  std::string sourceId;
  // The graph id of the copy.
  std::string targetId;
  // The position of the copy in the target's graph list; a position past the end appends.
  int32_t targetIndex = 0;
  // Carried, not read by the client.
  bool IsGiven = false;
  // Carried, not read by the client.
  bool AppendDefaultGraph = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CopyGraphToObject, (NetMessage), (SourceLivingID, TargetLivingID, sourceTrigger, targetTrigger, sourceId, targetId, targetIndex, IsGiven, AppendDefaultGraph), (), ())
};

}  // namespace Corvane

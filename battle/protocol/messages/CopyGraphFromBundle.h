#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Copies one graph of a template to an object.
class CopyGraphFromBundle : public NetMessage, public IClientMessage {
 public:
  CopyGraphFromBundle() : NetMessage(IDs::CopyGraphFromBundle) {}

  // The template to copy from. It must be given: a frame with null decodes,
  // and the handler reports the missing source.
  std::optional<std::string> GUIDToCopyFrom;
  // The type name of the template's graph owners to choose from.
  std::string SourceTrigger;
  // Which of those graph owners, counting from 0 in the template's graph order.
  int32_t SourceGraphIndex = 0;
  // The object that receives the graph.
  int32_t TargetLivingId = 0;
  // The trigger under which the copy runs on the target.
  std::string TargetTrigger;
  // The graph id of the copy.
  std::string GraphId;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CopyGraphFromBundle, (NetMessage), (GUIDToCopyFrom, SourceTrigger, SourceGraphIndex, TargetLivingId, TargetTrigger, GraphId), (), ())
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Copies one graph of a template to an object.
class CopyGraphFromBundle : public NetMessage, public IClientMessage {
 public:
  CopyGraphFromBundle() : NetMessage(IDs::CopyGraphFromBundle) {}

  // The template to copy from. It must be given: a frame with null decodes,
  // and the handler reports the missing source.
  std::optional<std::string> GUIDToCopyFrom;
  std::string SourceTrigger;
  int32_t SourceGraphIndex = 0;
  int32_t TargetLivingId = 0;
  std::string TargetTrigger;
  std::string GraphId;

  BOOST_DESCRIBE_CLASS(CopyGraphFromBundle, (NetMessage), (GUIDToCopyFrom, SourceTrigger, SourceGraphIndex, TargetLivingId, TargetTrigger, GraphId), (), ())
};

}  // namespace Corvane

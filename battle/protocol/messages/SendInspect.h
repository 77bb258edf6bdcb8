#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The player inspects an object.
class SendInspect : public NetMessage, public IServerMessage {
 public:
  SendInspect() : NetMessage(IDs::SendInspect) {}
  SendInspect(int32_t livingId, std::optional<std::string> cardGuid)
      : NetMessage(IDs::SendInspect), LivingId(livingId), CardGuid(std::move(cardGuid)) {}

  // The inspected object (card, pawn, artifact or hero).
  int32_t LivingId = 0;
  // The card GUID of the inspected card when known; written as null otherwise.
  std::optional<std::string> CardGuid;

  BOOST_DESCRIBE_CLASS(SendInspect, (NetMessage), (LivingId, CardGuid), (), ())
};

}  // namespace Corvane

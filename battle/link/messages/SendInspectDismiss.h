/*
 * Has the same two fields as SendInspect, so a closing can be matched to its opening by their
 * values.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The player closes an inspect view.
class SendInspectDismiss : public NetMessage, public IServerMessage {
 public:
  SendInspectDismiss() : NetMessage(IDs::SendInspectDismiss) {}

  int32_t LivingId = 0;
  std::string CardGuid;

  BOOST_DESCRIBE_CLASS(SendInspectDismiss, (NetMessage), (LivingId, CardGuid), (), ())
};

}  // namespace Corvane

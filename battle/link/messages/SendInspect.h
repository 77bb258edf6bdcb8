/*
 * Tells the server which object is inspected, by living id together with a card guid.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The player inspects an object.
class SendInspect : public NetMessage, public IServerMessage {
 public:
  SendInspect() : NetMessage(IDs::SendInspect) {}

  int32_t LivingId = 0;
  std::string CardGuid;

  BOOST_DESCRIBE_CLASS(SendInspect, (NetMessage), (LivingId, CardGuid), (), ())
};

}  // namespace Corvane

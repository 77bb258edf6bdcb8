#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The tutorial asks the server to proceed.
class RequestProceed : public NetMessage, public IServerMessage {
 public:
  RequestProceed() : NetMessage(IDs::RequestProceed) {}


  BOOST_DESCRIBE_CLASS(RequestProceed, (NetMessage), (), (), ())
};

}  // namespace Corvane

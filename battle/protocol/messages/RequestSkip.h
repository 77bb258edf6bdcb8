#pragma once

#include <cstdint>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The tutorial asks the server to skip.
class RequestSkip : public NetMessage, public IServerMessage {
 public:
  RequestSkip() : NetMessage(IDs::RequestSkip) {}


  BOOST_DESCRIBE_CLASS(RequestSkip, (NetMessage), (), (), ())
};

}  // namespace Corvane

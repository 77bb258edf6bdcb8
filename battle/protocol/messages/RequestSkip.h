#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The tutorial asks the server to skip.
class RequestSkip : public NetMessage, public IServerMessage {
 public:
  RequestSkip() : NetMessage(IDs::RequestSkip) {}


  BOOST_DESCRIBE_CLASS(RequestSkip, (NetMessage), (), (), ())
};

}  // namespace Corvane

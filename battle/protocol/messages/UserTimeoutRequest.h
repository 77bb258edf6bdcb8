#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/IUserInputTimeout.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The choice time-out message.
class UserTimeoutRequest : public NetMessage, public IUserInputTimeout, public IClientMessage {
 public:
  UserTimeoutRequest() : NetMessage(IDs::UserTimeoutRequest) {}


  BOOST_DESCRIBE_CLASS(UserTimeoutRequest, (NetMessage), (), (), ())
};

}  // namespace Corvane

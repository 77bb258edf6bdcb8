/*
 * Defines a message with no fields of its own: its reflection lists are empty, so the
 * constructor's id alone distinguishes it.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IUserInputTimeout.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The choice time-out message.
class UserTimeoutRequest : public NetMessage, public IUserInputTimeout, public IClientMessage {
 public:
  UserTimeoutRequest() : NetMessage(IDs::UserTimeoutRequest) {}


  BOOST_DESCRIBE_CLASS(UserTimeoutRequest, (NetMessage), (), (), ())
};

}  // namespace Corvane

/*
 * Sends the server a request that is complete once constructed, since the message id is its whole
 * content.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The local player concedes.
class QuitMatch : public NetMessage, public IServerMessage {
 public:
  QuitMatch() : NetMessage(IDs::QuitMatch) {}


  BOOST_DESCRIBE_CLASS(QuitMatch, (NetMessage), (), (), ())
};

}  // namespace Corvane

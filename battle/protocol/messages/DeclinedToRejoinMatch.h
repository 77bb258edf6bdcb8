#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The player declines to rejoin a running battle.
class DeclinedToRejoinMatch : public NetMessage, public IServerMessage {
 public:
  DeclinedToRejoinMatch() : NetMessage(IDs::DeclinedToRejoinMatch) {}


  BOOST_DESCRIBE_CLASS(DeclinedToRejoinMatch, (NetMessage), (), (), ())
};

}  // namespace Corvane

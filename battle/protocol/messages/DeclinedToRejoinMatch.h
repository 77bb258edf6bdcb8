#pragma once

#include <cstdint>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The player declines to rejoin a running battle.
class DeclinedToRejoinMatch : public NetMessage, public IServerMessage {
 public:
  DeclinedToRejoinMatch() : NetMessage(IDs::DeclinedToRejoinMatch) {}


  BOOST_DESCRIBE_CLASS(DeclinedToRejoinMatch, (NetMessage), (), (), ())
};

}  // namespace Corvane

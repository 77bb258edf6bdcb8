#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The server asks the tutorial to skip.
class SkipRequested : public NetMessage, public IClientMessage {
 public:
  SkipRequested() : NetMessage(IDs::SkipRequested) {}


  BOOST_DESCRIBE_CLASS(SkipRequested, (NetMessage), (), (), ())
};

}  // namespace Corvane

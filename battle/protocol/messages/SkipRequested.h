#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The server asks the tutorial to skip.
class SkipRequested : public NetMessage, public IClientMessage {
 public:
  SkipRequested() : NetMessage(IDs::SkipRequested) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SkipRequested, (NetMessage), (), (), ())
};

}  // namespace Corvane

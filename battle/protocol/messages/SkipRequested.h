#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The server asks the tutorial to skip.
class SkipRequested : public NetMessage, public IClientMessage {
 public:
  SkipRequested() : NetMessage(IDs::SkipRequested) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SkipRequested, (NetMessage), (), (), ())
};

}  // namespace Corvane

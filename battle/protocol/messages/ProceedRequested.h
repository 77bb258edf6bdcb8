#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The server asks the tutorial to proceed.
class ProceedRequested : public NetMessage, public IClientMessage {
 public:
  ProceedRequested() : NetMessage(IDs::ProceedRequested) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ProceedRequested, (NetMessage), (), (), ())
};

}  // namespace Corvane

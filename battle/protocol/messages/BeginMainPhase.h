#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The turn player's main phase opens.
class BeginMainPhase : public NetMessage, public IClientMessage {
 public:
  BeginMainPhase() : NetMessage(IDs::BeginMainPhase) {}
  explicit BeginMainPhase(int32_t phaseStep) : NetMessage(IDs::BeginMainPhase), PhaseStep(phaseStep) {}

  // The server's phase step counter; the client keeps the last one it was given and returns it in
  // MoveToNextState.
  int32_t PhaseStep = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(BeginMainPhase, (NetMessage), (PhaseStep), (), ())
};

}  // namespace Corvane

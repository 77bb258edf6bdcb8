#pragma once

#include "engine/routine/Routine.h"

namespace Corvane {

class ClientStateBehaviour;

// A message the client handles (server to client). Only these classes are in
// the id map, so only these can be decoded from a frame.
class IClientMessage {
 public:
  virtual ~IClientMessage() = default;
  // The message's client handler as a frame-stepped routine; only the message
  // pump starts it. A message without a handler of its own does nothing.
  virtual engine::Routine ProcessMessageClient(ClientStateBehaviour& state);
};

}  // namespace Corvane

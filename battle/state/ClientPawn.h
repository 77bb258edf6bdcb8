#pragma once

#include "battle/state/NetPawn.h"
#include "engine/Object.h"

namespace Corvane {

class ClientProxy;

// The client's kind of pawn. It has no view yet, so the hub's operations on
// a pawn's view (attack marks, resets, graphs) go to the hub's presentation.
class ClientPawn final : public NetPawn {
 public:
  // The graph proxy carrying the pawn's graphs; absent without one.
  engine::Ref<ClientProxy> ProxyObject;
};

}  // namespace Corvane

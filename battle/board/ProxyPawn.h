#pragma once

#include "engine/Behaviour.h"

namespace Corvane {

// The stand-in a pawn view leaves where it stood once its scene object is
// gone: graphs still aiming at the pawn find a place on the board. It shows
// nothing (no animator, materials or attachment); its visual object is its
// own scene object. Main thread only.
class ProxyPawn : public engine::Behaviour {
 public:
  engine::GameObject& VisualObject() { return gameObject(); }
};

}  // namespace Corvane

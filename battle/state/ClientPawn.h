#pragma once

#include "battle/state/NetPawn.h"

namespace Corvane {

// The client's kind of pawn. It has no view yet, so the hub's operations on
// a pawn's view (attack marks, resets, graphs) go to the hub's presentation.
class ClientPawn final : public NetPawn {};

}  // namespace Corvane

#pragma once

#include "battle/input/InputBoard.h"

namespace Corvane {

class ClientPlayer;
class NetGameState;

// The battle state as the input components see it, and back: a side is read
// before a gesture and the gesture's local effects (attack marks, blocks) are
// written to the battle objects after it. Pawns without a board view are
// left out (they take no input). Main thread only.
InputSide ReadInputSide(const ClientPlayer& player, const NetGameState& state);
// Toggles exactly the pawns whose attack mark differs from the side's.
void ApplyAttackers(ClientPlayer& player, const InputSide& side);
// The side's blocks become the player's pending defenders; a pair naming a
// pawn the battle does not hold is skipped.
void ApplyPendingDefenders(ClientPlayer& player, const InputSide& side, const NetGameState& state);

}  // namespace Corvane

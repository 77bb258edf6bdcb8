#pragma once

#include <cstdint>

namespace Corvane {

// The battle board's page of sides, one of the pages of
// IBattleBoardView (see there for the callers and the threading rule).
class IBoardSidesView {
 public:
  virtual ~IBoardSidesView() = default;

  // The side's player view is bound to the player (local: the bottom side).
  virtual void BindPlayer(int32_t playerId, bool local) = 0;
  // The player's side takes taps and drags again (its pawns, artifacts and
  // hero power light up where they can act).
  virtual void EnableBoard(int32_t playerId) = 0;
  // The board's input handler takes (true) or ignores (false) taps.
  virtual void SetBoardInput(bool enabled) = 0;
  // The local side's card and artifact glows go out.
  virtual void LocalGlowsOff() = 0;
  // The local pawns' attack sliders are locked.
  virtual void DisableLocalAttackSliders() = 0;
  // The red vignette that marks a pending choice fades.
  virtual void HighlightVignetteOff() = 0;
  // The player's hand may (true) or may not (false) be dragged from.
  virtual void SetHandInteraction(int32_t playerId, bool enabled) = 0;
  // The player's hand and pawns settle when the other side's turn or second
  // main phase starts (cards return to the hand, pawns to their slots).
  virtual void CleanupHandsAndPawns(int32_t playerId) = 0;
  // The empty pawn slots are laid out again for the main phase.
  virtual void RefreshPawnSlots() = 0;
};

}  // namespace Corvane

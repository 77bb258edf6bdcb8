#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/BattleEnums.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// One row of cards offered for picking: the mulligan's click-card row, a
// card effect's draft or hand selection. The row picks its presentation:
// draft, then hand selection, then redraw (negative NumberOfTargets), else
// keep. Only the local player's row takes input.
struct CardChoiceRow {
  int32_t PlayerLivingID = 0;
  bool Local = false;
  std::vector<int32_t> Cards;
  std::vector<int32_t> Selected;
  int32_t NumberOfTargets = 0;
  bool Draft = false;
  bool HandSelection = false;
};

// The player's side of the battle: the choice rows, the targeting overlays,
// the combat markers and the hero power and artifact inputs, as the server's
// choice, combat and activation messages drive them. The battle input
// controller implements it; tests use the recording stand-in.
//
// Callers: the choice, mulligan, combat and activation message handlers.
// Main thread only.
class IBattleInput {
 public:
  virtual ~IBattleInput() = default;

  // ---- mulligan and card rows ----
  // The mulligan countdown starts with the seconds left (0 or more).
  virtual void StartMulliganTimer(float secondsLeft, SharedConstants::MulliganType kind) = 0;
  // Ends once the row is laid out.
  virtual engine::Routine ShowCardChoiceRow(CardChoiceRow row) = 0;
  virtual engine::Routine ShowContainerRow(int32_t playerId, bool local, std::vector<int32_t> cards) = 0;
  // Closing a row also stops the mulligan countdown. clear: keep the chosen
  // cards' listeners; destroy: the shown cards' views go.
  virtual void CloseCardChoiceRow(std::vector<int32_t> chosen, bool clear, bool destroy) = 0;
  // Without clear the containers and the cards' mulligan glows are hidden.
  virtual void CloseContainerRow(bool clear) = 0;

  // ---- user choices ----
  // The turn timer gives the choice its seconds, lengthening the turn at
  // most once until it is reset; EndUserChoice unmarks it.
  virtual void StartUserChoice(float seconds) = 0;
  virtual void EndUserChoice() = 0;
  // A pawn's, player's or artifact's view lights as a target (or stops).
  virtual void SetTargetHighlight(int32_t livingId, bool on) = 0;
  // Shows the asking object for the choice: an overlay copy at the display
  // type's point, or in place (None) with the selection drag.
  virtual engine::Routine PresentChoiceAsker(int32_t livingId,
                                             SharedConstants::SelectionDisplayType displayType,
                                             bool handTarget) = 0;
  // The ids the selection drag accepts.
  virtual void SetTargetableSet(std::vector<int32_t> ids) = 0;
  // The arena banner of the asking object stops showing its timeline.
  virtual void HideChoiceTimeline(int32_t askerId) = 0;
  // Removes the overlay of one object, or all overlays.
  virtual engine::Routine DeleteOverlays(std::optional<int32_t> ofObject) = 0;
  virtual void SetHandSelectMode(int32_t cardId, bool on) = 0;
  // Exactly these hand cards of the player glow as targets.
  virtual void ForceEnableCardGlow(int32_t playerId, std::vector<int32_t> targets) = 0;
  // A custom centre-banner message by localisation key, with its argument.
  virtual void ShowCustomMessage(std::string key, std::optional<int32_t> argument, float seconds) = 0;
  // While locked: no board input, artifact and hero power interaction, hand
  // hover or drag; attackers calm down.
  virtual void LockForChoice(int32_t playerId, bool locked) = 0;

  // ---- combat ----
  // The blocker's reticle travels from the blocker to the attacker over the
  // seconds, both points raised by one unit.
  virtual engine::Routine MoveBlockerReticle(int32_t defenderId, int32_t attackerId, float seconds) = 0;
  virtual void HideBlockerReticle(int32_t defenderId) = 0;
  virtual void ShowTargetMarker(int32_t livingId, bool on) = 0;
  virtual void EnableAttackSlide(int32_t pawnId) = 0;
  virtual void HideChevrons(int32_t pawnId) = 0;
  virtual void PassButtonOffScreen() = 0;

  // ---- plays and activations ----
  // The hero power drag goes back to rest.
  virtual void ReturnHeroPowerDrag() = 0;
  virtual bool IsTrickView(int32_t cardId) const = 0;
  // Plays the trick's arming or disarming; calls atManaMoment once midway.
  virtual engine::Routine AnimatePresentTrick(int32_t cardId, bool arming,
                                              std::function<void()> atManaMoment) = 0;
  // The artifact takes presses again.
  virtual void EnableArtifactCollider(int32_t artifactId) = 0;
};

}  // namespace Corvane

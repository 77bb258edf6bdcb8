/*
 * Turns a drag from a local pawn into a block on one attacker. Beginning a drag works out the
 * possible targets and claims the controller's drag, each move refreshes the targets and the mark,
 * and the release sends the message, updates both sides and retires the pawn's drag. A forced
 * cancel takes the release path without event data, so it cleans up but sends nothing.
 */
#include "battle/input/PawnDefendDrag.h"

#include <algorithm>

#include "battle/input/InputBoard.h"

#include "battle/protocol/messages/DefendAttacker.h"

namespace Corvane {

PawnDefendDrag::PawnDefendDrag(Battle::BattleUIController& controller, InputSide& localSide,
                               InputSide& attackingSide, std::shared_ptr<InputPawn> pawn,
                               WaitForSecondMain waitForSecondMain)
    : _controller(controller),
      _local(localSide),
      _attacking(attackingSide),
      _pawn(std::move(pawn)),
      _waitForSecondMain(std::move(waitForSecondMain)) {}

// Rebuilds the list from the pawn's attackers that the tutorial permits, less the undefendable
// ones: {20, 21} with 20 undefendable leaves {21}. A release does not call this and judges by the
// list of the last move.
void PawnDefendDrag::UpdatePossibleTargets() {
  _possibleTargets.clear();
  if (!_pawn) return;
  for (int32_t id : _pawn->AttackingPawns)
    if (_controller.Tutorial().MayBlock(_pawn->LivingID, id)) _possibleTargets.push_back(id);
  for (int32_t id : _pawn->UndefendablePawnIDs) std::erase(_possibleTargets, id);
}

// Unmarks the previous target when the target changes, so at most one stays marked. Marking the
// new one is left to the caller.
void PawnDefendDrag::SetCurrentTarget(std::optional<int32_t> target) {
  if (_currentTarget && _currentTarget != target)
    if (auto previous = _attacking.FindPawn(*_currentTarget)) previous->TargetMarked = false;
  _currentTarget = target;
}

void PawnDefendDrag::OnBeginDrag(std::optional<BoardPoint> pointer) {
  // A drag another gesture took at its press (the pawn's attack slide) is
  // that gesture's, not a block refused.
  const bool takenElsewhere = _controller.CurrentDragger() && _controller.CurrentDragger() != this;
  if (!_pawn || _pawn->Destroyed || !_pawn->DefendDragEnabled) {
    if (!takenElsewhere) LogInputRefusal("defence drag", "the pawn is gone or cannot defend");
    return;
  }
  SetCurrentTarget(std::nullopt);
  UpdatePossibleTargets();
  if (_possibleTargets.empty()) {
    if (!takenElsewhere) LogInputRefusal("defence drag", "no attacker this pawn may block");
    return;
  }
  // Claimed only after every check has passed, so a refused drag never takes the controller from
  // another gesture.
  if (!_controller.TryBeginDrag(*this)) return;
  _isDragging = true;
  _reticle.StartTargeting(std::nullopt, pointer);
}

void PawnDefendDrag::OnDrag(std::optional<int32_t> hit, std::optional<BoardPoint> pointer) {
  if (!_isDragging) return;
  UpdatePossibleTargets();
  if (!_possibleTargets.empty() && _pawn && !_pawn->Destroyed) {
    _reticle.UpdateReticle(pointer);
    if (hit && ContainsId(_possibleTargets, *hit)) {
      if (auto attacker = _attacking.FindPawn(*hit); attacker && !attacker->Destroyed) {
        SetCurrentTarget(*hit);
        attacker->TargetMarked = true;
        return;
      }
    }
  }
  SetCurrentTarget(std::nullopt);
}

void PawnDefendDrag::OnEndDrag(bool hasEventData, std::optional<int32_t> hit) {
  if (!_isDragging) return;
  // Cleared first, so a ForceDragCancel arriving from here on returns at once.
  _isDragging = false;
  _controller.EndDrag(*this);
  bool assigned = false;
  if (hasEventData && !_possibleTargets.empty() && hit && ContainsId(_possibleTargets, *hit) && _pawn &&
      !_pawn->Destroyed) {
    const int32_t attackerId = *hit;
    DefendAttacker message;
    message.AttackerID = attackerId;
    message.DefenderID = _pawn->LivingID;
    _controller.Host().SendMessage(message);
    // Keeps the first assignment: a pawn pending against 21 and dropped on 20 sends the message
    // but stays recorded against 21.
    if (!_local.PendingDefenders.contains(_pawn->LivingID)) {
      if (_waitForSecondMain) _waitForSecondMain();
      _pawn->AttackingPawns.clear();
      std::erase(_attacking.AttackingPawns, attackerId);
      _local.PendingDefenders[_pawn->LivingID] = attackerId;
      // Includes the blocking pawn itself; the check keeps an id from being listed twice.
      for (const auto& other : _local.PawnGround)
        if (other && !ContainsId(other->UndefendablePawnIDs, attackerId))
          other->UndefendablePawnIDs.push_back(attackerId);
    }
    if (auto attacker = _attacking.FindPawn(attackerId)) {
      attacker->AttackSlideEnabled = false;
      attacker->TargetMarked = false;
    }
    SetCurrentTarget(std::nullopt);
    assigned = true;
  } else if (hasEventData) {
    LogInputRefusal("block", "released over no attacker this pawn may block");
  }
  SetCurrentTarget(std::nullopt);
  _reticle.EndTargeting();
  // Runs only after a block, so a missed or cancelled drag leaves the pawn free to try again.
  if (assigned) Disable();
}

// Needs a non-null pawn, which the release has checked before it assigns.
void PawnDefendDrag::Disable() {
  _pawn->DefendDragEnabled = false;
  _controller.EndDrag(*this);
  _reticle.EndTargeting();
  for (int32_t id : _possibleTargets)
    if (auto attacker = _attacking.FindPawn(id)) attacker->TargetMarked = false;
}

}  // namespace Corvane

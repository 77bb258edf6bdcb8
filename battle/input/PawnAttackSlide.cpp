/*
 * Lets the player drag a pawn forward to attack or back to withdraw, and reports the change. A
 * press claims the controller's drag and records where pawn and pointer started, moves shift the
 * pawn within limits, and the release goes to PawnEndDragAction, which decides on the toggle.
 * _waitForPointerUp marks an accepted press; without it moves and releases are ignored. Unless the
 * pawn is gone, every ending passes through SnapBack, which puts it at the resting place for its
 * current state.
 */
#include "battle/input/PawnAttackSlide.h"

#include <algorithm>
#include <cmath>

#include "battle/protocol/messages/ToggleAttacker.h"

namespace Corvane {

PawnAttackSlide::PawnAttackSlide(Battle::BattleUIController& controller, InputSide& owner,
                                 std::shared_ptr<InputPawn> pawn, PawnSlideTuning tuning, float homeZ,
                                 float homeX)
    : _controller(controller),
      _owner(owner),
      _pawn(std::move(pawn)),
      _tuning(tuning),
      _homeZ(homeZ),
      _homeX(homeX),
      _x(homeX),
      _z(homeZ) {}

bool PawnAttackSlide::NueIsPawnAttacking() const {
  return _controller.Tutorial().Restricted() && _pawn && _pawn->SelectedToAttack;
}

void PawnAttackSlide::OnPointerDown(float x, float z, float time) {
  if (_waitForPointerUp) return;
  if (NueIsPawnAttacking()) {
    LogInputRefusal("attack slide", "the tutorial keeps this attacker in place");
    return;
  }
  if (!_pawn || _pawn->Destroyed || !_pawn->AttackSlideEnabled) {
    // In a defence the press is the block drag's.
    if (!_pawn || _pawn->Destroyed || !_pawn->DefendDragEnabled)
      LogInputRefusal("attack slide", "the pawn is gone or its slide is off");
    return;
  }
  if (!_controller.TryBeginDrag(*this)) return;
  _waitForPointerUp = true;
  _startZ = _z;
  _startX = _x;
  _downX = x;
  _downZ = z;
  _downTime = time;
  // The release point starts equal to the press point, so a press without movement measures as
  // zero distance.
  _upX = x;
  _upZ = z;
  _upTime = time;
}

void PawnAttackSlide::OnPointerMove(float x, float z) {
  if (!_waitForPointerUp || NueIsPawnAttacking()) return;
  // The pawn follows the pointer by the offset of the press.
  float px = _startX + (x - _downX);
  float pz = _startZ + (z - _downZ);
  // std::clamp needs its lower bound not above the upper one, so SlideOffsetX must not be
  // negative.
  px = std::clamp(px, _homeX - _tuning.SlideOffsetX, _homeX + _tuning.SlideOffsetX);
  pz = std::min(pz, AttackZ() + _tuning.SlideOffsetY);
  pz = std::max(pz, _homeZ - _tuning.SlideOffsetY);
  _x = px;
  _z = pz;
  // The raw pointer is kept, not the clamped pawn position, so tap distance measures the pointer's
  // own travel.
  _upX = x;
  _upZ = z;
  if (_pawn) _pawn->SpringTargetZ = pz;
}

void PawnAttackSlide::OnPointerUp(float x, float z, float time) {
  // The press this release ends was refused (and said so) or was the
  // block drag's.
  if (!_waitForPointerUp) return;
  _upX = x;
  _upZ = z;
  _upTime = time;
  PawnEndDragAction(false, false, false);
}

void PawnAttackSlide::ForceDragCancel() {
  if (_waitForPointerUp) PawnEndDragAction(false, true, false);
}

// A cancelled drag skips EndDrag and changes no attack state; it just returns the pawn.
void PawnAttackSlide::PawnEndDragAction(bool forceAttack, bool isCancelled, bool forceWithdraw) {
  const bool wasPressed = _waitForPointerUp;
  _waitForPointerUp = false;
  // Without a press the travel counts as zero.
  const float endZ = wasPressed ? _z : _startZ;
  if (!isCancelled) _controller.EndDrag(*this);
  if (!_pawn || _pawn->Destroyed) return;

  bool quickTap = false;
  if (!isCancelled && wasPressed && _controller.Host().MainPhase() == MainStatePhase::Main &&
      !_owner.AttackingPawns.empty()) {
    const float dx = _upX - _downX, dz = _upZ - _downZ;
    // A short, nearly still press in the main phase, with attackers already chosen, is a tap and
    // leaves the attack state alone.
    quickTap = (_upTime - _downTime) < _tuning.MaxClickToAttackTime &&
               std::sqrt(dx * dx + dz * dz) < _tuning.MaxClickDistance;
  }
  bool wanted;
  if (forceAttack)
    wanted = true;
  else if (forceWithdraw)
    wanted = false;
  else
    wanted = endZ - _startZ > _tuning.PawnSwipeDelta;

  const bool changeDue = !isCancelled && !quickTap && _pawn->SelectedToAttack != wanted;
  // The pawn's model is read once a frame: a turn handed over since then
  // leaves its CanAttack behind, so the turn's owner is asked again.
  const bool mayAttack = _pawn->CanAttack && _controller.Host().LocalPlayerIsCurrent();
  if (changeDue && mayAttack && !NueIsPawnAttacking()) {
    if (!forceAttack) {
      // The counts are worked out before ToggleAttack, from the old state: with two attackers,
      // adding a legendary pawn reports three and one more legendary.
      const int32_t delta = _pawn->SelectedToAttack ? -1 : 1;
      const int32_t count = static_cast<int32_t>(_owner.AttackingPawns.size()) + delta;
      const int32_t legendary = _owner.LegendaryAttackers() + (_pawn->Legendary ? delta : 0);
      _owner.ReportedAttackers = count;
      _owner.ReportedLegendaryAttackers = legendary;
    }
    _owner.ToggleAttack(*_pawn);
    _controller.Host().UpdatePassButton(std::nullopt);
    ToggleAttacker message;
    message.PlayerLivingID = _controller.Host().LocalPlayerLivingID();
    message.PawnLivingID = _pawn->LivingID;
    // Read after ToggleAttack, so the message carries the pawn's resulting state.
    message.IsAttacking = _pawn->SelectedToAttack;
    _controller.Host().SendMessage(message);
  } else if (changeDue) {
    LogInputRefusal("attack toggle", "the pawn may not attack now");
  }
  // Runs after the toggle because the resting place depends on SelectedToAttack; a refused change
  // thus slides the pawn back to where its unchanged state belongs.
  SnapBack();
}

void PawnAttackSlide::SnapBack() {
  const float target = _pawn && _pawn->SelectedToAttack ? AttackZ() : _homeZ;
  _x = _homeX;
  _z = target;
  if (_pawn) _pawn->SpringTargetZ = target;
}

}  // namespace Corvane

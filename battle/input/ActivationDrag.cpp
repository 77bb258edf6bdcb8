/*
 * Turns a press and hold, or a drag to a target, into one ActivateArtifact message. Both ways
 * start from the same usability check and finish alike: Confirmed is called, the durability drops,
 * the message goes out. The hold lives in flags and a timer that Tick advances between pointer
 * down and pointer up, while the drag keeps its own flag and the reticle. Artifact and context are
 * held by reference, so changes made to them elsewhere count at the next check.
 */
#include "battle/input/ActivationDrag.h"

#include <algorithm>

#include "battle/input/InputBoard.h"

#include "battle/protocol/messages/ActivateArtifact.h"

namespace Corvane {

// Countdown and Reaction artifacts are never usable this way. For a Targetable one, true also
// means that the list exists, which is why the drag methods may dereference it after CanBeCast.
bool ActivationDrag::ValidTargetable() const {
  if (_artifact.Type == InputArtifact::Kind::Activation) return _artifact.CanBeActivated;
  if (_artifact.Type == InputArtifact::Kind::Targetable)
    return _artifact.TargetableObjects && !_artifact.TargetableObjects->empty();
  return false;
}

// The strict comparison allows one use a turn: in turn 4 a last use in turn 3 passes and one in
// turn 4 does not.
bool ActivationDrag::CanBeCast() const {
  const MainStatePhase phase = _host.MainPhase();
  return !_artifact.Destroyed && _artifact.Health >= 1 &&
         (phase == MainStatePhase::Main || phase == MainStatePhase::SecondMain) &&
         _host.LocalPlayerIsCurrent() && _artifact.OwnerLivingID == _host.LocalPlayerLivingID() &&
         _artifact.LastTurnActivated < _context.GlobalTurnCount && _context.CanActivateArtifacts &&
         ValidTargetable() && !_host.LocalPlayerIsChoosing() &&
         (!_context.Tutorial || _context.Tutorial->MayCastArtifact(_artifact.LivingID));
}

void ActivationDrag::OnPointerDown() {
  if (_artifact.Type != InputArtifact::Kind::Activation) return;
  if (!CanBeCast()) {
    LogInputRefusal("artifact activation", "the artifact cannot be used now");
    return;
  }
  _holding = true;
  _waitingThreshold = true;
  _timer = 0;
}

// Two stages share _timer: first the wait for the threshold, then the countdown. With the default
// 0.3 s and 1 s a press needs about 1.3 s to send.
void ActivationDrag::Tick(float deltaTime) {
  if (!_holding) return;
  if (_waitingThreshold) {
    _timer += deltaTime;
    if (_timer < _context.WrpInspectThreshold) return;
    _waitingThreshold = false;
    _timer = 0;
    _counterShown = true;
    _fill = 1;
    // The frame that crosses the threshold ends here, so the countdown starts from 0 in the next
    // one.
    return;
  }
  if (_timer < _context.PawnTapHoldLength) {
    // Taken before the frame's time is added: at 0.25 s of 1 s the fill is 0.75. A hold length of
    // 0 skips this block, so nothing is divided by zero.
    _fill = 1 - _timer / _context.PawnTapHoldLength;
    _timer += deltaTime;
    if (_timer < _context.PawnTapHoldLength) return;
  }
  // Cleared before the send, so the next Tick returns at once and one hold sends one message.
  _holding = false;
  _counterShown = false;
  // A choice may have opened, or the artifact been destroyed, since the press; the hold then ends
  // with no message and no loss of durability.
  if (_host.LocalPlayerIsChoosing() || _artifact.Destroyed) return;
  if (Confirmed) Confirmed(true);
  PrepActivationRequest();
  Send(std::nullopt);
}

void ActivationDrag::OnPointerUp() { ClearOnPressElements(false); }

// Every release stops the hold, also of an artifact that stopped being
// usable during it: a hold left running would send once it ran out.
void ActivationDrag::ClearOnPressElements(bool) {
  _holding = false;
  _counterShown = false;
}

// Lowers the durability at once, without waiting for an answer. Going from 1 to 0 also switches
// off touch and glow.
void ActivationDrag::PrepActivationRequest() {
  _artifact.Health -= 1;
  if (_artifact.Health < 1) {
    _artifact.ColliderOn = false;
    _artifact.GlowOn = false;
  }
}

void ActivationDrag::Send(std::optional<int32_t> target) {
  ActivateArtifact message(target, _artifact.LivingID);
  _host.SendMessage(message);
}

void ActivationDrag::OnBeginDrag(std::optional<BoardPoint> pointer) {
  if (_artifact.Type != InputArtifact::Kind::Targetable || !CanBeCast()) {
    if (_artifact.Type == InputArtifact::Kind::Targetable)
      LogInputRefusal("artifact drag", "the artifact cannot be used now");
    return;
  }
  if (_context.Tutorial && _context.Tutorial->LimitInputs()) {
    // Only the target the tutorial names, when the artifact offers it.
    std::vector<int32_t> allowed;
    const auto& pair = _context.Tutorial->ArtifactCanCastLivingIDs;
    if (pair && pair->second && ContainsId(*_artifact.TargetableObjects, *pair->second))
      allowed.push_back(*pair->second);
    // Written into the artifact itself, so OnDrag and OnEndDrag test against the narrowed list.
    // From {30, 40} a tutorial naming 30 leaves {30}; one naming 31 leaves nothing and the drag is
    // refused.
    _artifact.TargetableObjects = std::move(allowed);
    if (!ValidTargetable()) {
      LogInputRefusal("artifact drag", "the tutorial allows no target");
      return;
    }
  }
  _dragging = true;
  _reticle.StartTargeting({}, pointer);
}

// Only records what is under the pointer for LastTargeted; the release makes its own check.
void ActivationDrag::OnDrag(const DragPointer& data) {
  if (!_dragging || !CanBeCast()) return;
  _reticle.UpdateReticle(data.Point);
  const auto& targets = *_artifact.TargetableObjects;
  if (data.Hit && data.Hit->Type != PointerHit::Kind::Other && ContainsId(targets, data.Hit->LivingID))
    _lastTargeted = data.Hit->LivingID;
  else
    _lastTargeted.reset();
}

void ActivationDrag::OnEndDrag(const DragPointer& data, bool hasEventData) {
  if (_artifact.Type != InputArtifact::Kind::Targetable || !_dragging) return;
  // Drag state and reticle are cleared before the checks, so a refused release leaves nothing on
  // screen.
  _dragging = false;
  _reticle.EndTargeting();
  _lastTargeted.reset();
  if (!CanBeCast() || !hasEventData || !data.Hit) return;
  // Tested before the list, so dropping the artifact on itself ends quietly even when its own id
  // is listed.
  if (data.Hit->Type == PointerHit::Kind::Artifact && data.Hit->LivingID == _artifact.LivingID) return;
  const auto& targets = *_artifact.TargetableObjects;
  if (data.Hit->Type == PointerHit::Kind::Other || !ContainsId(targets, data.Hit->LivingID)) {
    LogInputRefusal("artifact activation", "released over no valid target");
    return;
  }
  if (Confirmed) Confirmed(false);
  PrepActivationRequest();
  Send(data.Hit->LivingID);
}

void ActivationDrag::ForceDisableOnEndTurn() {
  _reticle.EndTargeting();
  _dragging = false;
  ClearOnPressElements(true);
}

}  // namespace Corvane

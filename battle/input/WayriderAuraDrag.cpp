/*
 * Turns gestures on the hero power's widget into play requests to the battle host: a held press, a
 * drag to a target, or a token dragged onto the pawn row. CanBeCast gates them all, and the drags
 * ask it again while moving and at release. A drag claims the controller with TryBeginDrag and
 * gives it back in OnEndDrag, which a forced cancel also runs through.
 */
#include "battle/input/WayriderAuraDrag.h"

#include <algorithm>

#include "battle/input/InputBoard.h"

namespace Corvane {

// Reads the host's state afresh on each call, so a drag allowed at its start can be refused at its
// end.
bool WayriderAuraDrag::CanBeCast() const {
  const IBattleInputHost& host = _controller.Host();
  const MainStatePhase phase = host.MainPhase();
  return (phase == MainStatePhase::Main || phase == MainStatePhase::SecondMain) &&
         _power.PlayerLivingID == host.LocalPlayerLivingID() && host.LocalPlayerIsCurrent() &&
         _power.CanAuraBePlayed && !host.LocalPlayerIsChoosing() && _controller.Tutorial().MayUseHeroPower();
}

// Open is set only once the controller grants the tooltip, so DisableToolTip hands back only a
// tooltip that was granted.
void WayriderAuraDrag::OpenDetails() {
  if (!_controller.TryTooltip(_details)) return;
  _details.Open = true;
  ++_power.DetailsOpened;
}

void WayriderAuraDrag::OnPointerDown() {
  _pressRunning = true;
  _timer = 0;
}

void WayriderAuraDrag::OnPointerUp() {
  // DisableToolTip clears the flag, so a press that became a token drag opens no details on
  // release.
  if (!_pressRunning) return;
  _pressRunning = false;
  OpenDetails();
}

void WayriderAuraDrag::Tick(float deltaTime) { _timer += deltaTime; }

// ---- press and hold ----

void PressAndHoldAura::OnPointerDown() {
  // A second press during the count would run the threshold step again and store "wayriderPower"
  // over the text to be restored.
  if (_holding) return;
  _pressRunning = true;
  _timer = 0;
}

// Two stages share _timer, which restarts between them. With the default 0.3 and 1.0 and ticks of
// 0.25, the second tick (0.5) starts the hold, the extra 0.2 is dropped, and four more ticks send
// the request. While CanBeCast is false the first stage just goes on, so a release still opens the
// details.
void PressAndHoldAura::Tick(float deltaTime) {
  if (_pressRunning) {
    _timer += deltaTime;
    if (_timer < _tuning.WrpInspectThreshold || !CanBeCast()) return;
    StoredCounterText = _counterText;
    _counterText = "wayriderPower";
    _counterShown = true;
    _timer = 0;
    _holding = true;
    _pressRunning = false;
    DisableToolTip();
    return;
  }
  if (!_holding) return;
  _timer += deltaTime;
  if (_timer < _tuning.WrpTapHoldLength) return;
  // With both flags now clear, the later release neither opens the details nor restores the
  // counter text.
  _holding = false;
  _controller.Host().RequestPlayWayriderAuraPressAndHold();
  _counterText.clear();
  _counterShown = false;
  _power.SelfColliderOn = false;
}

void PressAndHoldAura::OnPointerUp() {
  _counterShown = false;
  if (_pressRunning) {
    _pressRunning = false;
    OpenDetails();
  }
  if (_holding) {
    _counterText = StoredCounterText;
    _holding = false;
  }
}

// ---- targeted ----

bool TargetedAura::IsTarget(const DragPointer& data) const {
  return data.Hit && data.Hit->Type != PointerHit::Kind::Other &&
         ContainsId(_power.TargetableObjects, data.Hit->LivingID);
}

void TargetedAura::OnBeginDrag(std::optional<BoardPoint> pointer) {
  if (!CanBeCast()) {
    LogInputRefusal("hero power drag", "the power cannot be used now");
    return;
  }
  if (!_controller.TryBeginDrag(*this)) return;
  _isDragging = true;
  // A power without targets still holds the drag, just without a reticle, so OnEndDrag must follow
  // to free the controller.
  if (!HasValidTargets()) return;
  _reticle.StartTargeting({}, pointer);
}

void TargetedAura::OnDrag(const DragPointer& data) {
  if (!_isDragging) return;
  if (!CanBeCast()) {
    // This resets only the display. _isDragging stays set so that OnEndDrag still returns the
    // controller.
    ReturnToHand(true);
    return;
  }
  if (!HasValidTargets()) return;
  _reticle.UpdateReticle(data.Point);
  if (IsTarget(data))
    _lastTargeted = data.Hit->LivingID;
  else
    _lastTargeted.reset();
}

void TargetedAura::OnEndDrag(const DragPointer& data, bool hasEventData) {
  // A release that arrives after a forced cancel stops here, so one drag ends only once.
  if (!_isDragging) return;
  _isDragging = false;
  _reticle.EndTargeting();
  _lastTargeted.reset();
  _controller.EndDrag(*this);
  // The controller and reticle are released before this check, so a power that became unusable
  // cannot keep them.
  if (!CanBeCast()) return;
  // The player's own hero is refused even when TargetableObjects lists it.
  const bool ownSide =
      data.Hit && data.Hit->Type == PointerHit::Kind::Player && data.Hit->LivingID == _power.PlayerLivingID;
  if (hasEventData && !ownSide && IsTarget(data)) {
    _controller.Host().RequestPlayWayriderAuraTargeted(data.Hit->LivingID);
    _power.IconShown = false;
    return;
  }
  if (hasEventData) LogInputRefusal("hero power", "released over no valid target");
  _power.IconShown = true;
}

void TargetedAura::ReturnToHand(bool) {
  _power.IconShown = true;
  _lastTargeted.reset();
  _reticle.EndTargeting();
}

// ---- creature token ----

bool SpawnCreatureAura::IsTargetAllowed(int32_t id) const {
  const InputTutorial& tutorial = _controller.Tutorial();
  return !tutorial.LimitInputs() || ContainsId(tutorial.AuraAllowedTargets, id);
}

void SpawnCreatureAura::OnBeginDrag(const DragPointer&) {
  if (!CanBeCast()) {
    LogInputRefusal("hero power drag", "the power cannot be used now");
    return;
  }
  if (!_controller.TryBeginDrag(*this)) return;
  _isDragging = true;
  _power.WasAuraPlayed = false;
  if (_scaleOnDrag != 1.0f) {
    _scale *= _scaleOnDrag;
    _performedScale = true;
  }
}

void SpawnCreatureAura::OnDrag(const DragPointer& data, bool overWidget) {
  if (!_isDragging) return;
  DisableToolTip();
  if (!CanBeCast()) return;
  // The mark matters only for a full row. Moving on to anything but an own pawn keeps the last
  // mark; only an own pawn the tutorial forbids clears it.
  if (_row.LimitMet() && data.Hit) {
    if (data.Hit->Type == PointerHit::Kind::Pawn && data.Hit->OwnerLivingID == _power.PlayerLivingID) {
      if (IsTargetAllowed(data.Hit->LivingID))
        _lastTargetedPawn = data.Hit->LivingID;
      else
        _lastTargetedPawn.reset();
    }
  }
  if (overWidget)
    _row.CardNoLongerOverGround();
  else if (data.Point)
    _row.CardOverGround(*data.Point);
}

void SpawnCreatureAura::OnEndDrag(const DragPointer&, bool overWidget, bool hasEventData) {
  if (!_isDragging) return;
  _isDragging = false;
  _controller.EndDrag(*this);
  if (!CanBeCast()) return;
  // Read and cleared in one step, because the branches that send do not pass through ReturnToHand,
  // which would clear it.
  const std::optional<int32_t> target = std::exchange(_lastTargetedPawn, std::nullopt);
  bool sent = false;
  if (!hasEventData || overWidget) {
    ReturnToHand(false);
  } else if (_row.LimitMet()) {
    if (target && IsTargetAllowed(*target)) {
      _controller.Host().RequestPlayWayriderAuraSpawn(_row.EmptySlotIndex(), *target);
      sent = true;
    } else {
      LogInputRefusal("hero power token", "a full row needs one of the player's own pawns marked");
      ReturnToHand(false);
    }
  } else {
    // With room in the row the token needs no pawn, so the request carries only the slot.
    _controller.Host().RequestPlayWayriderAuraSpawn(_row.EmptySlotIndex(), std::nullopt);
    sent = true;
  }
  _power.WasAuraPlayed = sent;
}

void SpawnCreatureAura::ReturnToHand(bool) {
  _row.CardNoLongerOverGround();
  _lastTargetedPawn.reset();
  // The flag makes the division happen once per enlargement: with a factor of 2 the scale goes
  // from 1 to 2 and back to 1, and a repeated call changes nothing.
  if (_performedScale) {
    _scale /= _scaleOnDrag;
    _performedScale = false;
  }
}

}  // namespace Corvane

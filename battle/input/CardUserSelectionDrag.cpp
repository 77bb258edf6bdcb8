/*
 * Lets the player answer a server choice by dragging to targets: the overlays hold the valid ids
 * and the pass button block, and the drag checks each release against those ids and sends the
 * picks. Enable has to come before a drag, and the target list after ShowOverlay, which empties
 * it. Picks gather over several releases until Enable or Disable clears them.
 */
#include "battle/input/CardUserSelectionDrag.h"

#include <algorithm>

#include "battle/input/InputBoard.h"

#include "battle/protocol/messages/UserTargetResponse.h"

namespace Corvane {

void CardOverlays::ShowOverlay(Spawn at) {
  _shown = true;
  _at = at;
  // The flag keeps repeated shows to one block, so a single hide lifts it.
  if (!_blocked) _host.PreventPassButton(PassBlock::Dragging);
  _blocked = true;
  _targets.clear();
}

bool CardOverlays::ContainsTarget(int32_t target) const { return ContainsId(_targets, target); }

void CardOverlays::HideAllOverlays() {
  _shown = false;
  _at.reset();
  // The block the overlay put on the pass button goes with it: nothing else
  // lifts it when the choice is answered without a drag.
  if (_blocked) _host.AllowPassButton(PassBlock::Dragging);
  _blocked = false;
}

void CardUserSelectionDrag::Enable() {
  _enabled = true;
  _selectedTargets.clear();
}

void CardUserSelectionDrag::Disable() {
  if (!_enabled) return;
  _enabled = false;
  _controller.EndDrag(*this);
  _lastTargeted.reset();
  _lit.reset();
  _selectedTargets.clear();
  _reticle.EndTargeting();
  _isDragging = false;
}

bool CardUserSelectionDrag::IsValid(const DragPointer& data) const {
  // The source's own id is refused even if the list holds it.
  return data.Hit && data.Hit->Type != PointerHit::Kind::Other && data.Hit->LivingID != _ownLivingId &&
         _overlays.ContainsTarget(data.Hit->LivingID);
}

void CardUserSelectionDrag::OnBeginDrag(std::optional<BoardPoint> pointer) {
  if (!_enabled) {
    LogInputRefusal("choice drag", "no choice is open on this object");
    return;
  }
  const InputTutorial& tutorial = _controller.Tutorial();
  if (tutorial.LimitInputs()) _overlays.SetValidOverlayTargets(tutorial.SpellCanTargetLivingIDs);
  if (!_controller.TryBeginDrag(*this)) return;
  _isDragging = true;
  _reticle.StartTargeting({}, pointer);
}

void CardUserSelectionDrag::OnDrag(const DragPointer& data) {
  if (!_isDragging || !_enabled) return;
  const bool overOther =
      data.Hit && !(data.Hit->Type == PointerHit::Kind::Card && data.Hit->LivingID == _ownLivingId);
  if (overOther && IsValid(data)) {
    _lastTargeted = data.Hit->LivingID;
    _lit = data.Hit->LivingID;
  } else {
    _lit.reset();
  }
  _reticle.UpdateReticle(data.Point);
}

void CardUserSelectionDrag::OnEndDrag(const DragPointer& data, bool hasEventData) {
  if (!_enabled) {
    // A forced cancel passes no event data and so ends without a log entry.
    if (hasEventData) LogInputRefusal("choice answer", "the choice has ended or timed out");
    return;
  }
  if (hasEventData && IsValid(data)) {
    const int32_t id = data.Hit->LivingID;
    // A repeated target is not added twice, but the list is still sent again.
    if (!ContainsId(_selectedTargets, id)) _selectedTargets.push_back(id);
    UserTargetResponse message(_selectedTargets);
    _controller.Host().SendMessage(message);
  } else if (hasEventData) {
    LogInputRefusal("choice answer", "released over no valid target");
  }
  // A target that was lit but not chosen goes dark; a chosen one can stay lit after the release.
  if (_lastTargeted && !ContainsId(_selectedTargets, *_lastTargeted)) _lit.reset();
  _lastTargeted.reset();
  _reticle.EndTargeting();
}

}  // namespace Corvane

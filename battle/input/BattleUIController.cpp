/*
 * Decides which single drag may run and which tooltips may be open, and keeps the host's pass
 * button in step. A dragger enters through TryBeginDrag and leaves through EndDrag, CancelDrag or
 * a phase change; a tooltip enters through TryTooltip and leaves through DoneTooltip or
 * CloseTooltips. Both are held as raw pointers, so a registered object must report its end before
 * it is destroyed.
 */
#include "battle/input/BattleUIController.h"

#include <algorithm>
#include <string>

#include "common/Log.h"

namespace Corvane {

void LogInputRefusal(std::string_view what, std::string_view why) {
  Tolvar::Log::Info("BattleInput", std::string(what) + " refused: " + std::string(why));
}

}  // namespace Corvane

namespace Corvane::Battle {

bool BattleUIController::TryBeginDrag(IBattleDragger& target) {
  // Answered before the phase check, so a repeated call for the running drag succeeds in whatever
  // phase.
  if (_current == &target) return true;
  const MainStatePhase phase = _host.MainPhase();
  if (phase == MainStatePhase::Init || phase == MainStatePhase::GameOver) {
    LogInputRefusal("drag", "the battle is in its first or last phase");
    return false;
  }
  if (phase == MainStatePhase::Defense && _host.LocalPlayerIsCurrent()) {
    LogInputRefusal("drag", "the attacker cannot drag while the opponent defends");
    return false;
  }
  if (_current) {
    // A copy: the cancelled dragger may report EndDrag while it is current.
    IBattleDragger* previous = _current;
    previous->ForceDragCancel();
  }
  _current = &target;
  // Blocking comes after the cancel, because an EndDrag made by the previous dragger lifts this
  // same block.
  _host.PreventPassButton(PassBlock::Dragging);
  CloseTooltips();
  return true;
}

void BattleUIController::EndDrag(IBattleDragger& target) {
  if (_current != &target) return;
  _current = nullptr;
  _host.AllowPassButton(PassBlock::Dragging);
}

void BattleUIController::CancelDrag() {
  if (!_current) return;
  IBattleDragger* dragger = _current;
  dragger->ForceDragCancel();
  if (_current == dragger) EndDrag(*dragger);
}

bool BattleUIController::TryTooltip(IBattleTooltip& target) {
  const MainStatePhase phase = _host.MainPhase();
  if (phase == MainStatePhase::Init || phase == MainStatePhase::GameOver || IsDragging()) return false;
  _tooltips.push_back(&target);
  return true;
}

void BattleUIController::DoneTooltip(IBattleTooltip& target) { std::erase(_tooltips, &target); }

void BattleUIController::CloseTooltips() {
  // The list is emptied before the callbacks, so a DoneTooltip made inside ForceTooltipCancel
  // cannot shift the entries being walked.
  auto copy = std::move(_tooltips);
  _tooltips.clear();
  for (IBattleTooltip* tooltip : copy) tooltip->ForceTooltipCancel();
}

void BattleUIController::CloseTooltipsOfType(const std::function<bool(const IBattleTooltip&)>& isOfType) {
  auto copy = _tooltips;
  for (IBattleTooltip* tooltip : copy)
    if (isOfType(*tooltip)) tooltip->ForceTooltipCancel();
}

void BattleUIController::OnMainPhaseChange(MainStatePhase phase) {
  // The drag ends first, so its block is already lifted when the button is refreshed.
  if (_current) EndDrag(*_current);
  _host.UpdatePassButton(phase);
}

}  // namespace Corvane::Battle

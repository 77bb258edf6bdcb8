#pragma once

#include <functional>
#include <typeindex>
#include <vector>

#include "battle/input/BattleInputHost.h"
#include "battle/input/InputTutorial.h"
#include "engine/Object.h"

namespace engine {
class Canvas;
}

namespace Corvane::Battle {

// A drag that can be abandoned from outside: the dragged thing goes back to
// rest and nothing is sent.
class IBattleDragger {
 public:
  virtual ~IBattleDragger() = default;
  virtual void ForceDragCancel() = 0;
};

// A tooltip that can be closed from outside.
class IBattleTooltip {
 public:
  virtual ~IBattleTooltip() = default;
  virtual void ForceTooltipCancel() = 0;
};

// The arbiter of a battle scene's gestures: at most one drag runs at a time;
// while it runs the pass button is blocked for Dragging and no tooltip opens.
// Drags are refused in Init and GameOver, and in Defense for the attacker.
// Main thread only.
class BattleUIController {
 public:
  explicit BattleUIController(IBattleInputHost& host) : _host(host) {}

  [[nodiscard]] bool TryBeginDrag(IBattleDragger& target);
  // Only the current dragger is forgotten; any other caller changes nothing.
  void EndDrag(IBattleDragger& target);
  // Cancels the current drag from outside, then forgets it.
  void CancelDrag();
  bool IsDragging() const { return _current != nullptr; }
  IBattleDragger* CurrentDragger() const { return _current; }

  [[nodiscard]] bool TryTooltip(IBattleTooltip& target);
  void DoneTooltip(IBattleTooltip& target);
  void CloseTooltips();
  // Closes every open tooltip for which isOfType answers true; the list is
  // left to the tooltips, which report back through DoneTooltip.
  void CloseTooltipsOfType(const std::function<bool(const IBattleTooltip&)>& isOfType);
  size_t OpenTooltipCount() const { return _tooltips.size(); }

  // The hub's phase change: the current dragger is forgotten (not
  // cancelled), then the pass button is refreshed for the new phase.
  void OnMainPhaseChange(MainStatePhase phase);

  IBattleInputHost& Host() const { return _host; }
  // The interface canvas (the one that holds the pass button); none before
  // the battle's interface is up.
  engine::Ref<engine::Canvas> MainCanvas;
  // The tutorial's limits; none outside tutorial battles.
  const InputTutorial& Tutorial() const { return _tutorial ? *_tutorial : _noTutorial; }
  void SetTutorial(const InputTutorial* tutorial) { _tutorial = tutorial; }

 private:
  IBattleInputHost& _host;
  IBattleDragger* _current = nullptr;
  std::vector<IBattleTooltip*> _tooltips;
  const InputTutorial* _tutorial = nullptr;
  InputTutorial _noTutorial;
};

}  // namespace Corvane::Battle

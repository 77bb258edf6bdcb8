#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/input/BattleUIController.h"
#include "battle/input/CardDrag.h"
#include "battle/input/Reticle.h"

namespace Corvane {

// The valid targets of the running server choice and its overlay on
// screen. Only living ids in the list count as picks. Showing an overlay
// blocks the pass button for Dragging; hiding the overlays lifts it again.
class CardOverlays {
 public:
  explicit CardOverlays(IBattleInputHost& host) : _host(host) {}

  enum class Spawn { BottomRight, TopCenter };
  // An overlay card of the source at a spawn point; the valid targets are
  // set afterwards by the hub.
  void ShowOverlay(Spawn at);
  void SetValidOverlayTargets(std::vector<int32_t> targets) { _targets = std::move(targets); }
  bool ContainsTarget(int32_t target) const;
  void HideAllOverlays();

  bool OverlayShown() const { return _shown; }
  std::optional<Spawn> ShownAt() const { return _at; }

 private:
  IBattleInputHost& _host;
  std::vector<int32_t> _targets;
  bool _shown = false, _blocked = false;
  std::optional<Spawn> _at;
};

// Drags a targeting line from a choice's source (its overlay card or the
// source itself) to a target. Each release over a valid target adds it to
// the choice and sends every target chosen so far (UserTargetResponse); a
// release elsewhere sends nothing and leaves the choice open. The drag stays
// the controller's current one after a release, until it is disabled or
// another drag takes over. While disabled (the choice ended or timed out)
// nothing is sent.
class CardUserSelectionDrag final : public Battle::IBattleDragger {
 public:
  CardUserSelectionDrag(Battle::BattleUIController& controller, CardOverlays& overlays, int32_t ownLivingId)
      : _controller(controller), _overlays(overlays), _ownLivingId(ownLivingId) {}

  void Enable();
  void Disable();
  bool Enabled() const { return _enabled; }

  void OnBeginDrag(std::optional<BoardPoint> pointer = BoardPoint{});
  void OnDrag(const DragPointer& data);
  void OnEndDrag(const DragPointer& data, bool hasEventData = true);
  void ForceDragCancel() override { OnEndDrag({}, false); }

  const std::vector<int32_t>& SelectedTargets() const { return _selectedTargets; }
  std::optional<int32_t> LitTarget() const { return _lit; }
  const Reticle& ReticleView() const { return _reticle; }

 private:
  bool IsValid(const DragPointer& data) const;
  Battle::BattleUIController& _controller;
  CardOverlays& _overlays;
  int32_t _ownLivingId;
  Reticle _reticle;
  std::vector<int32_t> _selectedTargets;
  std::optional<int32_t> _lastTargeted, _lit;
  bool _enabled = false, _isDragging = false;
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/input/BattleUIController.h"
#include "battle/input/CardDrag.h"
#include "battle/input/Reticle.h"

namespace Corvane {

// The local hero's power as its widget sees it.
struct InputHeroPower {
  int32_t PlayerLivingID = 0;
  bool CanAuraBePlayed = false;
  std::vector<int32_t> TargetableObjects;  // player blackboard "TargetableObjects"
  bool WasAuraPlayed = false;              // player blackboard "WasAuraPlayed"
  bool SelfColliderOn = true;
  bool IconShown = true;
  int32_t DetailsOpened = 0;  // times the hero's details dialog opened
};

struct HeroPowerTuning {
  float WrpInspectThreshold = 0.3f;  // a shorter press opens the hero's details
  float WrpTapHoldLength = 1.0f;     // seconds the press-and-hold counter runs
};

// The common base of the hero power widgets: whether the power may be used
// now, and a short press that opens the hero's details. Every use ends in
// one PlayWayriderAuraRequest through the hub. Frame-stepped by Tick.
class WayriderAuraDrag {
 public:
  WayriderAuraDrag(Battle::BattleUIController& controller, InputHeroPower& power, HeroPowerTuning tuning)
      : _controller(controller), _power(power), _tuning(tuning) {
    _details.Controller = &controller;
  }
  virtual ~WayriderAuraDrag() = default;

  bool CanBeCast() const;
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  virtual void Tick(float deltaTime);
  virtual void ReturnToHand(bool) {}
  void DisableToolTip() {
    _pressRunning = false;
    if (_details.Open) _details.ForceTooltipCancel();
  }
  bool DetailsOpen() const { return _details.Open; }

 protected:
  void OpenDetails();
  // The hero's details dialog as a battle tooltip.
  struct DetailsTooltip final : Battle::IBattleTooltip {
    Battle::BattleUIController* Controller = nullptr;
    bool Open = false;
    void ForceTooltipCancel() override {
      Open = false;
      Controller->DoneTooltip(*this);
    }
  };
  Battle::BattleUIController& _controller;
  DetailsTooltip _details;
  InputHeroPower& _power;
  HeroPowerTuning _tuning;
  bool _pressRunning = false;
  float _timer = 0;
};

// Press and hold until the counter runs out.
class PressAndHoldAura final : public WayriderAuraDrag {
 public:
  using WayriderAuraDrag::WayriderAuraDrag;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void Tick(float deltaTime) override;
  bool CounterShown() const { return _counterShown; }
  const std::string& CounterText() const { return _counterText; }
  // The counter's radial: full as the hold starts, empty as it runs out.
  float CounterFill() const { return _holding ? 1.0f - _timer / _tuning.WrpTapHoldLength : 1.0f; }
  std::string StoredCounterText = "3";

 private:
  bool _holding = false, _counterShown = false;
  std::string _counterText = "3";
};

// Drag from the widget to a target with the reticle.
class TargetedAura final : public WayriderAuraDrag, public Battle::IBattleDragger {
 public:
  using WayriderAuraDrag::WayriderAuraDrag;
  bool HasValidTargets() const { return !_power.TargetableObjects.empty(); }
  void OnBeginDrag(std::optional<BoardPoint> pointer = BoardPoint{});
  void OnDrag(const DragPointer& data);
  void OnEndDrag(const DragPointer& data, bool hasEventData = true);
  void ForceDragCancel() override { OnEndDrag({}, false); }
  void ReturnToHand(bool runRestGraph) override;
  bool IsDragging() const { return _isDragging; }
  const Reticle& ReticleView() const { return _reticle; }

 private:
  bool IsTarget(const DragPointer& data) const;
  Reticle _reticle;
  std::optional<int32_t> _lastTargeted;
  bool _isDragging = false;
};

// Drag a creature token onto the pawn row, or onto an own pawn of a full row.
class SpawnCreatureAura final : public WayriderAuraDrag, public Battle::IBattleDragger {
 public:
  SpawnCreatureAura(Battle::BattleUIController& controller, InputHeroPower& power, HeroPowerTuning tuning,
                    IPlayRow& pawnRow, float scaleOnDrag = 1.0f)
      : WayriderAuraDrag(controller, power, tuning), _row(pawnRow), _scaleOnDrag(scaleOnDrag) {}
  // overWidget: the pointer ray hits the widget's play area (the token is
  // still over its widget).
  void OnBeginDrag(const DragPointer& data);
  void OnDrag(const DragPointer& data, bool overWidget);
  void OnEndDrag(const DragPointer& data, bool overWidget, bool hasEventData = true);
  void ForceDragCancel() override { OnEndDrag({}, false, false); }
  void ReturnToHand(bool runRestGraph) override;
  bool IsDragging() const { return _isDragging; }
  float TokenScale() const { return _scale; }

 private:
  bool IsTargetAllowed(int32_t id) const;
  IPlayRow& _row;
  float _scaleOnDrag;
  float _scale = 1.0f;
  bool _performedScale = false, _isDragging = false;
  std::optional<int32_t> _lastTargetedPawn;
};

}  // namespace Corvane

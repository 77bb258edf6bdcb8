#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/input/BattleInputHost.h"
#include "battle/input/CardDrag.h"
#include "battle/input/InputTutorial.h"
#include "battle/input/Reticle.h"

namespace Corvane {

// An artifact on the board as its activation sees it.
struct InputArtifact {
  enum class Kind { Countdown = 1, Activation = 2, Targetable = 3, Reaction = 4 };
  int32_t LivingID = 0;
  int32_t OwnerLivingID = 0;
  Kind Type = Kind::Activation;
  bool Destroyed = false;
  bool CanBeActivated = false;                            // blackboard "CanBeActivated"
  std::optional<std::vector<int32_t>> TargetableObjects;  // blackboard "TargetableObjects"
  int32_t LastTurnActivated = -1;
  int32_t Health = 1;  // shown as durability
  bool ColliderOn = true, GlowOn = true;
};

struct ActivationContext {
  int32_t GlobalTurnCount = 0;
  bool CanActivateArtifacts = true;
  float WrpInspectThreshold = 0.3f;  // seconds before the counter shows
  float PawnTapHoldLength = 1.0f;    // seconds the counter runs
  const InputTutorial* Tutorial = nullptr;
};

// Uses an artifact's once-a-turn ability: an activation artifact by press
// and hold until the counter runs out, a targetable one by a drag to a
// target. Sends ActivateArtifact and lowers the durability by one at once.
// It does not go through the battle UI controller. Main thread only; the
// hold is stepped by Tick with each frame's time.
class ActivationDrag {
 public:
  ActivationDrag(IBattleInputHost& host, const ActivationContext& context, InputArtifact& artifact)
      : _host(host), _context(context), _artifact(artifact) {}

  bool CanBeCast() const;
  bool ValidTargetable() const;

  void OnPointerDown();
  void OnPointerUp();
  void Tick(float deltaTime);

  void OnBeginDrag(std::optional<BoardPoint> pointer = BoardPoint{});
  void OnDrag(const DragPointer& data);
  void OnEndDrag(const DragPointer& data, bool hasEventData = true);
  void ForceDisableOnEndTurn();

  bool CounterShown() const { return _counterShown; }
  float CounterFill() const { return _fill; }
  // An activation is confirmed, just before it is sent: held (the counter
  // ran out: the completion sound plays too) or dropped on a target.
  std::function<void(bool held)> Confirmed;
  const Reticle& ReticleView() const { return _reticle; }
  std::optional<int32_t> LastTargeted() const { return _lastTargeted; }

 private:
  void ClearOnPressElements(bool onEndTurn);
  void PrepActivationRequest();
  void Send(std::optional<int32_t> target);

  IBattleInputHost& _host;
  const ActivationContext& _context;
  InputArtifact& _artifact;
  Reticle _reticle;
  bool _holding = false, _counterShown = false, _waitingThreshold = false, _dragging = false;
  float _timer = 0, _fill = 1;
  std::optional<int32_t> _lastTargeted;
};

}  // namespace Corvane

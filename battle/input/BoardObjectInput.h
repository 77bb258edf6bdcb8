#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "battle/input/CardDrag.h"
#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
}

namespace Corvane {

class PawnAttackSlide;
class PawnDefendDrag;
class PawnHover;

// What a board object is to a pointer over it: its battle object.
class BoardObjectTag : public engine::Behaviour {
 public:
  int32_t LivingID = 0;
  int32_t OwnerLivingID = 0;
  PointerHit::Kind Kind = PointerHit::Kind::Pawn;
};

// The battle object of the scene object under the pointer, read from its
// BoardObjectTag (on it or a parent); none over empty board.
std::optional<PointerHit> HitUnder(const engine::PointerEventData& eventData);

// The pointer projected into the world at the press's depth along the press
// camera's ray; none without a press camera.
std::optional<engine::Vector3> PointerAtPressDepth(const engine::PointerEventData& eventData);

// The five pointer handlers of a board object's gestures, each doing
// nothing unless the gesture's class routes it.
class GestureInput : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override {}
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData&) override {}
};

// Routes the engine's pointer events on a pawn to its attack slide and its
// defence drag. Pointer positions are projected into the world at the
// press's depth and read along the pawn's axes: up is forward (toward the
// opponent), right sideways. A press, move or release without a press camera
// is ignored. Main thread only.
class PawnPointerInput : public GestureInput {
 public:
  PawnAttackSlide* Slide = nullptr;
  PawnDefendDrag* Defend = nullptr;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  // Sideways and forward coordinates of the pointer, or none.
  std::optional<std::pair<float, float>> Project(const engine::PointerEventData& eventData) const;
};

// A short tap on a pawn of either side opens the pawn's inspect: the
// press's time is taken on the way down, the tap judged on the click. A
// swipe of the pawn that ends higher on screen than it went down hands the
// hover its summoning-sickness warning to judge.
class PawnTapInspect : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerClickHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  PawnHover* Hover = nullptr;
  // The pawn is being dragged (a slide or a block): no inspect then.
  std::function<bool()> BeingDragged;
  std::function<void()> Inspect;
  // The pawn is summoning sick now.
  std::function<bool()> SummoningSick;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace Corvane

/*
 * Translates engine pointer events on board objects into calls on a pawn's slide, defence drag and
 * hover. Screen positions become world points at the depth of the press, then either coordinates
 * along the pawn's axes for the slide or a board point for the defence drag. What lies under the
 * pointer is found through BoardObjectTag. The gesture objects are raw pointers that may be null,
 * and an event without its target is dropped.
 */
#include "battle/input/BoardObjectInput.h"

#include "battle/input/PawnAttackSlide.h"
#include "battle/input/PawnDefendDrag.h"
#include "battle/input/WayriderHover.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

namespace Corvane {

std::optional<PointerHit> HitUnder(const engine::PointerEventData& eventData) {
  const engine::GameObject* object = eventData.pointerCurrentRaycast.gameObject.get();
  if (!object) return std::nullopt;
  auto tag = object->GetComponentInParent<BoardObjectTag>();
  // An object with no tag on itself or a parent still counts as a hit, with zero ids, so callers
  // must check the kind before using LivingID.
  if (!tag) return PointerHit{0, 0, PointerHit::Kind::Other};
  return PointerHit{tag->LivingID, tag->OwnerLivingID, tag->Kind};
}

std::optional<engine::Vector3> PointerAtPressDepth(const engine::PointerEventData& eventData) {
  const engine::Camera* camera = eventData.pressEventCamera();
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0});
  // The distance is the one recorded at the press, so the depth does not jump when the pointer
  // crosses nearer or farther objects. With origin z -10, direction (0, 0, 1) and distance 10 the
  // point lies at z 0.
  return ray.origin + ray.direction() * eventData.pointerPressRaycast.distance;
}

namespace {

// The pointer on the board at its press depth; none without a press camera.
std::optional<BoardPoint> BoardPointOf(const engine::PointerEventData& eventData) {
  const auto p = PointerAtPressDepth(eventData);
  if (!p) return std::nullopt;
  return BoardPoint{p->x, p->y, p->z};
}

}  // namespace

std::optional<std::pair<float, float>> PawnPointerInput::Project(
    const engine::PointerEventData& eventData) const {
  const auto p = PointerAtPressDepth(eventData);
  if (!p) return std::nullopt;
  const auto& t = transform();
  // The dot products measure from the world origin, not from the pawn, so a swipe's length is the
  // difference between two results.
  return std::make_pair(engine::Vector3::Dot(*p, t.right()), engine::Vector3::Dot(*p, t.up()));
}

void PawnPointerInput::OnPointerDown(engine::PointerEventData& eventData) {
  auto p = Project(eventData);
  if (!p) {
    LogInputRefusal("pawn press", "no press camera");
    return;
  }
  if (Slide) Slide->OnPointerDown(p->first, p->second, engine::Time::time);
}

void PawnPointerInput::OnPointerUp(engine::PointerEventData& eventData) {
  auto p = Project(eventData);
  if (Slide && p) Slide->OnPointerUp(p->first, p->second, engine::Time::time);
}

void PawnPointerInput::OnBeginDrag(engine::PointerEventData& eventData) {
  if (Defend) Defend->OnBeginDrag(BoardPointOf(eventData));
}

void PawnPointerInput::OnDrag(engine::PointerEventData& eventData) {
  if (Defend && Defend->IsDragging()) {
    auto hit = HitUnder(eventData);
    // A pawn of either side is passed on by id; other objects and empty board both arrive as no
    // target.
    Defend->OnDrag(
        hit && hit->Type == PointerHit::Kind::Pawn ? std::optional<int32_t>(hit->LivingID) : std::nullopt,
        BoardPointOf(eventData));
  }
  if (auto p = Project(eventData); Slide && p) Slide->OnPointerMove(p->first, p->second);
}

void PawnPointerInput::OnEndDrag(engine::PointerEventData& eventData) {
  if (!Defend) return;
  auto hit = HitUnder(eventData);
  // The end is passed on even without a press camera, because it needs only the object hit and no
  // board point.
  Defend->OnEndDrag(true, hit && hit->Type == PointerHit::Kind::Pawn ? std::optional<int32_t>(hit->LivingID)
                                                                     : std::nullopt);
}

void PawnTapInspect::OnPointerDown(engine::PointerEventData&) {
  if (Hover) Hover->OnPointerDown(engine::Time::time);
}

void PawnTapInspect::OnPointerClick(engine::PointerEventData&) {
  if (!Hover) return;
  const bool dragged = BeingDragged && BeingDragged();
  // The hover judges each click, even with no Inspect set, because its call stands first in the
  // condition.
  if (Hover->OnPointerClick(engine::Time::time, dragged) && Inspect) Inspect();
}

void PawnTapInspect::OnEndDrag(engine::PointerEventData& eventData) {
  if (!Hover) return;
  const bool upward = eventData.position.y > eventData.pressPosition.y;
  // Only this very object counts: unlike HitUnder there is no search through parents, so a hit on
  // a child reads as having left the pawn.
  const bool stillOverPressed = eventData.pointerCurrentRaycast.gameObject.get() == &gameObject();
  Hover->OnEndDrag(engine::Time::time, upward, stillOverPressed, true, SummoningSick && SummoningSick());
}

}  // namespace Corvane

// Each line pairs a type with its engine base; PawnPointerInput names GestureInput, matching its
// C++ base.
ENGINE_TYPE(Corvane::BoardObjectTag, engine::Behaviour);
ENGINE_TYPE(Corvane::GestureInput, engine::Behaviour);
ENGINE_TYPE(Corvane::PawnPointerInput, Corvane::GestureInput);
ENGINE_TYPE(Corvane::PawnTapInspect, engine::Behaviour);

/*
 * Passes engine pointer events to the battle's drags and steps them once a frame. Handlers that
 * need a position build a DragPointer with PointerOf; presses and releases pass none. The drag,
 * aura or handler behind a component is a raw pointer tested before use, so a component does
 * nothing until one is set. Update ticks the target first and only then copies its hold state to
 * the counter.
 */
#include "battle/input/PointerBridges.h"

#include "battle/input/ActivationDrag.h"
#include "battle/input/BattleInput.h"
#include "battle/input/BattleInputHost.h"
#include "battle/input/BoardInputHandler.h"
#include "battle/input/BoardObjectInput.h"
#include "battle/input/CardUserSelectionDrag.h"
#include "battle/input/WayriderAuraDrag.h"
#include "battle/scene/HoldCounter.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

namespace Corvane {

DragPointer PointerOf(const engine::PointerEventData& eventData) {
  DragPointer pointer;
  pointer.Hit = HitUnder(eventData);
  const engine::GameObject* under = eventData.pointerCurrentRaycast.gameObject.get();
  // The search climbs from the object under the pointer through its parents, so a card parented to
  // the hand area counts as in the hand. With nothing under the pointer the flag is false.
  pointer.IsStillInHand = under && under->GetComponentInParent<HandArea>();
  // Point stays empty when there is no position at press depth, because the origin would read as a
  // real board position.
  if (const auto p = PointerAtPressDepth(eventData))
    pointer.Point = BoardPoint{p->x, p->y, p->z};
  else
    pointer.Point.reset();
  return pointer;
}

// ---- cards ----

namespace {

// Replaces PointerOf's raycast answer with the caller's, so for hand cards the hand's own touch
// test decides.
DragPointer InHand(const engine::PointerEventData& eventData, bool inHand) {
  DragPointer pointer = PointerOf(eventData);
  pointer.IsStillInHand = inHand;
  return pointer;
}

}  // namespace

void HandCardDrag::CheckFailedDrag() {
  if (!Drag) return LogInputRefusal("card drag", "the card has no drag");
  LogInputRefusal(Drag->Kind(), Drag->Enabled ? "the card cannot be played now" : "the card's drag is off");
  Drag->CheckFailedDrag();
}

void HandCardDrag::BeginHandDrag(const engine::PointerEventData& data, bool inHand) {
  if (Drag) (void)Drag->OnBeginDrag(InHand(data, inHand));
}

void HandCardDrag::HandDrag(const engine::PointerEventData& data, bool inHand) {
  if (Drag) Drag->OnDrag(InHand(data, inHand));
}

void HandCardDrag::EndHandDrag(const engine::PointerEventData& data, bool inHand) {
  if (Drag) Drag->OnEndDrag(InHand(data, inHand));
}

// ---- artifacts ----

void ArtifactPointerInput::OnPointerDown(engine::PointerEventData&) {
  if (Activation) Activation->OnPointerDown();
}
void ArtifactPointerInput::OnPointerUp(engine::PointerEventData&) {
  if (Activation) Activation->OnPointerUp();
}
void ArtifactPointerInput::OnBeginDrag(engine::PointerEventData& eventData) {
  if (Activation) Activation->OnBeginDrag(PointerOf(eventData).Point);
}
void ArtifactPointerInput::OnDrag(engine::PointerEventData& eventData) {
  if (Activation) Activation->OnDrag(PointerOf(eventData));
}
void ArtifactPointerInput::OnEndDrag(engine::PointerEventData& eventData) {
  if (Activation) Activation->OnEndDrag(PointerOf(eventData));
}
void ArtifactPointerInput::Update() {
  if (!Activation) return;
  // Ticking comes before the Counter test: the hold must advance even with no counter set, and the
  // code below then reads this frame's state.
  Activation->Tick(engine::Time::deltaTime);
  if (!Counter) return;
  if (!Activation->CounterShown()) {
    if (Counter->Shown()) Counter->Hide();
    return;
  }
  // The position is worked out only when the counter goes from hidden to shown, so a camera move
  // during the hold does not place it again. With the artifact at z 0 and the camera at z -10 it
  // appears at z -0.5; with no camera, at the artifact itself.
  if (!Counter->Shown()) {
    // A twentieth of the way from the artifact toward the camera.
    const engine::Vector3 from = CountsFor ? CountsFor->position() : transform().position();
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    Counter->ShowAt(camera ? from + (camera->transform().position() - from) * 0.05f : from);
  }
  Counter->SetFill(Activation->CounterFill());
}

// ---- hero power ----

bool HeroPowerPointerInput::OverWidget(const engine::PointerEventData& eventData) const {
  const engine::GameObject* under = eventData.pointerCurrentRaycast.gameObject.get();
  // Climbs from the hit object to the root, so a hit on a child of the widget counts too.
  for (const engine::Transform* t = under ? &under->transform() : nullptr; t; t = t->parent())
    if (t == &transform()) return true;
  return false;
}

void HeroPowerPointerInput::OnPointerDown(engine::PointerEventData&) {
  if (Aura) Aura->OnPointerDown();
}
void HeroPowerPointerInput::OnPointerUp(engine::PointerEventData&) {
  if (Aura) Aura->OnPointerUp();
}
void HeroPowerPointerInput::OnBeginDrag(engine::PointerEventData& eventData) {
  // dynamic_cast of a null Aura gives null, so no separate test is needed. An aura of neither kind
  // ignores drags; the targeted kind takes just the point, the token kind the whole pointer.
  if (auto* targeted = dynamic_cast<TargetedAura*>(Aura)) targeted->OnBeginDrag(PointerOf(eventData).Point);
  if (auto* token = dynamic_cast<SpawnCreatureAura*>(Aura)) token->OnBeginDrag(PointerOf(eventData));
}
void HeroPowerPointerInput::OnDrag(engine::PointerEventData& eventData) {
  if (auto* targeted = dynamic_cast<TargetedAura*>(Aura)) targeted->OnDrag(PointerOf(eventData));
  if (auto* token = dynamic_cast<SpawnCreatureAura*>(Aura))
    token->OnDrag(PointerOf(eventData), OverWidget(eventData));
}
void HeroPowerPointerInput::OnEndDrag(engine::PointerEventData& eventData) {
  if (auto* targeted = dynamic_cast<TargetedAura*>(Aura)) targeted->OnEndDrag(PointerOf(eventData));
  if (auto* token = dynamic_cast<SpawnCreatureAura*>(Aura))
    token->OnEndDrag(PointerOf(eventData), OverWidget(eventData));
}
void HeroPowerPointerInput::Update() {
  if (!Aura) return;
  Aura->Tick(engine::Time::deltaTime);
  const auto* hold = dynamic_cast<const PressAndHoldAura*>(Aura);
  // Aura has ticked by now whatever its kind; only a press-and-hold aura goes on to drive the
  // counter.
  if (!Counter || !hold) return;
  if (!hold->CounterShown()) {
    if (Counter->Shown()) Counter->Hide();
    return;
  }
  if (!Counter->Shown()) Counter->ShowAt(transform().position());
  Counter->SetText(hold->CounterText());
  Counter->SetFill(hold->CounterFill());
}

// ---- choices, board, frame work ----

void ChoicePointerInput::OnBeginDrag(engine::PointerEventData& eventData) {
  if (Selection) Selection->OnBeginDrag(PointerOf(eventData).Point);
}
void ChoicePointerInput::OnDrag(engine::PointerEventData& eventData) {
  if (Selection) Selection->OnDrag(PointerOf(eventData));
}
void ChoicePointerInput::OnEndDrag(engine::PointerEventData& eventData) {
  if (Selection) Selection->OnEndDrag(PointerOf(eventData));
}

void BoardSurfaceInput::OnPointerDown(engine::PointerEventData&) {
  if (Handler) Handler->OnBoardPointerDown();
}
void BoardSurfaceInput::Update() {
  if (Handler) Handler->Update();
}

void BattleInputTicker::Update() {
  if (!Input) return;
  // Input gets unscaled time and the heroes scaled time, so a changed time scale reaches only the
  // heroes.
  Input->Tick(engine::Time::unscaledDeltaTime);
  Input->LocalHero().Tick(engine::Time::deltaTime);
  Input->RemoteHero().Tick(engine::Time::deltaTime);
}

}  // namespace Corvane

// Each entry names the component's direct engine base, not its event interfaces. HandCardDrag has
// no entry because it is a plain object, not a component.
ENGINE_TYPE(Corvane::HandArea, engine::Behaviour);
ENGINE_TYPE(Corvane::HandGestureInput, Corvane::GestureInput);
ENGINE_TYPE(Corvane::HoverInput, engine::Behaviour);
ENGINE_TYPE(Corvane::ArtifactPointerInput, Corvane::GestureInput);
ENGINE_TYPE(Corvane::HeroPowerPointerInput, Corvane::GestureInput);
ENGINE_TYPE(Corvane::ChoicePointerInput, Corvane::GestureInput);
ENGINE_TYPE(Corvane::TapInput, engine::Behaviour);
ENGINE_TYPE(Corvane::BoardSurfaceInput, engine::Behaviour);
ENGINE_TYPE(Corvane::BattleInputTicker, engine::Behaviour);

/*
 * Tracks pointer and selection flags for a control, reduces them to one visual state and shows
 * that state on the target graphic. Event handlers only change a flag and then re-evaluate, so the
 * choice of state lives in one place. Enabled controls are kept in a list shared by the whole
 * class, which directional navigation searches for the best neighbour. A move event hands the
 * neighbour found to the event data, whereas a press or Select goes to the event system directly.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(engine::Selectable, engine::Behaviour, engine::IMoveHandler, engine::IPointerDownHandler,
            engine::IPointerUpHandler, engine::IPointerEnterHandler, engine::IPointerExitHandler,
            engine::ISelectHandler, engine::IDeselectHandler);

namespace engine {

namespace {
// A function-local static is built on first use, so it does not depend on initialization order
// across source files.
std::vector<Ref<Selectable>>& All() {
  static std::vector<Ref<Selectable>> list;
  return list;
}

// Scaling `dir` until its larger component is 1 puts the point on the border. For a 200 x 100
// rectangle centred on the origin, (1, 0.5) gives (100, 25). A zero direction gives the centre, a
// null rectangle the local origin.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
  if (!rect) return {};
  const float m = std::max(std::abs(dir.x), std::abs(dir.y));
  if (m > 0.0f) dir = dir / m;
  const Rect r = rect->rect();
  const Vector2 p = r.center() + Vector2::Scale(r.size(), dir * 0.5f);
  return {p.x, p.y, 0.0f};
}
}  // namespace

// Drops dead references before copying, so callers get no null entries. The result is a snapshot
// of non-owning pointers, and later enabling or disabling does not alter it.
std::vector<Selectable*> Selectable::allSelectablesArray() {
  std::erase_if(All(), [](const Ref<Selectable>& s) { return !s; });
  std::vector<Selectable*> out;
  for (const Ref<Selectable>& s : All()) out.push_back(s.get());
  return out;
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // A control that can no longer be used must not stay the event system's selection.
  if (!on) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  // Instant, so a changed setting shows at once instead of fading in.
  EvaluateAndTransition(true);
}
void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}
void Selectable::SetTargetGraphic(Ref<Graphic> g) {
  targetGraphic_ = std::move(g);
  EvaluateAndTransition(true);
}

// Null when the target graphic is unset or is some other kind of Graphic.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

// The order of the tests is the priority. A selected control with the pointer over it shows
// Selected, not Highlighted, and a control that is not interactable shows Disabled even while
// pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  // Changes made while inactive are not shown now; OnEnable evaluates again.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Color tint = colors_.normalColor;
  // Stays empty for Normal, so a sprite swap back to Normal does not keep the previous state's
  // sprite.
  Ref<Sprite> sprite;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = spriteState_.highlightedSprite;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = spriteState_.pressedSprite;
      break;
    case SelectionState::Selected:
      tint = colors_.selectedColor;
      sprite = spriteState_.selectedSprite;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = spriteState_.disabledSprite;
      break;
  }
  // None and Animation match neither branch, so nothing is drawn for them here.
  if (transition_ == Transition::ColorTint) {
    if (Graphic* g = targetGraphic_.get())
      g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
  } else if (transition_ == Transition::SpriteSwap) {
    if (Image* i = image()) i->SetOverrideSprite(sprite);
  }
}

// Takes a world-space direction and starts from the point where it meets this control's edge, so
// large controls are not measured from their middle. Returns null when nothing suitable lies
// ahead.
Selectable* Selectable::FindSelectable(Vector3 direction) const {
  const Vector3 dir = direction.normalized();
  const Vector3 localDir = Quaternion::Inverse(transform().rotation()) * dir;
  const Vector3 pos =
      transform().TransformPoint(PointOnRectEdge(RectTransform::Of(transform()), {localDir.x, localDir.y}));
  float best = -std::numeric_limits<float>::infinity();
  Selectable* pick = nullptr;
  for (Selectable* s : allSelectablesArray()) {
    // Mode None also keeps a control from being found by others, not just from navigating away.
    if (s == this || !s->IsInteractable() || s->navigation_.mode == Navigation::Mode::None) continue;
    const RectTransform* r = RectTransform::Of(s->transform());
    const Vector2 c = r ? r->rect().center() : Vector2{};
    const Vector3 v = s->transform().TransformPoint({c.x, c.y, 0.0f}) - pos;
    const float dot = Vector3::Dot(dir, v);
    // Rejects candidates behind or exactly sideways, and with them a zero `v`, which would make
    // the division below 0 / 0.
    if (dot <= 0.0f) continue;
    // This equals the cosine of the angle divided by the distance, so it favours near and
    // well-aligned controls. One 100 straight ahead scores 0.01 and beats one 30 ahead and 60
    // aside, which is closer but scores about 0.0067. On a tie the control enabled earlier wins.
    const float score = dot / v.sqrMagnitude();
    if (score > best) {
      best = score;
      pick = s;
    }
  }
  return pick;
}

namespace {
// Modes work as bits: 1 is horizontal, 2 is vertical and Automatic, being 3, has both.
bool Allows(Navigation::Mode m, int bit) {
  return (static_cast<int>(m) & bit) != 0 && m != Navigation::Mode::Explicit;
}
}  // namespace

// An Explicit target is returned as set, without a search or the interactable test that a search
// applies. Otherwise left means the control's own left, turned by its rotation. The other three
// directions work alike.
Selectable* Selectable::FindSelectableOnLeft() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
  return Allows(navigation_.mode, 1) ? FindSelectable(transform().rotation() * Vector3::left()) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
  return Allows(navigation_.mode, 1) ? FindSelectable(transform().rotation() * Vector3::right()) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
  return Allows(navigation_.mode, 2) ? FindSelectable(transform().rotation() * Vector3::up()) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
  return Allows(navigation_.mode, 2) ? FindSelectable(transform().rotation() * Vector3::down()) : nullptr;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Avoids starting a selection while the event system reports one already in progress.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
  Selectable* next = nullptr;
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      next = FindSelectableOnLeft();
      break;
    case MoveDirection::Right:
      next = FindSelectableOnRight();
      break;
    case MoveDirection::Up:
      next = FindSelectableOnUp();
      break;
    case MoveDirection::Down:
      next = FindSelectableOnDown();
      break;
    case MoveDirection::None:
      break;
  }
  // An inactive target is ignored, which matters for Explicit targets because they bypass the list
  // of enabled controls.
  if (next && next->isActiveAndEnabled()) eventData.SetSelectedObject(&next->gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // With mode None a press still shows as Pressed but does not take the selection.
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None)
    if (EventSystem* es = eventData.eventSystem()) es->SetSelectedGameObject(&gameObject(), eventData);
  // Recorded even when not interactable; the Disabled test comes first, so it does not show.
  isPointerDown_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  // The pressed flag is left alone, so a control held down while the pointer leaves stays Pressed
  // until release.
  isPointerInside_ = false;
  EvaluateAndTransition(false);
}
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}
void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
  auto& list = All();
  // Guards against a second entry for the same control. OnDisable removes the entry, so enabling
  // again puts it at the end.
  if (std::none_of(list.begin(), list.end(), [&](const Ref<Selectable>& s) { return s.get() == this; }))
    list.emplace_back(this);
  // OnDisable cleared the flag, so it is restored if the event system still has this object
  // selected.
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
    hasSelection_ = true;
  isPointerDown_ = false;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  std::erase_if(All(), [&](const Ref<Selectable>& s) { return !s || s.raw() == this; });
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  // Removes the state's tint whatever the transition is; OnEnable applies the right one again.
  if (Graphic* g = targetGraphic_.get()) g->CrossFadeColor(Color::white(), 0.0f, true, true);
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::Selectable);

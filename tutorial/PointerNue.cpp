/*
 * Places, turns and shows a tutorial pointer. Initialize applies a note's text, pivot and rotation
 * and starts the routine that shows it after the note's delay. From then on movement comes from
 * one of two sources: Follow, whose target is converted to a local position again in each Update,
 * or MoveFromAtoB, whose routine repeats a spring movement. Both share the two camera fields, and
 * _moveRoutine tells whether a drag loop is current.
 */
#include "tutorial/PointerNue.h"

#include "app/Localization.h"
#include "battle/board/SpringFollow.h"
#include "common/DynamicRef.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "tutorial/NueText.h"
#include "ui/DialogStack.h"

ENGINE_TYPE(Corvane::PointerNue, engine::Behaviour);

namespace Corvane {
namespace {

using S = Note::StyleType;
using L = Note::PointerLocation;
using T = Note::TargetType;
using engine::Vector2;

// Exact comparison: a vector with even one tiny component counts as set.
bool IsZero(const engine::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// Pivots are fractions of the pointer's own size and may lie outside 0 to 1. With x = -0.05 the
// pivot sits 5% of the width left of the left edge, so a pointer 200 units wide begins 10 units to
// the right of its target point.
std::optional<Vector2> PointerNue::PivotFor(PointerContext context, const Corvane::Note& note) {
  if (context == PointerContext::Home) {
    if (note.Style == S::PointerDown) return Vector2{0.5f, 0.95f};
    return std::nullopt;
  }
  const bool onObject = note.Type == T::NetObject;
  switch (note.Style) {
    case S::TextLeft:
      switch (note.Component) {
        case L::WrPower:
          return Vector2{-0.05f, 0.5f};
        case L::PlayerStandardMana:
          return Vector2{-0.3f, 0.35f};
        case L::PlayerMaxMana:
          return Vector2{-0.05f, 0.35f};
        case L::PawnHealth:
          return Vector2{-0.2f, 0.5f};
        case L::PlayerLand:
          return Vector2{-0.05f, 0.82f};
        default:
          // Other locations get a pivot only on a net object; otherwise the template's pivot
          // stays.
          return onObject ? std::optional<Vector2>(Vector2{-0.35f, 0.6f}) : std::nullopt;
      }
    case S::TextRight:
      return onObject ? Vector2{1.8f, 0.9f} : Vector2{1.25f, 0.5f};
    case S::TextDown:
      // Tested before onObject, so a card's mana gets 0.4 even when the note targets a net object,
      // not -0.8.
      if (note.Component == L::CardMana) return Vector2{0.5f, 0.4f};
      return onObject ? Vector2{0.5f, -0.8f} : Vector2{0.5f, 1.0f};
    case S::PointerRight:
      return note.Component == L::OpponentHealth ? std::optional<Vector2>(Vector2{0.5f, 0.5f}) : std::nullopt;
    case S::PointerUp:
      return Vector2{0.5f, 0.5f};
    case S::PointerDown:
      return onObject ? Vector2{0.5f, 1.2f} : Vector2{0.5f, 0.95f};
    case S::Tap:
    case S::Hold:
      return Vector2{0.5f, 0.75f};
    default:
      return std::nullopt;
  }
}

std::optional<float> PointerNue::RotationFor(Note::StyleType style) {
  switch (style) {
    case S::PointerLeft:
      return 90.0f;
    case S::PointerRight:
      return 270.0f;
    case S::PointerDown:
      return 180.0f;
    case S::PointerUp:
      // Zero is a real result: it resets a turned template, whereas nullopt leaves the template's
      // angle alone.
      return 0.0f;
    default:
      return std::nullopt;
  }
}

void PointerNue::Awake() {
  if (!RectTransform) RectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void PointerNue::Initialize(const Corvane::Note& note, std::optional<Vector2> pivotOverride,
                            const std::optional<std::string>& text, PointerContext context, bool show) {
  // Must be stored before the routine starts, since DisplayPointer reads Delay from this member.
  Note = note;
  gameObject().SetName(gameObject().name() + " " + NueEnumName(note.Component));
  if (_pointerText) {
    // An empty override counts as none and falls back to the note's text; either one is used as a
    // localization key.
    const std::string key = text && !text->empty() ? *text : note.Text;
    _pointerText->SetText(Localization::GetLocalizedString(key));
  }
  const std::optional<Vector2> pivot = pivotOverride ? pivotOverride : PivotFor(context, note);
  if (pivot && RectTransform) RectTransform->SetPivot(*pivot);
  if (const std::optional<float> z = RotationFor(note.Style); z && RectTransform) {
    engine::Vector3 e = RectTransform->transform().localEulerAngles();
    e.z = *z;
    RectTransform->transform().SetLocalEulerAngles(e);
  }
  StartCoroutine(DisplayPointer(show));
}

engine::Routine PointerNue::DisplayPointer(bool show) {
  if (Note.Delay > 0.0f) {
    if (_pointer) _pointer->SetActive(false);
    co_await engine::Seconds{Note.Delay};
  }
  // Applies show after the wait, whatever SetVisible did in the meantime.
  if (_pointer) _pointer->SetActive(show);
}

void PointerNue::SetVisible(bool visible) {
  if (_pointer) _pointer->SetActive(visible);
}

bool PointerNue::Visible() const { return _pointer && _pointer->activeSelf(); }

void PointerNue::Follow(const engine::Canvas& canvas, engine::Ref<engine::Transform> target) {
  Follow(canvas.worldCamera(), canvas.worldCamera(), std::move(target));
}

void PointerNue::Follow(engine::Ref<engine::Camera> inputCamera, engine::Ref<engine::Camera> outputCamera,
                        engine::Ref<engine::Transform> target) {
  _inputCamera = std::move(inputCamera);
  _outputCamera = std::move(outputCamera);
  // A null target changes only the cameras; a target already being followed stays in place.
  if (!target) return;
  _follow = std::move(target);
  _followEnabled = true;
  // Positions the pointer right away instead of leaving it at its old place until the next Update.
  UpdatePosition();
}

void PointerNue::Update() { UpdatePosition(); }

void PointerNue::UpdatePosition() {
  if (!_followEnabled || !_follow || !RectTransform) return;
  if (!_inputCamera) {
    const engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>();
    // The camera found here is kept for later updates, until Follow or MoveFromAtoB replaces it.
    // If none is found, the search runs again on the next update.
    _inputCamera = dialogs && dialogs->Count() > 0 ? dialogs->TopCamera() : _outputCamera;
  }
  const Vector2 screen =
      engine::RectTransformUtility::WorldToScreenPoint(_inputCamera.get(), _follow->position());
  engine::Transform* parent = RectTransform->transform().parent();
  engine::RectTransform* parentRect = parent ? engine::RectTransform::Of(*parent) : nullptr;
  Vector2 local{0, 0};
  // Without a parent rectangle, or when the conversion fails, the pointer keeps its last position.
  if (parentRect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                        *parentRect, screen, _outputCamera.get(), local))
    RectTransform->SetAnchoredPosition(local);
  // Anchor mode copies the target's pivot on every update and so overrides the one Initialize
  // chose.
  if (AnchorMode == PointerNueAnchorMode::Anchor)
    if (engine::RectTransform* targetRect = engine::RectTransform::Of(*_follow))
      RectTransform->SetPivot(targetRect->pivot());
}

void PointerNue::MoveFromAtoB(const engine::Canvas& canvas, engine::Vector3 moveFrom,
                              engine::Vector3 moveTo) {
  // The end points are kept even without a spring, so OnEnable can start the drag if one is
  // present by then.
  _cachedFrom = moveFrom;
  _cachedTo = moveTo;
  if (!_springFollow) return;
  _inputCamera = _outputCamera = canvas.worldCamera();
  _springFollow->Cam = canvas.worldCamera();
  // Two loops at once would both write the position, so the earlier one is stopped first.
  if (_moveRoutine) StopCoroutine(_moveRoutine);
  _moveRoutine = StartCoroutine(MoveRoutine());
}

engine::Routine PointerNue::MoveRoutine() {
  transform().SetPosition(_cachedFrom);
  // By the next frame the caller has stored the handle in _moveRoutine, which the loop condition
  // tests.
  co_await engine::NextFrame{};
  while (_moveRoutine) {
    // Each round jumps back to the start, springs to the end, waits until it arrives and then one
    // frame more.
    transform().SetPosition(_cachedFrom);
    if (!_springFollow) co_return;
    _springFollow->MoveTo(_cachedTo, _damping, _stiffness, true);
    co_await engine::NextFrame{};
    while (_springFollow && !_springFollow->IsAtDestination()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
}

void PointerNue::OnEnable() {
  // Zero is the initial value of both end points and stands for no drag given.
  if (_springFollow && !IsZero(_cachedFrom) && !IsZero(_cachedTo) && !_moveRoutine)
    _moveRoutine = StartCoroutine(MoveRoutine());
}

// Clearing the handle lets OnEnable start the drag again, and ends a loop that is still running at
// its next test.
void PointerNue::OnDisable() { _moveRoutine = {}; }

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::PointerNue);

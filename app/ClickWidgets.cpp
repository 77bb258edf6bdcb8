/*
 * Small scene components that turn pointer input, slider values and screen changes into animator
 * calls, events or hiding an object. CycleAnimationOnClick and SKULayoutAnimationController work
 * through coroutines: the first waits for the application's start before it has preferences to
 * judge a tap by, the second pushes layout values and may switch its animator off after a wait.
 * SKULayoutAnimationController subscribes to the resolution monitor in Awake and unsubscribes in
 * OnDestroy. The layout names are set during static initialization, in the order of the
 * LayoutSchema values.
 */
#include "app/ClickWidgets.h"

#include <algorithm>

#include "app/ResolutionMonitor.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Preferences.h"
#include "common/SKUTweaker.h"
#include "common/WaitFor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"

ENGINE_TYPE(Corvane::CycleAnimationOnClick, engine::Behaviour, engine::IPointerDownHandler,
            engine::IPointerUpHandler);
ENGINE_TYPE(Corvane::HideOnClick, engine::Behaviour);
ENGINE_TYPE(Corvane::PassiveClickListener, engine::Behaviour, engine::IPointerUpHandler, engine::IPointerClickHandler,
            engine::IPointerEnterHandler, engine::IPointerExitHandler);
ENGINE_TYPE(Corvane::NormalizedInvert, engine::Behaviour);
ENGINE_TYPE(Corvane::SKUController, engine::Behaviour);
ENGINE_TYPE(Corvane::SKULayoutAnimationController, engine::Behaviour);
ENGINE_TYPE(Corvane::Comment, engine::Behaviour);
ENGINE_TYPE(Corvane::DestroySelf, engine::Behaviour);
ENGINE_TYPE(Corvane::UiClickable, engine::Graphic);

namespace Corvane {
namespace {

// Gives a null reference while there is no application or it has no preferences, so callers test
// the result before use.
engine::Ref<UIPreferences> AppUiPreferences() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  return app && app->Preferences ? app->Preferences->GetPreference<UIPreferences>() : engine::Ref<UIPreferences>();
}

// The layout names reach the tuning selection before any controller exists.
const bool kLayoutsNamed = (SKUController::NameLayouts(), true);

}  // namespace

// ---- CycleAnimationOnClick ----

std::vector<engine::Ref<engine::AnimationClip>> CycleAnimationOnClick::RemoveDuplicates(
    const std::vector<engine::Ref<engine::AnimationClip>>& clips) {
  std::vector<engine::Ref<engine::AnimationClip>> out;
  // Keeps the order of first appearance, which is the order taps cycle through: A, B, A, C becomes
  // A, B, C.
  for (const auto& c : clips)
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

void CycleAnimationOnClick::Start() { StartCoroutine(TakePreferences()); }

engine::Routine CycleAnimationOnClick::TakePreferences() {
  // Until this wait ends _uiPrefs is null, and OnPointerUp ignores every tap.
  co_await Tolvar::App::IsDoneStartingChildren();
  _uiPrefs = AppUiPreferences();
  // The clips are read once here; a controller put on the animator later does not change the
  // cycle.
  if (_animator && _animator->runtimeAnimatorController())
    _animClipsDistinct = RemoveDuplicates(_animator->runtimeAnimatorController()->animationClips());
}

void CycleAnimationOnClick::OnPointerDown(engine::PointerEventData&) { clickStartTime = engine::Time::time; }

void CycleAnimationOnClick::OnPointerUp(engine::PointerEventData&) {
  if (!_uiPrefs || !_animator) return;
  // The limit itself still counts as a tap; only a longer press is dropped.
  if (engine::Time::time - clickStartTime > _uiPrefs->UIModelClickInterval) return;
  const auto playing = _animator->GetCurrentAnimatorClipInfo(0);
  if (playing.empty() || !playing.front().clip) return;
  const std::string& name = playing.front().clip->name();
  // The playing clip is found by name, not by reference. One that is not in the list leaves the
  // animation as it is.
  auto it = std::find_if(_animClipsDistinct.begin(), _animClipsDistinct.end(),
                         [&](const auto& c) { return c && c->name() == name; });
  if (it == _animClipsDistinct.end()) return;
  ++it;
  // The list holds at least the clip just found, so begin() is a real element; with a single clip
  // the model fades to that same clip.
  if (it == _animClipsDistinct.end()) it = _animClipsDistinct.begin();
  // The clip's name serves as the state name here, so a state is reached only when it is named
  // like its clip.
  _animator->CrossFadeInFixedTime((*it)->name(), _uiPrefs->UIModelCrossFadeInterval);
}

// ---- HideOnClick ----

void HideOnClick::Update() {
  // A finger lifting off is no longer on the screen: a panel its release
  // brought up stays until the next touch.
  bool touched = false;
  // One finger still down is enough, even beside another that is lifting. A finger held since
  // before the object was shown counts too.
  for (int32_t i = 0; i < engine::Input::touchCount() && !touched; ++i) {
    const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
    touched = phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
  }
  if (touched || engine::Input::GetMouseButtonDown(0)) gameObject().SetActive(false);
}

// ---- PassiveClickListener ----

void PassiveClickListener::Awake() {
  // A button set beforehand is kept. If none is found the reference stays null, and Passes() lets
  // everything through.
  if (!_button) _button = gameObject().GetComponentInChildren<engine::Selectable>();
}

void PassiveClickListener::OnPointerUp(engine::PointerEventData& eventData) {
  // Click handlers are compared rather than the objects hit, so a press and a release on two parts
  // that lead to the same handler do not cancel.
  engine::GameObject* now = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(
      eventData.pointerCurrentRaycast.gameObject.get());
  engine::GameObject* atPress = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(
      eventData.pointerPressRaycast.gameObject.get());
  // No handler under the release cancels even if the press had none either. Passes() is not asked,
  // so a button that is not interactable still raises the cancel.
  if (!now || now != atPress) _onButtonCancel.Invoke();
}

void PassiveClickListener::OnPointerClick(engine::PointerEventData&) {
  if (Passes()) _onButtonClick.Invoke();
}
void PassiveClickListener::OnPointerEnter(engine::PointerEventData&) {
  if (Passes()) _onButtonHover.Invoke();
}
void PassiveClickListener::OnPointerExit(engine::PointerEventData&) {
  if (Passes()) _onButtonHoverExit.Invoke();
}

// ---- NormalizedInvert ----

void NormalizedInvert::SetValue(float v) {
  // Stored before the event, so a listener that reads Value() gets the new number. Nothing is
  // clamped: 1.5 gives -0.5.
  _value = 1.0f - v;
  OnValue.Invoke(_value);
}

// ---- SKUController ----

void SKUController::NameLayouts() {
  std::vector<std::string> names;
  for (const char* n : {"Any", "Phone", "Tablet", "Desktop", "Console"}) names.emplace_back(n);
  // Copied before the move below, which leaves the local list without usable contents.
  Drovask::Tweaker::SKUTweaker::AnySKU = names.front();
  Drovask::Tweaker::SKUTweaker::AllSKUs = std::move(names);
}

// ---- SKULayoutAnimationController ----

void SKULayoutAnimationController::Awake() {
  (void)kLayoutsNamed;
  _target = gameObject().GetComponent<engine::Animator>();
  // Without an animator nothing is subscribed. Without a monitor Start still pushes the layout
  // once, as not landscape.
  if (!_target) return;
  _resolutionMonitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  if (!_resolutionMonitor) return;
  _resolutionMonitor->OnDimensionsChanged.Add(this, &SKULayoutAnimationController::OnDimensionsChanged);
}

void SKULayoutAnimationController::OnDestroy() {
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &SKULayoutAnimationController::OnDimensionsChanged);
}

void SKULayoutAnimationController::Prepare() {
  if (_target) OnDimensionsChanged();
}

void SKULayoutAnimationController::OnDimensionsChanged() {
  // A change that arrives while the component is inactive is dropped, not kept for later;
  // Prepare() or the next change pushes the values again.
  if (isActiveAndEnabled() && _target) StartCoroutine(UpdateLayout());
}

engine::Routine SKULayoutAnimationController::UpdateLayout() {
  engine::Ref<engine::Animator> target = _target;
  if (!target) co_return;
  // An earlier run may have left the animator disabled, so it is enabled before the parameters are
  // set. With a delay of zero or less its enabled state is never touched.
  if (_disableDelay > 0.0f) target->SetEnabled(true);
  const bool landscape =
      _resolutionMonitor && _resolutionMonitor->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
  target->SetBool(_landscape, landscape);
  const engine::Ref<SKUController> tools = DynamicRef<>::FindByType<SKUController>();
  // Without a controller in the scene the schema is 0, Any; with Phone active it is 1.
  const int32_t schema = tools ? static_cast<int32_t>(tools->ActiveSchema) : 0;
  target->SetInteger(_layoutSchema, schema);
  // Fired last, so a transition on the trigger finds the new orientation and schema already set.
  target->SetTrigger(_layoutChange);
  if (_disableDelay > 0.0f) {
    co_await engine::Seconds{_disableDelay};
    // Tested again because the animator may have gone during the wait.
    if (target) target->SetEnabled(false);
  }
}

}  // namespace Corvane

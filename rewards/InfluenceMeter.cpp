/*
 * Animates the influence meter from the replies of the influence view model and the wallet of the
 * inventory view model. Routines that need a view model wait for its reference first and then
 * check it for null. Both animated fills go through FillAmountUp. SetWRBuckText is the one place
 * that records the wallet's count; FillInfluenceMeter shows a provisional count on top of it,
 * opens the rewards and calls it again once they are closed.
 */
#include "rewards/InfluenceMeter.h"

#include <algorithm>
#include <string>

#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/Format.h"
#include "common/UIPreferences.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InfluenceDetailsDialog.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::InfluenceMeter, engine::Behaviour);

namespace Corvane {

InfluenceMeter::InfluenceMeter()
    : _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

void InfluenceMeter::Start() { StartCoroutine(StartRoutine()); }

engine::Routine InfluenceMeter::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  LoadPreferences();
}

// Also for a fill asked before the meter's start has run.
void InfluenceMeter::LoadPreferences() {
  // Preferences set in the scene win, and a hash of 0 means not yet computed, so repeated calls
  // change nothing.
  if (!_uiPrefs) _uiPrefs = AppUIPreferences();
  if (_completeHash == 0) _completeHash = engine::Animator::StringToHash("Complete");
}

float InfluenceMeter::WaitAfterFill() const {
  return _uiPrefs ? _uiPrefs->WaitTimeAfterInfluenceFillFinished : 0.0f;
}

engine::Routine InfluenceMeter::Initialize() {
  co_await _influenceViewModel->Wait();
  co_await _inventoryViewModel->Wait();
  engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
  if (!influence) co_return;
  auto current = influence->GetCurrentInfluence();
  co_await engine::EnumPtr(current);
  if (!current->IsFaulted() && _influenceMeter) _influenceMeter->SetFillAmount(current->Result().Progress);
}

engine::Routine InfluenceMeter::InitAndActivate(engine::Ref<engine::RectTransform> refRect, float scale) {
  co_await Initialize();
  // The parent comes first, because the position, scale and rotation set below are relative to it.
  transform().SetParent(refRect ? &refRect->transform() : nullptr, false);
  if (engine::Ref<engine::RectTransform> rect = GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition3D({0, 0, 0});
  transform().SetLocalScale({scale, scale, scale});
  transform().SetLocalRotation(engine::Quaternion::identity());
  co_await SetWRBuckText();
  // Shown last, so that neither an old fill nor an old count is seen while the requests run.
  gameObject().SetActive(true);
}

engine::Routine InfluenceMeter::FillAmountUp(float endVal) {
  if (!_influenceMeter) co_return;
  const float start = _influenceMeter->fillAmount();
  // A speed that never advances would never end: the fill is set at once.
  float t = fillSpeed > 0.0f ? 0.0f : 1.0f;
  if (t >= 1.0f) _influenceMeter->SetFillAmount(endVal);
  // The time is 1 / fillSpeed whatever the distance. From 0.2 to 0.8 at speed 2, t is 0.5 after a
  // quarter of a second and the fill 0.5; the clamp makes the last step end on t = 1, not past it.
  while (t < 1.0f) {
    co_await engine::NextFrame{};
    t = engine::Mathf::Clamp01(t + fillSpeed * engine::Time::deltaTime);
    // Checked again after each frame, as the image may have gone while the routine was waiting.
    if (_influenceMeter) _influenceMeter->SetFillAmount(engine::Mathf::Lerp(start, endVal, t));
  }
}

engine::Routine InfluenceMeter::FillInfluenceMeter(int32_t influenceEarned) {
  co_await _influenceViewModel->Wait();
  engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
  if (!influence) co_return;
  auto current = influence->GetCurrentInfluence();
  co_await engine::EnumPtr(current);
  if (current->IsFaulted()) co_return;
  const InfluenceResponse reply = current->Result();
  // Needed before the trigger and the last wait, which use the hash and the preferences loaded
  // here.
  LoadPreferences();
  if (influenceEarned > 0 && _influenceText) {
    _influenceText->SetText(Format("+{0}", influenceEarned));
    SetTextActive(true);
  }
  co_await FillAmountUp(reply.Progress);
  if (!reply.LockerItems.empty()) {
    // One more for the whole reply, not for each item: a last count of 1 with two rewards shows
    // "2". Only the text changes; _lastSetWRBucks keeps the wallet's number.
    if (_influenceWRBuckCount) _influenceWRBuckCount->SetText(std::to_string(_lastSetWRBucks + 1));
    if (_influenceAnimator) {
      _influenceAnimator->SetTrigger(_completeHash);
      co_await engine::Seconds{_completedAnimationDelay};
    }
    if (_glow) _glow->SetActive(true);
    // The view model is checked again after the waits. Without a dialog the loop below ends at
    // once and the fill goes on.
    engine::Ref<RewardsDialog> dialog = influence ? influence->ShowRewards(reply.LockerItems) : nullptr;
    while (dialog) co_await engine::NextFrame{};
  }
  co_await SetWRBuckText();
  co_await engine::Seconds{WaitAfterFill()};
}

engine::Routine InfluenceMeter::FillInfluenceMeterToTop() {
  co_await FillAmountUp(1.0f);
  if (_glow) _glow->SetActive(true);
  LoadPreferences();
  co_await engine::Seconds{WaitAfterFill()};
}

engine::Routine InfluenceMeter::SetWRBuckText() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  auto wallet = inventory->GetUserData();
  co_await engine::EnumPtr(wallet);
  if (wallet->IsFaulted() || !_influenceWRBuckCount) co_return;
  // Recorded only together with the text, so without a count text LastSetWRBucks keeps its earlier
  // value.
  _lastSetWRBucks = wallet->Result().WRBucks;
  _influenceWRBuckCount->SetText(std::to_string(_lastSetWRBucks));
}

void InfluenceMeter::SetTextActive(bool active) {
  if (_influenceText) _influenceText->gameObject().SetActive(active);
}

void InfluenceMeter::InfluenceInspect() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // The tutorial, while it runs, keeps the explanation closed.
  if ((nue && !nue->HasCompletedNue()) || !_influenceDetailsDialog) return;
  (void)_influenceDetailsDialog->Show();
}

void InfluenceMeter::Destroy() {
  // Hidden first, so that nothing of the meter shows however long the destruction takes.
  gameObject().SetActive(false);
  engine::Destroy(engine::Ref<engine::Object>(&gameObject()));
}

engine::Vector3 InfluenceMeter::Center() const {
  return _influenceMeter ? _influenceMeter->transform().position() : transform().position();
}

}  // namespace Corvane

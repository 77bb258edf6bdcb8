/*
 * Runs a timed animation inside a dialog and closes the dialog when the animation ends or a tap
 * cuts it short. Init stores the flow coroutine and starts it if the dialog is already active;
 * otherwise OnEnable starts it. The flow creates the timeline and waits in Play, which checks once
 * per frame. Destroying the timeline ends that wait early, so _timelineInstance also tells the tap
 * handling whether there is still an animation to skip.
 */
#include "collection/CraftCardRewardsDialog.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CraftCardTimeline, engine::Behaviour);
ENGINE_TYPE(Corvane::CraftCardRewardsDialog, CanvasDialog);

namespace Corvane {

bool CraftCardTimeline::IsPlaying() const {
  // Started at 10.0 with a length of 1.0, it plays at 10.9 and no longer at 11.0.
  return isActiveAndEnabled() && _started && _duration > 0 && engine::Time::time - _startedAt < _duration;
}

engine::Routine CraftCardTimeline::Play(engine::Ref<CraftCardTimeline> timeline,
                                        CraftingInfo::RecipeInfo /*recipe*/) {
  if (!timeline) co_return;
  timeline->_started = true;
  timeline->_startedAt = engine::Time::time;
  while (timeline && timeline->IsPlaying()) co_await engine::NextFrame();
}

engine::Ref<CraftCardRewardsDialog> CraftCardRewardsDialog::Show(
    const CraftingInfo::RecipeInfo& recipe) const {
  engine::Ref<CraftCardRewardsDialog> dialog = ShowOnAppStack(*this, true);
  if (dialog) dialog->Init(recipe);
  return dialog;
}

void CraftCardRewardsDialog::Init(const CraftingInfo::RecipeInfo& recipe) {
  _craftingFlow = ShowCraftingFlow(recipe);
  if (isActiveAndEnabled()) StartCoroutine(*_craftingFlow);
}

void CraftCardRewardsDialog::Awake() {
  CanvasDialog::Awake();
  if (_tapControl) _tapControl->onClick.AddListener(this, &CraftCardRewardsDialog::OnTap);
}

void CraftCardRewardsDialog::OnEnable() {
  if (_craftingFlow) StartCoroutine(*_craftingFlow);
}

void CraftCardRewardsDialog::OnDisable() {
  if (_timelineInstance) engine::Destroy(engine::Ref<engine::Object>(_timelineInstance.get()));
}

engine::Routine CraftCardRewardsDialog::ShowCraftingFlow(CraftingInfo::RecipeInfo recipe) {
  if (_timelineTemplate) {
    _timelineInstance = engine::Instantiate(*_timelineTemplate, &transform(), true);
    co_await CraftCardTimeline::Play(_timelineInstance, recipe);
  }
  // After a tap the Ref already tests false, so the timeline is not destroyed twice.
  if (_timelineInstance) engine::Destroy(engine::Ref<engine::Object>(&_timelineInstance->gameObject()));
  if (IsOpen()) Dismiss();
}

void CraftCardRewardsDialog::OnTap() {
  if (_timelineInstance) {
    // Its Play ends at the next frame and the flow closes the dialog.
    engine::Destroy(engine::Ref<engine::Object>(&_timelineInstance->gameObject()));
    return;
  }
  StartCoroutine(Shutdown());
}

engine::Routine CraftCardRewardsDialog::Shutdown() {
  // If the flow creates its timeline during this frame, the loop below waits for it to go instead
  // of closing the dialog over it.
  co_await engine::NextFrame();
  while (_timelineInstance) co_await engine::NextFrame();
  if (IsOpen()) Dismiss();
}

}  // namespace Corvane

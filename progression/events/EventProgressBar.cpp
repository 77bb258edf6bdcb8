/*
 * Builds the win track of an event: one divider and one reward button per win up to the goal, plus
 * the fill and the next-reward display. Init clears the old track, turns the record into slots
 * through Slots, and puts each button into its empty, completed or pending state. It then either
 * sets the fill directly or, right after a win, animates the last step with sound. Slots,
 * NextReward and Fill work from their arguments alone, and NextReward also serves
 * EventNextRewardContainer and the details panel. Reward items are loaded by coroutines, so they
 * can appear later than the buttons that hold them.
 */
#include "progression/events/EventProgressBar.h"

#include <algorithm>
#include <cmath>

#include "cards/view/TapToInspect.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "matchmaking/MatchmakingClient.h"
#include "progression/events/EventWidgets.h"
#include "store/items/SkuLoader.h"

ENGINE_TYPE(RunBasedEvents::EventRewardButton, engine::Behaviour);
ENGINE_TYPE(RunBasedEvents::EventProgressBar, engine::Behaviour);
ENGINE_TYPE(RunBasedEvents::EventNextRewardContainer, engine::Behaviour);

namespace RunBasedEvents {

namespace {

using Corvane::SkuSpecification;

void DestroyChildren(const engine::Ref<engine::GameObject>& parent) {
  if (!parent) return;
  engine::Transform& t = parent->transform();
  // Goes backwards so that the indices still to visit stay valid whether or not a destroyed child
  // leaves the list at once.
  for (int32_t i = t.childCount(); i-- > 0;)
    engine::Destroy(engine::Ref<engine::GameObject>(&t.GetChild(i).gameObject()));
}

void InstantiateItem(engine::Behaviour& host, const Corvane::SkuDescriptor& sku,
                     const engine::Ref<engine::GameObject>& parent, SkuSpecification::SkuContext context) {
  if (!parent) return;
  host.StartCoroutine(Corvane::SkuLoader::InstantiateSkuItemRoutine(
      sku, engine::Ref<engine::Transform>(&parent->transform()), context));
}

bool LocalPlayerJustWon() {
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker =
      Corvane::DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  // No matchmaking client counts as no recent win, which makes Init set the fill without
  // animation.
  return matchmaker && matchmaker->LocalPlayerJustWon;
}

}  // namespace

// ---- EventRewardButton ----

void EventRewardButton::DisableReward() {
  _pending.reset();
  EventWidgets::SetActive(_reward, false);
  EventWidgets::SetActive(_rewardCompleted, false);
}

void EventRewardButton::RewardCompleted() {
  _pending.reset();
  EventWidgets::SetActive(_reward, false);
  EventWidgets::SetActive(_rewardCompleted, true);
}

void EventRewardButton::RewardIncompleted(const ProgressReward& reward) {
  // Keeps the reward of a button still to be earned; the other two states clear it.
  _pending = reward;
  InstantiateItem(*this, reward.Sku, _rewardImage, SkuSpecification::SkuContext::RunBasedEvent);
  // A single card has its own info and dialog objects. The swap needs both, so the pair is never
  // mixed, and it comes before the inspect item is made so that the item lands in the card dialog.
  // ShowPreviewDialog and Update then work on the swapped info object too.
  if (reward.Sku.UiAsset == SingleCardSkuAsset && _eventRewardInfoCard && _eventRewardDialogCard) {
    _eventRewardInfo = _eventRewardInfoCard;
    _eventRewardDialog = _eventRewardDialogCard;
  }
  InstantiateItem(*this, reward.Sku, _eventRewardDialog, SkuSpecification::SkuContext::RunBasedEventInspect);
  EventWidgets::SetActive(_reward, true);
  EventWidgets::SetActive(_rewardCompleted, false);
}

void EventRewardButton::Awake() {
  if (const engine::Ref<engine::Button> button = GetComponent<engine::Button>())
    button->onClick.AddListener(this, &EventRewardButton::ShowPreviewDialog);
}

void EventRewardButton::ShowPreviewDialog() { EventWidgets::SetActive(_eventRewardInfo, true); }

void EventRewardButton::ShowPreviewCard() {
  // The component looked for sits somewhere under the dialog object; if none is found there, the
  // call does nothing.
  if (!_eventRewardDialog) return;
  if (engine::Ref<Corvane::TapToInspect> card =
          _eventRewardDialog->GetComponentInChildren<Corvane::TapToInspect>())
    card->OnInspect();
}

void EventRewardButton::Update() {
  // A press outside the button area closes an open preview. Presses inside it are left alone, so
  // using the button does not close the preview it opens.
  if (_eventRewardInfo && _eventRewardInfo->activeSelf() && engine::Input::GetMouseButtonDown(0) &&
      !_inButtonArea)
    _eventRewardInfo->SetActive(false);
}

// ---- EventProgressBar ----

std::vector<std::pair<EventProgressBar::Slot, std::optional<ProgressReward>>> EventProgressBar::Slots(
    const EventInfo& info) {
  std::vector<std::pair<Slot, std::optional<ProgressReward>>> slots;
  // An oversized goal gives no slots at all rather than a shortened track, and Init logs the
  // error.
  if (info.TotalWinGoal > kMaxSegments) return slots;
  // Wins count from 1. With a goal of 3, rewards at 1 and 3 and 1 win so far, the slots are
  // Completed, Empty, Pending. A goal of zero or less gives none.
  for (int32_t win = 1; win <= info.TotalWinGoal; ++win) {
    // If several rewards share a win, the first in the list takes the slot.
    const auto reward = std::ranges::find(info.ProgressRewards, win, &ProgressReward::RewardPosition);
    if (reward == info.ProgressRewards.end()) {
      slots.emplace_back(Slot::Empty, std::nullopt);
    } else if (info.WinProgress >= win) {
      slots.emplace_back(Slot::Completed, *reward);
    } else {
      slots.emplace_back(Slot::Pending, *reward);
    }
  }
  return slots;
}

std::optional<ProgressReward> EventProgressBar::NextReward(const EventInfo& info) {
  // Returns the first match in list order, which is the nearest reward when the list ascends by
  // win. With 2 wins, a goal of 5 and rewards at 2, 4 and 7, it is the one at 4: 2 is already
  // earned and 7 lies past the goal.
  for (const ProgressReward& reward : info.ProgressRewards)
    if (reward.RewardPosition > info.WinProgress && reward.RewardPosition <= info.TotalWinGoal) return reward;
  return std::nullopt;
}

float EventProgressBar::Fill(float wins, float goal) {
  // A goal of zero, below zero or not a number reads as a full bar, which also avoids dividing by
  // zero.
  if (!(goal > 0.0f)) return 1.0f;
  const float fill = wins / goal;
  // The ratio is not clamped: 6 wins of 5 give 1.2. Only a result that is not finite is replaced
  // by 1.
  return std::isfinite(fill) ? fill : 1.0f;
}

void EventProgressBar::SetProgress(float value) {
  // The value is kept even when there is no animator to show it.
  _progress = value;
  if (_progressFillAnimator) _progressFillAnimator->SetFloat("Progress", value);
}

void EventProgressBar::Init(EventInfoPtr newEvent) {
  // Clearing comes before the null check, so a null event leaves an empty track instead of the
  // previous one.
  DestroyChildren(_progressBarParent);
  DestroyChildren(_eventRewardParent);
  _slots.clear();
  if (!newEvent) return;
  const EventInfo& info = *newEvent;
  if (info.TotalWinGoal > kMaxSegments)
    Tolvar::Log::Error("EventProgressBar", "The event " + info.EventID + " has a goal of " +
                                               std::to_string(info.TotalWinGoal) +
                                               " wins, more than the bar shows; no segments are made");
  // Gathers the positions no slot can match, such as 0, or 7 with a goal of 5, into a single
  // warning line for the event.
  std::string unplaced;
  for (const ProgressReward& reward : info.ProgressRewards)
    if (reward.RewardPosition < 1 || reward.RewardPosition > info.TotalWinGoal)
      unplaced += (unplaced.empty() ? "" : ", ") + std::to_string(reward.RewardPosition);
  if (!unplaced.empty())
    Tolvar::Log::Warn("EventProgressBar", "The event " + info.EventID + " has rewards at wins its goal of " +
                                              std::to_string(info.TotalWinGoal) + " does not have (" +
                                              unplaced + "); they are not shown");
  for (const auto& [slot, reward] : Slots(info)) {
    if (_eventProgressBarDividerPrefab && _progressBarParent)
      engine::Instantiate(*_eventProgressBarDividerPrefab, &_progressBarParent->transform());
    // Dividers are made before this check, so a bar without reward buttons still shows its
    // segments.
    if (!_eventRewardButtonPrefab || !_eventRewardParent) continue;
    engine::Ref<EventRewardButton> button =
        engine::Instantiate(*_eventRewardButtonPrefab, &_eventRewardParent->transform());
    Corvane::Utils::WithLayer(engine::Ref<engine::GameObject>(&button->gameObject()),
                              _eventRewardParent->layer(), true);
    _slots.push_back(button);
    switch (slot) {
      case Slot::Empty:
        button->DisableReward();
        break;
      case Slot::Completed:
        button->RewardCompleted();
        break;
      case Slot::Pending:
        // The dereference relies on Slots pairing each Pending slot with a reward; only Empty
        // slots come without one.
        button->RewardIncompleted(*reward);
        break;
    }
  }
  // Resets the fill first, so an event neither joined nor completed shows an empty bar even after
  // one that had progress.
  SetProgress(0.0f);
  if (!info.JoinedEvent && !info.CompletedEvent) return;
  if (LocalPlayerJustWon()) {
    EventWidgets::SetActive(_sparkleVfx, true);
    StartCoroutine(
        FillProgressBarRoutine(static_cast<float>(info.WinProgress), static_cast<float>(info.TotalWinGoal)));
    // The start event is matched by a stop event at the end of the fill routine, and by another in
    // OnDestroy.
    engine::AudioMiddleware::PostEvent(StartProgressFillSound,
                                       engine::Ref<engine::GameObject>(&gameObject()));
  } else {
    SetProgress(Fill(static_cast<float>(info.WinProgress), static_cast<float>(info.TotalWinGoal)));
  }
}

engine::Routine EventProgressBar::FillProgressBarRoutine(float currentWins, float totalWins) {
  // Animates only the newest win: with 3 wins of 5 the fill runs from 0.4 to 0.6. With no usable
  // goal both ends are 1 and the bar stays full.
  const float start = Fill(currentWins - 1.0f, totalWins), end = Fill(currentWins, totalWins);
  float elapsed = 0.0f;
  // A duration of zero or less skips the loop, which also keeps the division below away from zero.
  while (elapsed < _progressFillDuration) {
    const float value = engine::Mathf::Lerp(start, end, elapsed / _progressFillDuration);
    SetProgress(value);
    engine::AudioMiddleware::SetRTPCValue(PitchParameter, value,
                                          engine::Ref<engine::GameObject>(&gameObject()));
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
  }
  // The last value inside the loop falls short of the end, so the exact one is set here.
  SetProgress(end);
  engine::AudioMiddleware::PostEvent(StopProgressFillSound, engine::Ref<engine::GameObject>(&gameObject()));
}

void EventProgressBar::OnDestroy() {
  // A bar destroyed in mid-fill may not reach the routine's own stop event, so it is posted here
  // as well, whether or not a fill was running.
  engine::AudioMiddleware::PostEvent(StopProgressFillSound, engine::Ref<engine::GameObject>(&gameObject()));
}

// ---- EventNextRewardContainer ----

void EventNextRewardContainer::Init(const EventInfoPtr& newEvent) {
  if (!newEvent) return;
  // With no reward left to earn, no item is made.
  if (const std::optional<ProgressReward> next = EventProgressBar::NextReward(*newEvent))
    InstantiateItem(*this, next->Sku, _imageNextReward, SkuSpecification::SkuContext::RunBasedEventNext);
  // Visibility follows JoinedEvent alone, so having a next reward does not by itself show the
  // container. EventDetails switches it on regardless.
  gameObject().SetActive(newEvent->JoinedEvent);
}

}  // namespace RunBasedEvents

/*
 * Drives two views of one event, the EventInfoDialog and the EventDetails panel, which share the
 * helpers for the ownership question, button binding and opening dialogs. Both start from a
 * transparent canvas group, wait for the view model, ask whether the player owns an allowed hero,
 * and pass record and answer on to the child widgets. The canvas group and fade speed go to the
 * rules widget, as no code here raises the alpha again. The dialog also hides itself until it is
 * filled, while EventDetails can be given a new event at any time and stops the routine still
 * filling the previous one.
 */
#include "progression/events/EventInfoDialog.h"

#include "app/ResolutionMonitor.h"
#include "common/DynamicRef.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "progression/events/AboutEventsDialog.h"
#include "progression/events/EventDetails.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventProgressBar.h"
#include "progression/events/EventRules.h"
#include "progression/events/JoinEventDialog.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "store/items/SkuLoader.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(RunBasedEvents::EventInfoDialog, CanvasDialog);
ENGINE_TYPE(RunBasedEvents::EventDetails, engine::Behaviour);

namespace RunBasedEvents {

namespace {

// Whether the player owns one of the event's allowed heroes; false when it
// cannot be told.
engine::Routine OwnsEligible(engine::Ref<RunBasedEventsViewModel> events, EventInfoPtr info,
                             std::shared_ptr<bool> owns) {
  // Without a view model the caller's initial false stands as the answer.
  if (!events) co_return;
  // Polled once a frame until done. The answer goes out through the shared bool, and a faulted
  // request gives false without its Result being read.
  auto request = events->PlayerOwnsEligibleWayrider(std::move(info));
  while (request->IsExecuting) co_await engine::NextFrame{};
  *owns = !request->IsFaulted() && request->Result();
}

void OpenJoin(const engine::Ref<JoinEventDialog>& join, const EventInfoPtr& info) {
  if (!join || !info) return;
  // Init is called on the dialog that ShowOnAppStack returns, not on the reference passed in, and
  // is skipped when none comes back.
  if (engine::Ref<JoinEventDialog> shown = ShowOnAppStack(*join, true)) shown->Init(info);
}

// The Button on each present object presses `press` of `owner`.
template <class T>
void BindJoinButtons(T* owner, std::initializer_list<engine::GameObject*> objects) {
  // Absent objects and objects without a Button are passed over, so callers can hand in optional
  // widgets unchecked. T needs an OnClicked that can be reached from here.
  for (engine::GameObject* object : objects)
    if (object)
      if (const engine::Ref<engine::Button> button = object->GetComponent<engine::Button>())
        button->onClick.AddListener(owner, &T::OnClicked);
}

void OpenAbout(const engine::Ref<AboutEventsDialog>& about, const EventInfoPtr& info) {
  if (about && info) (void)about->Show(info);
}

}  // namespace

// ---- EventInfoDialog ----

EventInfoDialog::EventInfoDialog()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()) {}

EventInfoDialog::~EventInfoDialog() = default;

void EventInfoDialog::Init(EventInfoPtr newEvent, bool /*won*/) {
  // Made transparent and marked not ready before SetUp starts, so neither the look nor Ready
  // reflects an earlier event.
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
  _eventInfo = std::move(newEvent);
  _ready = false;
  StartCoroutine(SetUp());
}

engine::Routine EventInfoDialog::SetUp() {
  Hide();
  co_await _eventsViewModel->Wait();
  // Read after the wait, so a record set by a later Init in the meantime is the one used. The
  // local copy keeps it alive through the ownership request.
  EventInfoPtr info = _eventInfo;
  auto owns = std::make_shared<bool>(false);
  co_await OwnsEligible(_eventsViewModel->Value(), info, owns);
  // With no record the dialog stays hidden and Ready stays false.
  if (!info) co_return;
  if (_eventEntry) _eventEntry->Init(info);
  if (_eventNextRewardContainer) _eventNextRewardContainer->Init(info);
  if (_eventProgressBar) _eventProgressBar->Init(info);
  if (_eventRules) _eventRules->Init(info, *owns, CanvasGroupInitInfo{_canvasGroup, _canvasGroupFadeInSpeed});
  if (_eventInfoCollectButton) {
    _eventInfoCollectButton->Init(info, *owns);
    // The free-play object is switched only when the collect button exists; EventDetails treats
    // the two independently.
    if (_eventFreeplayButton)
      _eventFreeplayButton->SetActive(EventInfoCollectButton::FreePlayShown(*info, *owns));
  }
  if (_eventProgressLabel) _eventProgressLabel->SetText(EventEntry::ProgressLabel(*info));
  Unhide();
  // The one place Ready becomes true, after the children are filled and the dialog is unhidden.
  _ready = true;
}

void EventInfoDialog::Awake() {
  CanvasDialog::Awake();
  BindJoinButtons(this, {_eventInfoCollectButton ? &_eventInfoCollectButton->gameObject() : nullptr,
                         _eventFreeplayButton.get()});
}

void EventInfoDialog::OnClicked() { OpenJoin(_joinEventDialog, _eventInfo); }

void EventInfoDialog::InfoButtonClicked() { OpenAbout(aboutEventsDialog, _eventInfo); }

// ---- EventDetails ----

EventDetails::EventDetails()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()) {}

EventDetails::~EventDetails() = default;

void EventDetails::Awake() {
  BindJoinButtons(this, {_eventInfoCollectButton ? &_eventInfoCollectButton->gameObject() : nullptr,
                         _eventFreeplayButton.get()});
}

void EventDetails::UpdateUi(EventInfoPtr currentEvent) {
  // Stored before the active check, so the join and about buttons use the newest event even if the
  // panel was inactive when it came.
  _eventInfo = std::move(currentEvent);
  if (!isActiveAndEnabled()) return;
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
  // Stopping the earlier routine keeps a slow wait for the previous event from later writing its
  // data over this one.
  if (_panel.running()) StopCoroutine(_panel);
  _panel = StartCoroutine(Panel(_eventInfo));
}

engine::Routine EventDetails::Panel(EventInfoPtr currentEvent) {
  if (!currentEvent) co_return;
  engine::Ref<Corvane::ResolutionMonitor> monitor =
      Corvane::DynamicRef<>::FindByType<Corvane::ResolutionMonitor>();
  // With no resolution monitor the layout counts as not portrait, so the full background is used.
  const bool portrait =
      monitor && monitor->CurrentOrientation() == Corvane::ResolutionMonitor::Orientation::Portrait;
  if (!portrait) {
    // This wait has no time-out and the rest of the panel comes after it, so outside portrait
    // nothing below is filled until the art arrives.
    co_await currentEvent->FullBackgroundSprite.AwaitAssignment();
    if (_fullBackgroundImage) _fullBackgroundImage->SetSprite(currentEvent->FullBackgroundSprite.Value());
  }
  if (_eventNextRewardContainer) _eventNextRewardContainer->gameObject().SetActive(true);
  if (_imageNextReward) {
    engine::Transform& t = _imageNextReward->transform();
    // Walks from the last child to the first, for 3 children 2, 1, 0, so the remaining indices
    // hold even if a child leaves the list at once.
    for (int32_t i = t.childCount(); i-- > 0;)
      engine::Destroy(engine::Ref<engine::GameObject>(&t.GetChild(i).gameObject()));
    // When no reward is left to earn, the slot stays empty after the clearing above.
    if (const std::optional<ProgressReward> next = EventProgressBar::NextReward(*currentEvent))
      StartCoroutine(Corvane::SkuLoader::InstantiateSkuItemRoutine(
          next->Sku, engine::Ref<engine::Transform>(&t),
          Corvane::SkuSpecification::SkuContext::RunBasedEventNext));
  }
  co_await _eventsViewModel->Wait();
  auto owns = std::make_shared<bool>(false);
  co_await OwnsEligible(_eventsViewModel->Value(), currentEvent, owns);
  if (_eventProgressBar) _eventProgressBar->Init(currentEvent);
  // The rules widget receives the canvas group that UpdateUi made transparent, along with the fade
  // speed.
  if (_eventRules)
    _eventRules->Init(currentEvent, *owns, CanvasGroupInitInfo{_canvasGroup, _canvasGroupFadeInSpeed});
  if (_eventInfoCollectButton) _eventInfoCollectButton->Init(currentEvent, *owns);
  if (_eventFreeplayButton)
    _eventFreeplayButton->SetActive(EventInfoCollectButton::FreePlayShown(*currentEvent, *owns));
  if (_eventProgressLabel) _eventProgressLabel->SetText(EventEntry::ProgressLabel(*currentEvent));
  if (_eventTitle) _eventTitle->SetText(currentEvent->EventName);
}

void EventDetails::OnClicked() { OpenJoin(_joinEventDialog, _eventInfo); }

void EventDetails::InfoButtonClicked() { OpenAbout(aboutEventsDialog, _eventInfo); }

}  // namespace RunBasedEvents

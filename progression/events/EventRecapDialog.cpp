/*
 * Shows event progress in two places: a recap dialog after a match and a widget on the main menu.
 * The dialog is filled directly from the record handed to it. The widget finds its view model and
 * awaits its mode before it reads the active event. It refreshes when enabled and on mode changes,
 * and drops its subscription when destroyed.
 */
#include "progression/events/EventRecapDialog.h"

#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/SceneOverrides.h"
#include "engine/TypeRegistration.h"
#include "matchmaking/MatchmakingClient.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventInfoDialog.h"
#include "progression/events/EventProgressBar.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueDialog.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(RunBasedEvents::EventRecapDialog, Corvane::PostMatchEventRecap);
ENGINE_TYPE(RunBasedEvents::EventsButton, engine::Behaviour);

namespace RunBasedEvents {

// ---- EventRecapDialog ----

std::optional<std::string> EventRecapDialog::WrapUp(const EventInfo& info, bool justWon) {
  // The comparison is inclusive, so the win that reaches the goal still gets its animation: with a
  // goal of 7, 7 wins give "Win" and 8 give nothing. Losses follow the same rule against their own
  // limit.
  if (justWon)
    return info.WinProgress <= info.TotalWinGoal ? std::optional<std::string>("Win") : std::nullopt;
  return info.LossesProgress <= info.TotalLosses ? std::optional<std::string>("Loss") : std::nullopt;
}

void EventRecapDialog::UpdateUI(EventInfoPtr currentEvent) {
  _eventInfo = std::move(currentEvent);
  // A null record replaces the stored one, but the widgets and the last wrap-up keep their earlier
  // values.
  if (!_eventInfo) return;
  const EventInfo& info = *_eventInfo;
  if (_eventRecapTitle)
    _eventRecapTitle->SetText(Harrowfen::Localization::LocalizationSource::GetText(
        info.CompletedEvent ? LocEventCompleted : LocEventProgress));
  if (_eventEntry) _eventEntry->Init(_eventInfo);
  if (_eventProgressBar) _eventProgressBar->Init(_eventInfo);
  if (_finalProgressLabel) _finalProgressLabel->SetActive(info.CompletedEvent);
  if (_eventProgressLabel) _eventProgressLabel->SetText(EventEntry::ProgressLabel(info));
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker =
      Corvane::DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  // Without a matchmaking client the match counts as not won, so the loss limit decides.
  _lastWrapUp = WrapUp(info, matchmaker && matchmaker->LocalPlayerJustWon);
  if (_lastWrapUp && _wrapUpAnimator) _wrapUpAnimator->SetTrigger(*_lastWrapUp);
  StartCoroutine(FadeIn());
}

// ---- EventsButton ----

EventsButton::EventsButton()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()) {}

EventsButton::~EventsButton() = default;

void EventsButton::Start() { StartCoroutine(StartRoutine()); }

engine::Routine EventsButton::StartRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  events->OnModeChanged.Add(this, &EventsButton::UpdateUI);
  // Set only once the handler is added, so OnDestroy does not remove a handler that was never
  // registered.
  _subscribed = true;
  if (!mode->IsFaulted() && mode->Result() && mode->Result()->Type() == ModeType::Event) {
    UpdateUI();
  } else {
    // Nothing in this class activates the object again; once something else does, OnEnable
    // refreshes it.
    gameObject().SetActive(false);
  }
}

void EventsButton::OnEnable() { UpdateUI(); }

void EventsButton::OnDestroy() {
  if (!_subscribed || !_eventsViewModel->HasValue()) return;
  if (engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value())
    events->OnModeChanged.Remove(this, &EventsButton::UpdateUI);
}

void EventsButton::UpdateUI() {
  // A mode change that arrives while the widget is inactive is skipped here; the next OnEnable
  // catches up.
  if (isActiveAndEnabled()) StartCoroutine(Refresh());
}

// Waits for the view model itself and so does not depend on how far StartRoutine has got. Each
// early exit leaves the previous title, art and progress in place.
engine::Routine EventsButton::Refresh() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (mode->IsFaulted()) co_return;
  // The cast gives null for an empty result as well as for a mode of another type.
  const auto* eventMode = dynamic_cast<const RunBasedEvents*>(mode->Result().get());
  if (!eventMode || !eventMode->ActiveEvent) co_return;
  _event = eventMode->ActiveEvent;
  if (_eventTitle) _eventTitle->SetText(_event->EventName);
  // Art loads in its own coroutine, so the progress text below need not wait for the sprite.
  StartCoroutine(Art(_event));
  if (_eventProgress) _eventProgress->SetText(EventEntry::ProgressLabel(*_event));
}

engine::Routine EventsButton::Art(EventInfoPtr info) {
  co_await info->MainMenuSprite.AwaitAssignment();
  if (_eventSprite) _eventSprite->SetSprite(info->MainMenuSprite.Value());
}

void EventsButton::OnClicked() {
  if (Tolvar::SceneOverrides::IsLandscapeMode()) {
    if (_leagueDialog) (void)ShowOnAppStack(*_leagueDialog, true);
    return;
  }
  if (_eventInfoDialog)
    if (engine::Ref<EventInfoDialog> dialog = ShowOnAppStack(*_eventInfoDialog, true))
      dialog->Init(_event, false);
}

}  // namespace RunBasedEvents

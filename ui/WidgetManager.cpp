/*
 * Shows the main menu button that matches the current event mode. Start waits for the events view
 * model and its active event, refreshes once and then subscribes, so later mode changes go through
 * UpdateUi to a new UpdateWidget routine.
 */
#include "ui/WidgetManager.h"

#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"

ENGINE_TYPE(MainMenu::WidgetManager, engine::Behaviour);

namespace MainMenu {

WidgetManager::WidgetManager()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

WidgetManager::~WidgetManager() = default;

void WidgetManager::Start() { StartCoroutine(StartRoutine()); }

engine::Routine WidgetManager::StartRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto active = events->GetActiveEvent();
  // Awaited only for its completion; the result is not read here.
  co_await engine::EnumPtr(active);
  UpdateUi();
  if (events) {
    events->OnModeChanged.Add(this, &WidgetManager::UpdateUi);
    // Set only once the listener is added, so OnDestroy skips the removal if the routine ended
    // early or had not got this far.
    _subscribed = true;
  }
}

void WidgetManager::UpdateUi() { StartCoroutine(UpdateWidget()); }

engine::Routine WidgetManager::UpdateWidget() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto request = events->GetMode();
  co_await engine::EnumPtr(request);
  // Standard is the fallback: a faulted request or an empty result shows the league button and
  // hides the other two.
  RunBasedEvents::ModeType type = RunBasedEvents::ModeType::Standard;
  if (request && !request->IsFaulted() && request->Result()) type = request->Result()->Type();
  if (_leagueButton) _leagueButton->SetActive(type == RunBasedEvents::ModeType::Standard);
  if (_eventButton) _eventButton->SetActive(type == RunBasedEvents::ModeType::Event);
  if (_trainingButton) _trainingButton->SetActive(type == RunBasedEvents::ModeType::Training);
}

void WidgetManager::OnDestroy() {
  if (!_subscribed) return;
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value())
    events->OnModeChanged.Remove(this, &WidgetManager::UpdateUi);
}

}  // namespace MainMenu

/*
 * Keeps the main menu's details panels and its mode button in step with the mode held by the
 * events view model. Both classes wait for that view model in a coroutine begun in Start,
 * subscribe there and unsubscribe in OnDestroy. ModeManager follows changes of the selection,
 * ModeSelectButton changes of the mode. Their handlers are plain functions that start a coroutine,
 * because reading the mode has to be awaited.
 */
#include "progression/events/ModeManager.h"

#include <boost/describe/enum_to_string.hpp>

#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/MetaGameEnums.h"
#include "engine/TypeRegistration.h"
#include "progression/events/EventDetails.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(RunBasedEvents::ModeManager, engine::Behaviour);
ENGINE_TYPE(Corvane::Scripts::UI::MainMenu::ModeSelectButton, engine::Behaviour);

namespace RunBasedEvents {

namespace {

// Null comes back for a null mode, for a mode that is not event play and for event play without an
// active event; callers cannot tell these apart.
EventInfoPtr EventOf(const Mode* mode) {
  const auto* eventMode = dynamic_cast<const RunBasedEvents*>(mode);
  return eventMode ? eventMode->ActiveEvent : nullptr;
}

}  // namespace

ModeManager::ModeManager()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()) {}

ModeManager::~ModeManager() = default;

void ModeManager::Start() { StartCoroutine(StartRoutine()); }

engine::Routine ModeManager::StartRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // Subscribing comes before the result is checked, so a failed first read still leaves the panels
  // following later changes.
  events->OnModeSelectionChanged.Add(this, &ModeManager::UpdateUi);
  _subscribed = true;
  if (mode->IsFaulted() || !mode->Result()) co_return;
  UpdateModeDetailsPanel(mode->Result()->Type());
  if (_eventDetails) _eventDetails->UpdateUi(EventOf(mode->Result().get()));
}

void ModeManager::OnDestroy() {
  // An object destroyed while StartRoutine is still waiting never subscribed and has nothing to
  // remove.
  if (!_subscribed || !_eventsViewModel->HasValue()) return;
  if (engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value())
    events->OnModeSelectionChanged.Remove(this, &ModeManager::UpdateUi);
}

void ModeManager::UpdateUi() { StartCoroutine(UpdateRoutine()); }

engine::Routine ModeManager::UpdateRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  // A selection wins over the mode: picking an event tile shows the event panel even while the
  // mode is still Standard. Without a selection only the panels switch, and _eventDetails keeps
  // what it last showed.
  if (EventInfoPtr selected = events->SelectedEvent()) {
    UpdateModeDetailsPanel(ModeType::Event);
    if (_eventDetails) _eventDetails->UpdateUi(selected);
    co_return;
  }
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (!mode->IsFaulted() && mode->Result()) UpdateModeDetailsPanel(mode->Result()->Type());
}

// All three panels are compared with the same value, so showing one hides the others: Training
// turns Standard and Event off.
void ModeManager::UpdateModeDetailsPanel(ModeType modeType) {
  if (_standardModePanel) _standardModePanel->SetActive(modeType == ModeType::Standard);
  if (_eventModePanel) _eventModePanel->SetActive(modeType == ModeType::Event);
  if (_trainingModePanel) _trainingModePanel->SetActive(modeType == ModeType::Training);
}

}  // namespace RunBasedEvents

namespace Corvane::Scripts::UI::MainMenu {

ModeSelectButton::ModeSelectButton()
    : _eventsViewModel(DynamicRef<>::SearchByType<::RunBasedEvents::RunBasedEventsViewModel>()) {}

ModeSelectButton::~ModeSelectButton() = default;

std::optional<std::string> ModeSelectButton::ModeKey(const ::RunBasedEvents::Mode& mode,
                                                     const std::string& trainingMatch) {
  switch (mode.Type()) {
    case ::RunBasedEvents::ModeType::Event: {
      const ::RunBasedEvents::EventInfoPtr event = ::RunBasedEvents::EventOf(&mode);
      if (!event) return std::nullopt;
      return event->EventName;
    }
    case ::RunBasedEvents::ModeType::Training:
      return trainingMatch;
    case ::RunBasedEvents::ModeType::Standard:
      break;
  }
  // Standard leaves the switch to arrive here, as would a value outside the enum.
  return StandardString;
}

void ModeSelectButton::Start() { StartCoroutine(StartRoutine()); }

engine::Routine ModeSelectButton::StartRoutine() {
  co_await _eventsViewModel->Wait();
  if (engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    events->OnModeChanged.Add(this, &ModeSelectButton::UpdateUi);
    events->OnModeChanged.Add(this, &ModeSelectButton::CheckForTrainingNue);
    _subscribed = true;
  }
  // Both handlers are run once by hand, because a mode set before the subscription raises no
  // further event for this button.
  CheckForTrainingNue();
  UpdateUi();
}

void ModeSelectButton::OnDestroy() {
  if (!_subscribed || !_eventsViewModel->HasValue()) return;
  if (engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    // Both handlers added in StartRoutine have to be removed, or the view model would keep calling
    // a destroyed button.
    events->OnModeChanged.Remove(this, &ModeSelectButton::UpdateUi);
    events->OnModeChanged.Remove(this, &ModeSelectButton::CheckForTrainingNue);
  }
}

void ModeSelectButton::UpdateUi() { StartCoroutine(UpdateRoutine()); }

engine::Routine ModeSelectButton::UpdateRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // When the mode cannot be read, the button keeps its current text.
  if (mode->IsFaulted() || !mode->Result()) co_return;
  engine::Ref<Corvane::MetaNue> nue = Corvane::MetaNue::Current();
  // Without a MetaNue the first training match is assumed. The name is worked out for every mode,
  // but ModeKey uses it only for Training: a next match of TUTORIAL2 gives the key "TUTORIAL2".
  const SharedConstants::MatchType next =
      nue ? nue->NextTrainingMatch() : SharedConstants::MatchType::TUTORIAL1;
  const char* training = boost::describe::enum_to_string(next, "TUTORIAL1");
  const std::optional<std::string> key = ModeKey(*mode->Result(), training);
  if (key && _modeSelected)
    _modeSelected->SetText(Harrowfen::Localization::LocalizationSource::GetText(*key));
}

// Nothing is started while the player is on the tutorial island or has completed it. Otherwise the
// earlier routine is stopped first, so repeated mode changes leave at most one waiting to start
// the island.
void ModeSelectButton::CheckForTrainingNue() {
  engine::Ref<Corvane::MetaNue> nue = Corvane::MetaNue::Current();
  if (!nue || nue->IsCurrentlyInTutorialIsland() || nue->HasCompletedTutorialIsland()) return;
  _trainingNueRoutine.Stop();
  _trainingNueRoutine = StartCoroutine(TrainingNueRoutine());
}

engine::Routine ModeSelectButton::TrainingNueRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // This also cancels a pending start: a change from Training to Standard stops the waiting
  // routine, and its replacement ends here.
  if (mode->IsFaulted() || !mode->Result() || mode->Result()->Type() != ::RunBasedEvents::ModeType::Training)
    co_return;
  for (;;) {
    // Fetched anew on each pass, since the object may go away between frames; the wait then ends
    // without starting anything.
    engine::Ref<Corvane::MetaNue> nue = Corvane::MetaNue::Current();
    if (!nue) co_return;
    if (nue->Context() == SharedConstants::MenuContext::Main || nue->HasCompletedNue()) break;
    co_await engine::NextFrame{};
  }
  // There is no await between the null check in the loop's last pass and this read, so the pointer
  // is used without a second check.
  engine::Ref<Corvane::MetaNue> nue = Corvane::MetaNue::Current();
  co_await nue->GuardedIslandStart(TutorialIslandStartedTag);
}

}  // namespace Corvane::Scripts::UI::MainMenu

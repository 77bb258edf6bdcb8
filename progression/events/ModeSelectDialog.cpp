/*
 * Builds and runs the mode selection dialog on top of the events view model. Start creates the two
 * fixed items, then waits for the view model before it draws the list and subscribes to its
 * events. A list update fetches the events, rebuilds the tiles, sets the borders and then starts
 * the recaps, which end by asking for another list update. The flag _shouldUpdate and the two
 * routine handles, shared by these routines, keep that cycle from running on without a new
 * request. A click only asks the view model for a change; the borders follow from its selection
 * event.
 */
#include "progression/events/ModeSelectDialog.h"

#include "app/ResolutionMonitor.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/Instantiate.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueDialog.h"
#include "tutorial/TutorialTrainingButton.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(RunBasedEvents::ModeSelectMenuItem, engine::Behaviour);
ENGINE_TYPE(RunBasedEvents::ModeSelectDialog, CanvasDialog);
ENGINE_TYPE(RunBasedEvents::ChangeDialogButton, engine::Behaviour);

namespace RunBasedEvents {

// ---- ModeSelectMenuItem ----

void ModeSelectMenuItem::SetBorderActive(bool active) {
  if (_eventBorder) _eventBorder->SetActive(active);
}

// Adds to the button's click actions instead of replacing them, so calling this twice makes both
// actions run on one click. An empty action is skipped, because calling an empty std::function
// throws.
void ModeSelectMenuItem::SetEventButton(std::function<void()> action) {
  if (_button && action) _button->onClick.AddListener(std::move(action));
}

// The click actions registered by the dialog capture the dialog's this pointer, so they are
// dropped together with the item.
void ModeSelectMenuItem::OnDestroy() {
  if (_button) _button->onClick.RemoveAllListeners();
}

// ---- ModeSelectDialog ----

ModeSelectDialog::ModeSelectDialog()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()) {}

ModeSelectDialog::~ModeSelectDialog() = default;

// Pure function of its arguments, with one flag in Entries per id and in the same order. For ids
// {"a", "b"} and selected "b" it gives Entries {false, true} and neither fixed item. With no
// selection and Training mode it gives {false, false} and Training. A selected event missing from
// the ids counts as no match, so the mode decides; a mode other than Standard or Training then
// leaves every border off.
ModeBorders ModeSelectDialog::Borders(const std::vector<std::string>& entryIds, const EventInfo* selected,
                                      ModeType mode) {
  ModeBorders borders;
  bool matched = false;
  for (const std::string& id : entryIds) {
    const bool match = selected && id == selected->EventID;
    borders.Entries.push_back(match);
    matched = matched || match;
  }
  if (!matched) {
    borders.Standard = mode == ModeType::Standard;
    borders.Training = mode == ModeType::Training;
  }
  return borders;
}

void ModeSelectDialog::Show() const {
  // The test is for a substring, so any active scene whose name contains BattleScene blocks the
  // dialog.
  if (engine::SceneManager::GetActiveScene().name().find("BattleScene") != std::string::npos) return;
  engine::Ref<Corvane::ResolutionMonitor> monitor =
      Corvane::DynamicRef<>::FindByType<Corvane::ResolutionMonitor>();
  // Without a resolution monitor the orientation counts as landscape.
  const bool portrait =
      monitor && monitor->CurrentOrientation() == Corvane::ResolutionMonitor::Orientation::Portrait;
  if (portrait) {
    if (_portraitPrefab) (void)ShowOnAppStack(*_portraitPrefab, true);
  } else if (_landscapePrefab) {
    (void)ShowOnAppStack(*_landscapePrefab, true);
  }
}

// The fixed items are made once here and are not part of _myEventEntries, so later list updates
// replace the event tiles and leave these two alone.
void ModeSelectDialog::Start() {
  ClearList();
  engine::Transform* parent = _content ? &_content->transform() : nullptr;
  if (_trainingModeMenuItemPrefab) {
    _trainingModeMenuItem = engine::Instantiate(*_trainingModeMenuItemPrefab, parent);
    if (_trainingModeMenuItem) _trainingModeMenuItem->SetEventButton([this] { TutorialSelected(); });
  }
  if (_standardModeMenuItemPrefab) {
    _standardModeMenuItem = engine::Instantiate(*_standardModeMenuItemPrefab, parent);
    if (_standardModeMenuItem) _standardModeMenuItem->SetEventButton([this] { StandardSelected(); });
  }
  StartCoroutine(StartRoutine());
}

// Draws once from the current state before subscribing, so the dialog does not depend on an event
// to fill itself. If the view model is absent after the wait, the dialog keeps just its fixed
// items.
engine::Routine ModeSelectDialog::StartRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  UpdateEventsConfig();
  UpdateUI();
  events->OnEventsUpdated.Add(this, &ModeSelectDialog::UpdateUI);
  events->OnEventsConfigChanged.Add(this, &ModeSelectDialog::UpdateEventsConfig);
  events->OnModeSelectionChanged.Add(this, &ModeSelectDialog::ModeSelected);
  // Tells OnDestroy that there are handlers to remove; the dialog can be closed while the wait
  // above is still going on.
  _subscribed = true;
}

void ModeSelectDialog::OnDestroy() {
  if (_eventsViewModel->HasValue())
    if (engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
      if (_subscribed) {
        events->OnEventsUpdated.Remove(this, &ModeSelectDialog::UpdateUI);
        events->OnEventsConfigChanged.Remove(this, &ModeSelectDialog::UpdateEventsConfig);
        events->OnModeSelectionChanged.Remove(this, &ModeSelectDialog::ModeSelected);
      }
      // Sent even if the dialog never subscribed. The handlers are removed first, so mode changes
      // that follow from the dismissal do not reach a dialog that is going away.
      events->OnEventsModeDialogDismiss();
    }
  Corvane::Scripts::UI::MainMenu::TutorialTrainingButton::TrainingClicked.RemoveAll(this);
  CanvasDialog::OnDestroy();
}

void ModeSelectDialog::UpdateEventsConfig() { StartCoroutine(ConfigRoutine()); }

// Only fills in the text; whether its container is visible is decided by ListUpdate. On a fault or
// an empty configuration the text stays as it was.
engine::Routine ModeSelectDialog::ConfigRoutine() {
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto config = events->GetEventsConfig();
  co_await engine::EnumPtr(config);
  if (config->IsFaulted() || !config->Result() || !_levelRestrictionText) co_return;
  _levelRestrictionText->SetText(
      Corvane::Format(Harrowfen::Localization::LocalizationSource::GetText(LocReachLevelToUnlock),
                      config->Result()->FeatureUnlockLevel));
}

// Sets the flag before anything else, so a request is not lost when a recap is running: the update
// that Recap starts at its end finds it set. An update already under way is stopped, because its
// list may be out of date.
void ModeSelectDialog::UpdateUI() {
  _shouldUpdate = true;
  if (_updateUiCoroutine.running()) StopCoroutine(_updateUiCoroutine);
  if (!_recapRoutine.running()) StartListUpdate();
}

void ModeSelectDialog::StartListUpdate() { _updateUiCoroutine = StartCoroutine(ListUpdate()); }

void ModeSelectDialog::ClearList() {
  if (_levelRestrictionContainer) _levelRestrictionContainer->SetActive(false);
  for (const engine::Ref<EventEntry>& entry : _myEventEntries)
    if (entry) engine::Destroy(engine::Ref<engine::GameObject>(&entry->gameObject()));
  _myEventEntries.clear();
}

engine::Routine ModeSelectDialog::ListUpdate() {
  // Recap starts an update whenever it finishes. Without this check, update and recap would start
  // each other without end; with it, the chain stops unless UpdateUI was called in the meantime.
  if (!_shouldUpdate) co_return;
  _shouldUpdate = false;
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto all = events->GetAllEvents();
  co_await engine::EnumPtr(all);
  // Cleared only once the answer is in, so the old tiles stay visible while the request runs. This
  // also hides the level restriction, which is shown again below if it still applies.
  ClearList();
  const std::optional<Corvane::RequestFault> fault =
      all->IsFaulted() ? Corvane::MetaViewModel::FaultOf(all) : std::nullopt;
  // Just this fault code shows the level restriction. After any other fault the list is empty and
  // the restriction stays hidden.
  if (fault && fault->Code() == Corvane::ApiErrorCode::EVENTS_FEATURE_NOT_UNLOCKED) {
    if (_levelRestrictionContainer) _levelRestrictionContainer->SetActive(true);
  } else if (!all->IsFaulted() && all->Result()) {
    auto unseen = events->GetUnseenEvents();
    co_await engine::EnumPtr(unseen);
    const std::vector<std::string> unseenIds =
        unseen->IsFaulted() ? std::vector<std::string>{} : unseen->Result();
    // A copy: the list may be refreshed while tiles are made.
    const std::vector<EventInfoPtr> list = all->Result()->Events;
    for (const EventInfoPtr& info : list) {
      if (!_eventEntryPrefab) break;
      engine::Ref<EventEntry> entry =
          engine::Instantiate(*_eventEntryPrefab, _content ? &_content->transform() : nullptr);
      if (!entry) continue;
      entry->Init(info);
      entry->ToggleIsNewBadge(info && std::ranges::find(unseenIds, info->EventID) != unseenIds.end());
      _myEventEntries.push_back(entry);
    }
    // Comes after the badges are set: marking the events seen before asking for the unseen ones
    // would leave no badge to show.
    events->SetCurrentEventsSeen();
  }
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // A failed or empty mode answer falls back to Standard, so the dialog still shows a selection.
  const ModeType type = !mode->IsFaulted() && mode->Result() ? mode->Result()->Type() : ModeType::Standard;
  UpdateBorders(events->SelectedEvent(), type);
  if (!_recapRoutine.running()) _recapRoutine = StartCoroutine(Recap());
  _updateUiCoroutine = {};
}

// Ids are collected for every tile, with an empty one for a tile that is gone or has no event, so
// that borders.Entries[i] belongs to _myEventEntries[i].
void ModeSelectDialog::UpdateBorders(const EventInfoPtr& eventInfo, ModeType mode) {
  std::vector<std::string> ids;
  for (const engine::Ref<EventEntry>& entry : _myEventEntries)
    ids.push_back(entry && entry->GetEventInfo() ? entry->GetEventInfo()->EventID : std::string());
  const ModeBorders borders = Borders(ids, eventInfo.get(), mode);
  for (std::size_t i = 0; i < _myEventEntries.size(); ++i)
    if (_myEventEntries[i]) _myEventEntries[i]->SetEventBorder(borders.Entries[i]);
  if (_standardModeMenuItem) _standardModeMenuItem->SetBorderActive(borders.Standard);
  if (_trainingModeMenuItem) _trainingModeMenuItem->SetBorderActive(borders.Training);
}

void ModeSelectDialog::ModeSelected() { StartCoroutine(SelectedRoutine()); }

// Moves the borders without rebuilding the tiles. Unlike ListUpdate it does not fall back to
// Standard: if the mode cannot be read, the borders stay as they are.
engine::Routine ModeSelectDialog::SelectedRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (!mode->IsFaulted() && mode->Result()) UpdateBorders(events->SelectedEvent(), mode->Result()->Type());
}

void ModeSelectDialog::StandardSelected() { StartCoroutine(SelectRoutine(ModeType::Standard)); }

void ModeSelectDialog::TutorialSelected() { StartCoroutine(SelectRoutine(ModeType::Training)); }

// Lets a running list update finish before changing the mode. The outcome of the request is not
// used here, since the borders are redrawn through OnModeSelectionChanged.
engine::Routine ModeSelectDialog::SelectRoutine(ModeType mode) {
  while (_updateUiCoroutine.running()) co_await engine::NextFrame{};
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto set = mode == ModeType::Training ? events->SetTrainingMode() : events->SetStandardMode();
  co_await engine::EnumPtr(set);
}

engine::Routine ModeSelectDialog::Recap() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto completed = events->GetAllCompletedEvents();
  co_await engine::EnumPtr(completed);
  engine::Ref<ListOfEvents> list = events->ListOfEvents();
  // The view model's own list: each recapped run leaves it.
  while (list && !completed->IsFaulted() && completed->Result() && !list->CompletedEvents.empty() &&
         _eventRecapDialog) {
    // Works from the back: with runs {A, B}, B is shown, marked and removed, then A, and the empty
    // list ends the loop.
    EventInfoPtr info = list->CompletedEvents.back();
    engine::Ref<EventRecapDialog> recap = ShowOnAppStack(*_eventRecapDialog, true);
    if (recap) recap->Init(info);
    if (info) {
      auto seen = events->MarkEndCelebrationSeen(info->PlayerEnrollmentId);
      co_await engine::EnumPtr(seen);
    }
    while (recap && recap->IsOpen()) co_await engine::NextFrame{};
    // The list can change while the recap is open. Removing the last run without this comparison
    // could drop one that was never shown.
    if (!list->CompletedEvents.empty() && list->CompletedEvents.back() == info)
      list->CompletedEvents.pop_back();
  }
  // The handle is cleared first, so that the update started next no longer sees this recap as
  // running.
  _recapRoutine = {};
  StartListUpdate();
}

// ---- ChangeDialogButton ----

void ChangeDialogButton::OnClicked() {
  // Opens whatever dialog the prefab holds, without the scene and orientation checks made by
  // ModeSelectDialog::Show.
  if (_modeSelectDialogPrefab) (void)ShowOnAppStack(*_modeSelectDialogPrefab, true);
}

}  // namespace RunBasedEvents

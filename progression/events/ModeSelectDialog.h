#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/Mode.h"
#include "ui/CanvasDialog.h"

namespace Corvane {
class LeagueDialog;
template <class T>
class DynamicRef;
}  // namespace Corvane

namespace RunBasedEvents {

class EventEntry;
class EventRecapDialog;
class RunBasedEventsViewModel;

// One fixed item of the mode dialog (Standard, Training): a border shown
// while it is the selection, and its button, whose click actions all go
// with the item.
class ModeSelectMenuItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _eventBorder;
  engine::Ref<engine::Button> _button;

  void SetBorderActive(bool active);
  void SetEventButton(std::function<void()> action);
  bool BorderActive() const { return _eventBorder && _eventBorder->activeSelf(); }

 protected:
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(ModeSelectMenuItem, (engine::Behaviour), (), (), (_eventBorder, _button))
};

// Which items of the mode dialog show their border: the event tile of the
// selected event; with none, the Standard or the Training item by mode.
struct ModeBorders {
  std::vector<bool> Entries;
  bool Standard = false;
  bool Training = false;
};

// The mode selection: Training, Standard and one tile per open event (in
// list order, "new" badges on the events not seen yet), the selection's
// border, the player level that unlocks events while they are locked, and,
// one after another, the recaps of runs that ended (the later-listed
// first, each marked seen before the next). At most one list update and one
// recap run at a time; an update asked during a recap runs after it. Main
// thread only.
class ModeSelectDialog : public CanvasDialog {
 public:
  static constexpr const char* LocReachLevelToUnlock = "reachLevelToUnlock";

  engine::Ref<ModeSelectDialog> _portraitPrefab;
  engine::Ref<Corvane::LeagueDialog> _landscapePrefab;
  engine::Ref<EventEntry> _eventEntryPrefab;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<ModeSelectMenuItem> _standardModeMenuItemPrefab, _trainingModeMenuItemPrefab;
  engine::Ref<engine::GameObject> _levelRestrictionContainer;
  engine::Ref<engine::TextGraphic> _levelRestrictionText;
  engine::Ref<EventRecapDialog> _eventRecapDialog;

  ModeSelectDialog();
  ~ModeSelectDialog() override;

  static ModeBorders Borders(const std::vector<std::string>& entryIds, const EventInfo* selected,
                             ModeType mode);

  // On the template: nothing in a battle scene; the portrait dialog in
  // portrait, else the landscape league screen.
  void Show() const;
  void StandardSelected();
  void TutorialSelected();
  void UpdateUI();
  void ModeSelected();
  void UpdateEventsConfig();

  const std::vector<engine::Ref<EventEntry>>& Entries() const { return _myEventEntries; }
  engine::Ref<ModeSelectMenuItem> StandardItem() const { return _standardModeMenuItem; }
  engine::Ref<ModeSelectMenuItem> TrainingItem() const { return _trainingModeMenuItem; }
  bool Busy() const { return _updateUiCoroutine.running() || _recapRoutine.running(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine ConfigRoutine();
  engine::Routine ListUpdate();
  engine::Routine SelectedRoutine();
  engine::Routine SelectRoutine(ModeType mode);
  engine::Routine Recap();
  void ClearList();
  void UpdateBorders(const EventInfoPtr& eventInfo, ModeType mode);
  void StartListUpdate();

  bool _shouldUpdate = false;
  bool _subscribed = false;
  engine::RoutineHandle _updateUiCoroutine, _recapRoutine;
  std::vector<engine::Ref<EventEntry>> _myEventEntries;
  engine::Ref<ModeSelectMenuItem> _standardModeMenuItem, _trainingModeMenuItem;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(ModeSelectDialog, (CanvasDialog), (), (),
                       (_portraitPrefab, _landscapePrefab, _eventEntryPrefab, _content,
                        _standardModeMenuItemPrefab, _trainingModeMenuItemPrefab, _levelRestrictionContainer,
                        _levelRestrictionText, _eventRecapDialog))
};

// The button that opens the mode dialog.
class ChangeDialogButton : public engine::Behaviour {
 public:
  engine::Ref<Tolvar::DialogStack::Dialog> _modeSelectDialogPrefab;

  void OnClicked();

  BOOST_DESCRIBE_CLASS(ChangeDialogButton, (engine::Behaviour), (), (), (_modeSelectDialogPrefab))
};

}  // namespace RunBasedEvents

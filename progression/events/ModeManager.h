#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include "engine/ui/TextGraphic.h"
#include "progression/events/Mode.h"

namespace Corvane {
template <class T>
class DynamicRef;
}

namespace RunBasedEvents {

class EventDetails;
class RunBasedEventsViewModel;

// The mode details area: exactly one of the Standard, Event and Training
// panels, by the selection or else the mode; the event panel shows the
// selected (or active) event. Main thread only.
class ModeManager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _standardModePanel, _eventModePanel, _trainingModePanel;
  engine::Ref<EventDetails> _eventDetails;

  ModeManager();
  ~ModeManager() override;

  void UpdateUi();
  void UpdateModeDetailsPanel(ModeType modeType);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine UpdateRoutine();
  engine::Routine TrainingNueRoutine();

  engine::RoutineHandle _trainingNueRoutine;
  bool _subscribed = false;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(ModeManager, (engine::Behaviour), (), (),
                       (_standardModePanel, _eventModePanel, _trainingModePanel, _eventDetails))
};

}  // namespace RunBasedEvents

namespace Corvane::Scripts::UI::MainMenu {

// The main menu's mode button: the localised name of the mode (the event's
// name, the next training match, or Standard), following mode changes.
class ModeSelectButton : public engine::Behaviour {
 public:
  static constexpr const char* StandardString = "eventStandard";

  engine::Ref<engine::TextGraphic> _modeSelected;
  static constexpr const char* TutorialIslandStartedTag = "TutorialIslandStarted";

  ModeSelectButton();
  ~ModeSelectButton() override;

  // The text key a mode shows; none for an event mode without an event
  // (the text stays). trainingMatch: the next training match's name.
  static std::optional<std::string> ModeKey(const ::RunBasedEvents::Mode& mode,
                                            const std::string& trainingMatch);

  void UpdateUi();
  // Choosing training before the tutorial island starts that island once the
  // player is back on the main menu (or the tutorial is through).
  void CheckForTrainingNue();
  bool TrainingStartPending() const { return _trainingNueRoutine.running(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine UpdateRoutine();
  engine::Routine TrainingNueRoutine();

  engine::RoutineHandle _trainingNueRoutine;
  bool _subscribed = false;
  std::shared_ptr<Corvane::DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(ModeSelectButton, (engine::Behaviour), (), (), (_modeSelected))
};

}  // namespace Corvane::Scripts::UI::MainMenu

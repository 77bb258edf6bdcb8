#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}
namespace Corvane {
template <class T>
class DynamicRef;
}  // namespace Corvane

namespace MainMenu {

// Switches the main menu's league, event and training buttons by the
// current play mode: exactly the button of the mode is on. A failed or empty
// play-mode answer counts as the standard mode. Main thread only.
class WidgetManager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _eventButton, _leagueButton, _trainingButton;

  WidgetManager();
  ~WidgetManager() override;

  void UpdateUi();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine UpdateWidget();

  std::shared_ptr<Corvane::DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(WidgetManager, (engine::Behaviour), (), (_eventButton, _leagueButton, _trainingButton),
                       ())
};

}  // namespace MainMenu

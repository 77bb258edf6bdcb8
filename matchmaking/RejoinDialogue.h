#pragma once

#include <functional>
#include <memory>

#include <boost/describe/class.hpp>

#include "common/Intent.h"
#include "engine/routine/Routine.h"
#include "matchmaking/ActiveGameResponse.h"
#include "matchmaking/ExtraEventData.h"
#include "ui/DialogStack.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine
namespace RunBasedEvents {
class RunBasedEventsViewModel;
struct EventInfo;
}  // namespace RunBasedEvents

namespace Corvane {

template <class T>
class DynamicRef;

// The offer, after login, to rejoin a match still running: Rejoin loads the
// battle scene with the match's record ("ConnectionInfo") and the active
// event's data; Quit runs the quit action (the decline) to its end, then
// loads the hub with the same extras. The event data stays empty (event
// type None) while the player has no active event or its request has not
// ended. The first press of either choice is the answer; later presses of
// both do nothing. Main thread only.
class RejoinDialogue : public Tolvar::DialogStack::Dialog {
 public:
  static constexpr const char* BattleScene = "BattleScene";
  static constexpr const char* HubScene = "HUD";
  static constexpr const char* ConnectionInfoExtra = "ConnectionInfo";
  static constexpr const char* ExtraEventDataExtra = "ExtraEventData";

  engine::Ref<engine::Canvas> _canvas;
  // The two choices, wired to Rejoin and Quit.
  engine::Ref<engine::Button> _rejoinButton, _quitButton;
  ::Corvane::ActiveGameResponse ActiveGameResponse;
  // Run to its end before quitting; none: quit at once.
  std::function<engine::Routine()> QuitAction;

  RejoinDialogue();
  ~RejoinDialogue() override;

  // On the template: a copy on the application's dialog stack with the
  // blurred background; none without a stack.
  engine::Ref<RejoinDialogue> Show() const;
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;
  void Rejoin();
  void Quit();
  const ExtraEventData& EventData() const { return _extraEventData; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ReadActiveEvent();
  engine::Routine QuitRoutine();
  std::shared_ptr<Tolvar::Intent::ExtrasMap> Extras() const;

  std::shared_ptr<RunBasedEvents::EventInfo> _eventInfo;
  ExtraEventData _extraEventData;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  // Set by the first press of either choice.
  bool _answered = false;

  BOOST_DESCRIBE_CLASS(RejoinDialogue, (Tolvar::DialogStack::Dialog), (), (),
                       (_canvas, _rejoinButton, _quitButton))
};

}  // namespace Corvane

/*
 * Gathers the active event in the background while the dialog waits for a press, then changes
 * scene with extras built at that moment. Start launches ReadActiveEvent, which fills
 * _extraEventData as its last step; a press before then hands on the empty data. Rejoin and Quit
 * share _answered, so one of them acts, once. ActiveGameResponse has to be set before the press,
 * since Extras reads it then.
 */
#include "matchmaking/RejoinDialogue.h"

#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/Camera.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventInfo.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::RejoinDialogue, Tolvar::DialogStack::Dialog);

namespace Corvane {

RejoinDialogue::RejoinDialogue()
    : _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

RejoinDialogue::~RejoinDialogue() = default;

engine::Ref<RejoinDialogue> RejoinDialogue::Show() const { return ShowOnAppStack(*this, true); }

void RejoinDialogue::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Dialog::SetDialogCamera(camera);
  if (_canvas) _canvas->SetWorldCamera(camera);
}

void RejoinDialogue::Awake() {
  if (_rejoinButton) _rejoinButton->onClick.AddListener(this, &RejoinDialogue::Rejoin);
  if (_quitButton) _quitButton->onClick.AddListener(this, &RejoinDialogue::Quit);
}

void RejoinDialogue::Start() { StartCoroutine(ReadActiveEvent()); }

engine::Routine RejoinDialogue::ReadActiveEvent() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  // The view model can still be null after the wait; the event data then keeps its defaults and
  // both buttons go on working.
  if (!events) co_return;
  auto active = events->GetActiveEvent();
  co_await engine::EnumPtr(active);
  // A failed request and a player without an active event end alike, with the event data
  // untouched.
  if (!MetaViewModel::Succeeded(active) || !active->Result()) co_return;
  _eventInfo = active->Result();
  _extraEventData.EventId = _eventInfo->EventID;
  _extraEventData.EventType = _eventInfo->EventType;
}

std::shared_ptr<Tolvar::Intent::ExtrasMap> RejoinDialogue::Extras() const {
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put(ConnectionInfoExtra, ActiveGameResponse);
  extras->Put(ExtraEventDataExtra, _extraEventData);
  return extras;
}

void RejoinDialogue::Rejoin() {
  // One answer per offer: a second finger, or a press of the other choice
  // while the first runs, starts no second scene change.
  if (_answered) return;
  _answered = true;
  // Without an application no scene is started, but the dialog is still dismissed.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(BattleScene, Extras()), true);
  Dismiss();
}

void RejoinDialogue::Quit() {
  if (_answered) return;
  // Set before the coroutine starts, because the quit action may take many frames in which further
  // presses can arrive.
  _answered = true;
  StartCoroutine(QuitRoutine());
}

engine::Routine RejoinDialogue::QuitRoutine() {
  if (QuitAction) {
    engine::Routine quit = QuitAction();
    co_await quit;
  }
  // Extras is built after the quit action has ended, so an event that arrived meanwhile is
  // included.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(HubScene, Extras()), false);
  // Dismissing comes last because this coroutine runs on the dialog itself and still has the hub
  // to load.
  Dismiss();
}

}  // namespace Corvane

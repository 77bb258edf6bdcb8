/*
 * Shows or hides the badge object according to whether the events view model lists unseen events.
 * Start subscribes to the event raised when the events screen is seen; that event and OnEnable
 * both lead to Refresh, whose coroutine waits for the view model and the list before it changes
 * the badge. OnDestroy undoes the subscription.
 */
#include "tutorial/TutorialBadge.h"

#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "progression/events/RunBasedEventsViewModel.h"

ENGINE_TYPE(Corvane::TutorialBadge, engine::Behaviour);

namespace Corvane {

TutorialBadge::TutorialBadge()
    : _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

TutorialBadge::~TutorialBadge() = default;

void TutorialBadge::Start() { StartCoroutine(Subscribe()); }

engine::Routine TutorialBadge::Subscribe() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _eventsViewModel->Wait();
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    events->OnEventsScreenSeen.Add(this, &TutorialBadge::Refresh);
    _subscribed = true;
  }
}

void TutorialBadge::OnEnable() { Refresh(); }

void TutorialBadge::Refresh() {
  if (_badge && isActiveAndEnabled()) StartCoroutine(RefreshRoutine());
}

engine::Routine TutorialBadge::RefreshRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto unseen = events->GetUnseenEvents();
  co_await engine::EnumPtr(unseen);
  // The fault is tested first, so that Result() is read only from a list that arrived; a failed
  // request hides the badge just as an empty list does.
  const bool show = !unseen->IsFaulted() && !unseen->Result().empty();
  if (_badge) _badge->SetActive(show);
}

void TutorialBadge::OnDestroy() {
  if (!_subscribed || !_eventsViewModel->HasValue()) return;
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value())
    events->OnEventsScreenSeen.Remove(this, &TutorialBadge::Refresh);
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::TutorialBadge);

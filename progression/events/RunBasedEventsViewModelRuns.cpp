/*
 * Sends the player's event actions to the server and brings the local state in line with the
 * reply. Each routine awaits its service call and throws a RequestFault if the call itself failed.
 * A reply without Success makes Enroll and Retire throw an EventsRequestException with the
 * server's code, while the others end without a result. After a success, local changes come first,
 * then InvalidateEvents, and the result last, so a caller that reacts to it asks for the events
 * after the invalidation.
 */
#include "progression/events/RunBasedEventsViewModel.h"

#include "progression/events/RunBasedEventsService.h"
#include "progression/events/RunBasedEventsViewModelInternal.h"

namespace RunBasedEvents {

using Corvane::ApiErrorCode;
using Corvane::ApiErrorCodeText;
using Corvane::Net::EnrollmentResponse;
using Corvane::Net::EventClientView;
using ListRef = engine::Ref<ListOfEvents>;
using ViewModelDetail::ErrorCodeOf;

// ---- runs on the server ----

Corvane::MetaViewModel::RequestPtr<EnrollmentResponse> RunBasedEventsViewModel::EnrollInEvent(
    std::string eventId) {
  return StartRequest<EnrollmentResponse>(
      [this, id = std::move(eventId)](Request<EnrollmentResponse>::Setter r) {
        // Enroll takes the id by value, so its frame holds a copy that doesn't depend on the
        // lambda's lifetime.
        return Enroll(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::Enroll(std::string eventId,
                                                Request<EnrollmentResponse>::Setter result) {
  auto call = RunBasedEventsService().EnrollInEvent(eventId);
  co_await call->Call();
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  if (!call->Response.Success) {
    // A refusal that carries no error object is reported with the code SENTINEL.
    const ApiErrorCode code = ErrorCodeOf(call->Response);
    throw EventsRequestException("Failed to set an event as Enroll: " + ApiErrorCodeText(code), code);
  }
  // The list is read after the call has returned, since it may have been replaced during the wait.
  ListRef list = ListOfEvents();
  EventInfoPtr record;
  if (list) {
    for (const EventInfoPtr& r : list->Events)
      if (r->EventID == eventId) record = r;
  }
  // The server has enrolled the player already; the list is out of date.
  if (!record) throw Corvane::RequestFault::NoData("The event " + eventId + " is not in the list of events");
  // Has to precede SetActiveEvent, which passes over records that aren't joined; without it the
  // new enrolment would not become active in the list held here.
  record->JoinedEvent = true;
  co_await SetActiveEvent(eventId);
  InvalidateEvents();
  result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<boost::json::value>>
RunBasedEventsViewModel::RetireFromEvent(std::string enrollmentId) {
  return StartRequest<std::optional<boost::json::value>>(
      [this, id = std::move(enrollmentId)](Request<std::optional<boost::json::value>>::Setter r) {
        return Retire(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::Retire(std::string enrollmentId,
                                                Request<std::optional<boost::json::value>>::Setter result) {
  auto call = RunBasedEventsService().RetireFromEvent(enrollmentId);
  co_await call->Call();
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  if (!call->Response.Success) {
    const ApiErrorCode code = ErrorCodeOf(call->Response);
    throw EventsRequestException("Failed to retire from an event: " + ApiErrorCodeText(code), code);
  }
  // Awaited before the list is invalidated, so the retired event is no longer the active one when
  // events are asked for again. It takes effect because SetActiveEventId had set the selection
  // type to Event; with Standard already selected it changes nothing.
  co_await engine::EnumPtr(SetStandardMode());
  InvalidateEvents();
  // A JSON null payload leaves the request without a result, although the retirement went through.
  if (!call->Response.Payload.is_null()) result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<EnrollmentResponse>>
RunBasedEventsViewModel::SelectEventWayriderOption(Corvane::Net::SelectWayriderOptionRequest request) {
  return StartRequest<std::optional<EnrollmentResponse>>(
      [this, request = std::move(request)](Request<std::optional<EnrollmentResponse>>::Setter r) {
        return SelectOption(request, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::SelectOption(
    Corvane::Net::SelectWayriderOptionRequest request,
    Request<std::optional<EnrollmentResponse>>::Setter result) {
  auto call = RunBasedEventsService().SelectEventWayriderOption(request);
  co_await call->Call();
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  // A refused choice changes nothing locally: the events are not invalidated and no exception is
  // raised.
  if (!call->Response.Success) co_return;
  InvalidateEvents();
  result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<boost::json::value>>
RunBasedEventsViewModel::MarkEndCelebrationSeen(std::string enrollmentId) {
  return StartRequest<std::optional<boost::json::value>>(
      [this, id = std::move(enrollmentId)](Request<std::optional<boost::json::value>>::Setter r) {
        return MarkSeen(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::MarkSeen(std::string enrollmentId,
                                                  Request<std::optional<boost::json::value>>::Setter result) {
  auto call = RunBasedEventsService().MarkEndCelebrationSeen(enrollmentId);
  co_await call->Call();
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  if (!call->Response.Success) co_return;
  InvalidateEvents();
  // The payload is passed on without the null check that Retire makes.
  result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<EventClientView>> RunBasedEventsViewModel::UpdateEvent(
    std::string eventId) {
  return StartRequest<std::optional<EventClientView>>(
      [this, id = std::move(eventId)](Request<std::optional<EventClientView>>::Setter r) {
        return Update(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::Update(std::string eventId,
                                                Request<std::optional<EventClientView>>::Setter result) {
  auto call = RunBasedEventsService().GetEvent(eventId);
  co_await call->Call();
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  if (!call->Response.Success) co_return;
  // The loader is needed only once there is data to hand over, so a refused reply ends quietly
  // above even when there is none.
  if (!_runBasedEventsLoader) throw Corvane::RequestFault::Other("The events view model has no loader");
  // The loader gets the new view before InvalidateEvents runs, so a list built afterwards can
  // start from the updated event.
  _runBasedEventsLoader->UpdateEvent(call->Response.Payload, _activeEventID);
  InvalidateEvents();
  result(call->Response.Payload);
}

}  // namespace RunBasedEvents

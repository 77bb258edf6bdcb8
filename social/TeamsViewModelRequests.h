/*
 * Turns a service call into a request: TeamCall packs the call and its handlers into a producer,
 * StartRequest takes that producer, and RunRequest performs the call. An accepted payload goes to
 * the "then" step, which must deliver the result itself. The two SendRequestAndShowErrors
 * overloads differ in that step: one wraps a plain callback, the other calls a member coroutine.
 */
#pragma once

// The request plumbing of TeamsViewModel, shared by its source files only.

#include "common/App.h"
#include "net/ApiResponse.h"
#include "social/TeamsService.h"
#include "social/TeamsViewModel.h"

namespace Corvane::UI::Teams {

// An error handler for calls whose failure shows nothing.
inline void IgnoreError(const ApiError&) {}

template <class T, class R>
TeamsViewModel::Producer<R> TeamsViewModel::TeamCall(ServiceCall<T> call, OnError onError, bool refreshTeam,
                                                     Then<T, R> then, Refetch refetch) {
  return [this, call = std::move(call), onError = std::move(onError), refreshTeam, then = std::move(then),
          refetch](typename Request<R>::Setter result) {
    return RunRequest<T, R>(call, onError, refreshTeam, refetch, then, std::move(result));
  };
}

// The parameters are taken by value because the coroutine uses them after suspending, when
// references to the caller's objects could dangle.
template <class T, class R>
engine::Routine TeamsViewModel::RunRequest(ServiceCall<T> call, OnError onError, bool refreshTeam,
                                           Refetch refetch, Then<T, R> then,
                                           typename Request<R>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto webCall = call(Service());
  co_await webCall->Call();
  // A transport failure faults the request here; nothing is shown.
  if (webCall->IsError) throw RequestFault::OfCall(*webCall);
  ApiResponse<T>& response = webCall->Response;
  // A refusal handled by the policy ends here: "then" does not run, so success handlers may assume
  // an accepted reply.
  if (ApplyErrorPolicy(response.Success, response.Error, onError, refreshTeam, {}, refetch)) co_return;
  engine::Routine next = then(std::move(response.Payload), std::move(result));
  co_await next;
}

template <class T>
TeamsViewModel::MaybeRequest<T> TeamsViewModel::SendRequestAndShowErrors(
    ServiceCall<T> call, OnError onError, std::function<void(const T&)> onSuccess, bool refreshTeam) {
  Then<T, std::optional<T>> then = [onSuccess = std::move(onSuccess)](
                                       T payload, typename Request<std::optional<T>>::Setter result) {
    // The result is set before onSuccess runs, so cache changes made there come after the request
    // has its value.
    result(payload);
    if (onSuccess) onSuccess(payload);
    return engine::Routine();
  };
  return StartRequest<std::optional<T>>(
      TeamCall<T, std::optional<T>>(std::move(call), std::move(onError), refreshTeam, std::move(then)));
}

template <class T>
TeamsViewModel::MaybeRequest<T> TeamsViewModel::SendRequestAndShowErrors(
    ServiceCall<T> call, OnError onError, bool refreshTeam,
    engine::Routine (TeamsViewModel::*then)(T, typename Request<std::optional<T>>::Setter)) {
  // The member coroutine receives the setter and decides when to deliver, which lets it await name
  // lookups first.
  Then<T, std::optional<T>> next = [this, then](T payload,
                                                typename Request<std::optional<T>>::Setter result) {
    return (this->*then)(std::move(payload), std::move(result));
  };
  return StartRequest<std::optional<T>>(
      TeamCall<T, std::optional<T>>(std::move(call), std::move(onError), refreshTeam, std::move(next)));
}

}  // namespace Corvane::UI::Teams

#pragma once

// The request plumbing of TeamsViewModel, shared by its source files only.

#include "app/App.h"
#include "net/ApiResponse.h"
#include "social/TeamsService.h"
#include "social/TeamsViewModel.h"

namespace Corvane::UI::Teams {

template <class T>
TeamsViewModel::RequestPtr<T> TeamsViewModel::Finished(T value) {
  auto request = std::make_shared<EnumeratingAsyncRequest<T>>();
  request->SetResult(std::move(value));
  request->IsExecuting = false;
  return request;
}

template <class T>
TeamsViewModel::MaybeRequest<T> TeamsViewModel::SendRequestAndShowErrors(
    ServiceCall<T> call, OnError onError, std::function<void(const T&)> onSuccess, bool refreshTeam) {
  return StartRequest<std::optional<T>>([this, call = std::move(call), onError = std::move(onError),
                                         onSuccess = std::move(onSuccess),
                                         refreshTeam](typename Request<std::optional<T>>::Setter result) {
    return RunRequest<T>(call, onError, onSuccess, refreshTeam, std::move(result));
  });
}

template <class T>
engine::Routine TeamsViewModel::RunRequest(ServiceCall<T> call, OnError onError,
                                           std::function<void(const T&)> onSuccess, bool refreshTeam,
                                           typename Request<std::optional<T>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto webCall = call(Service());
  co_await webCall->Call();
  // A transport failure faults the request here; nothing is shown.
  const ApiResponse<T> response = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(webCall);
  if (HandleError(response.Success, response.Error, onError, refreshTeam)) co_return;
  result(response.Payload);
  if (onSuccess) onSuccess(response.Payload);
}

}  // namespace Corvane::UI::Teams

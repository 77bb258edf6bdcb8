#pragma once

// What the units of RunBasedEventsViewModel share (RunBasedEventsViewModel.cpp
// and the RunBasedEventsViewModel*.cpp beside it), included by them only.

#include <optional>
#include <string>

#include "net/ApiResponse.h"

namespace RunBasedEvents::ViewModelDetail {

// An id the gateway leaves out or sends empty.
inline bool IsNone(const std::optional<std::string>& id) { return !id || id->empty(); }

// The reply's error code; SENTINEL for a reply without an error.
template <class T>
Corvane::ApiErrorCode ErrorCodeOf(const Corvane::ApiResponse<T>& response) {
  return response.Error ? response.Error->ErrorCode : Corvane::ApiErrorCode::SENTINEL;
}

}  // namespace RunBasedEvents::ViewModelDetail

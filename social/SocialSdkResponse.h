#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Net {

enum class SocialSdkErrorCode : int32_t { UNKNOWN_ERROR = 0, NOT_SUBSCRIBED = 1 };

// One failed social call: its kind and the exception behind it.
struct SocialSdkError {
  SocialSdkErrorCode ErrorCode = SocialSdkErrorCode::UNKNOWN_ERROR;
  std::exception_ptr Fault;
  // "ErrorCode: {0}; Exception: {1}"
  std::string ToString() const;
};

// The one result form of every chat and presence call: each call answers its
// callback exactly once with one of these and never throws. Success is an
// absent error; SocialSdkResponse<T> adds the payload of a successful call
// (SocialSdkResponse<> carries none).
template <class T = void>
struct SocialSdkResponse;

template <>
struct SocialSdkResponse<void> {
  std::optional<SocialSdkError> Error;
  bool Success() const { return !Error.has_value(); }
};

template <class T>
struct SocialSdkResponse : SocialSdkResponse<void> {
  std::optional<T> Payload;  // set on success
};

}  // namespace Corvane::Net

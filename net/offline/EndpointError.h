#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "net/ApiErrorCode.h"
#include "net/Maybe.h"

namespace Corvane {

// An error an emulated endpoint answers with instead of its payload: a
// transport failure (WebError: no envelope at all) or a refusal of the
// gateway (ApiError: an error envelope with Code).
class EndpointError {
 public:
  enum class ErrorType : int32_t { WebError = 0, ApiError = 1 };

  EndpointError(ErrorType type, ApiErrorCode code) : Type(type), Code(static_cast<int32_t>(code)) {}

  ErrorType Type;
  int32_t Code;  // an ApiErrorCode

  // The web case for WebError, the api case for every other value.
  static void PatternMatch(ErrorType type, const std::function<void()>& webErrorCase,
                           const std::function<void()>& apiErrorCase) {
    if (type == ErrorType::WebError) {
      webErrorCase();
    } else {
      apiErrorCase();
    }
  }
  template <class S>
  static S PatternMatch(ErrorType type, const std::function<S()>& webErrorCase,
                        const std::function<S()>& apiErrorCase) {
    return type == ErrorType::WebError ? webErrorCase() : apiErrorCase();
  }
};

// The delay and error one emulated endpoint answers with, edited inside its
// feature's settings. Read at every call, so an edit takes effect at once.
struct EndpointDevelopmentSettings {
  // The injected error. Switching it off keeps Type and Code, so switching
  // it on again restores the error set before.
  struct ErrorSettings {
    bool ReturnError = false;
    EndpointError::ErrorType Type = EndpointError::ErrorType::WebError;
    ApiErrorCode Code{};

    Maybe<EndpointError> Get() const {
      return ReturnError ? Maybe<EndpointError>::Just(EndpointError(Type, Code))
                         : Maybe<EndpointError>::Nothing();
    }
    void Set(const Maybe<EndpointError>& value) {
      value.PatternMatch([this](const EndpointError& e) { SetJust(e); }, [this] { SetNothing(); });
    }

   private:
    void SetJust(const EndpointError& e) {
      ReturnError = true;
      Type = e.Type;
      Code = static_cast<ApiErrorCode>(e.Code);
    }
    void SetNothing() { ReturnError = false; }
  };

  bool HasDelay = false;
  float DelaySeconds = 0.0f;  // real-time seconds waited before answering
  ErrorSettings OverrideError;

  Maybe<EndpointError> Error() const { return OverrideError.Get(); }
  void SetError(const Maybe<EndpointError>& value) { OverrideError.Set(value); }
};

// The settings of one emulated feature. A feature whose settings are absent,
// or whose AttemptOnline is set, sends its calls to the network.
class FeatureDevelopmentSettings {
 public:
  virtual ~FeatureDevelopmentSettings() = default;
  bool AttemptOnline = false;
  // Fills the settings for code that runs outside a playing game (tests).
  virtual void InitForTesting() = 0;
};

}  // namespace Corvane

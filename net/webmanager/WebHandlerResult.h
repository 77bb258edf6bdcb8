#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tolvar::WebManager {

class WebCallBase;

enum class WebHandlerState : int32_t {
  Continue = 0,
  Fail = 1,
  Success = 2,
  FailDontRetry = 3,
  FailWithRemedy = 4,
  Hang = 5,
};

// A handler's verdict on one reply.
class WebHandlerResult {
 public:
  using Ptr = std::shared_ptr<const WebHandlerResult>;

  WebHandlerState State = WebHandlerState::Continue;
  std::optional<std::string> Error;
  std::shared_ptr<WebCallBase> RemedyCall;

  // The single shared Continue verdict.
  static const Ptr& CachedContinue();

  static Ptr Continue() { return CachedContinue(); }
  static Ptr Success() { return Make(WebHandlerState::Success, std::nullopt, nullptr); }
  static Ptr Fail(std::string error) { return Make(WebHandlerState::Fail, std::move(error), nullptr); }
  static Ptr FailDontRetry(std::string error) {
    return Make(WebHandlerState::FailDontRetry, std::move(error), nullptr);
  }
  static Ptr FailWithRemedy(std::string error, std::shared_ptr<WebCallBase> remedyCall) {
    return Make(WebHandlerState::FailWithRemedy, std::move(error), std::move(remedyCall));
  }
  static Ptr Hang(std::string error, std::shared_ptr<WebCallBase> failCall) {
    return Make(WebHandlerState::Hang, std::move(error), std::move(failCall));
  }

 private:
  static Ptr Make(WebHandlerState state, std::optional<std::string> error, std::shared_ptr<WebCallBase> call);
};

using WebHandlerResultPtr = WebHandlerResult::Ptr;

}  // namespace Tolvar::WebManager

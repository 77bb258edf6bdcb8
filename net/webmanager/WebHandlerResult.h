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

// The remedies a handler can name for a failed reply. A call counts the runs
// of each kind: only the first run of a kind buys an uncounted retry.
enum class WebRemedy : int32_t {
  None = 0,
  RefreshSession,   // the session expired: refresh it in the background
  ReAuthenticate,   // the gateway wants a new sign-in
  SessionConflict,  // another device holds the session: the player decides
  UpdateConfig,     // the gateway's configuration changed: fetch it again
};

// A handler's verdict on one reply.
class WebHandlerResult {
 public:
  using Ptr = std::shared_ptr<const WebHandlerResult>;

  WebHandlerState State = WebHandlerState::Continue;
  std::optional<std::string> Error;
  std::shared_ptr<WebCallBase> RemedyCall;
  // Which remedy RemedyCall is; None without one.
  WebRemedy Remedy = WebRemedy::None;

  // The single shared Continue verdict.
  static const Ptr& CachedContinue();

  static Ptr Continue() { return CachedContinue(); }
  static Ptr Success() { return Make(WebHandlerState::Success, std::nullopt, nullptr, WebRemedy::None); }
  static Ptr Fail(std::string error) {
    return Make(WebHandlerState::Fail, std::move(error), nullptr, WebRemedy::None);
  }
  static Ptr FailDontRetry(std::string error) {
    return Make(WebHandlerState::FailDontRetry, std::move(error), nullptr, WebRemedy::None);
  }
  static Ptr FailWithRemedy(WebRemedy remedy, std::string error, std::shared_ptr<WebCallBase> remedyCall) {
    return Make(WebHandlerState::FailWithRemedy, std::move(error), std::move(remedyCall), remedy);
  }
  static Ptr Hang(WebRemedy remedy, std::string error, std::shared_ptr<WebCallBase> failCall) {
    return Make(WebHandlerState::Hang, std::move(error), std::move(failCall), remedy);
  }

 private:
  static Ptr Make(WebHandlerState state, std::optional<std::string> error, std::shared_ptr<WebCallBase> call,
                  WebRemedy remedy);
};

using WebHandlerResultPtr = WebHandlerResult::Ptr;

}  // namespace Tolvar::WebManager

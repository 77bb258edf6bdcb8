#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace Corvane {

// The result intent of a sign-in screen as the platform hands it back: the
// account's identity token on success, else the platform's status.
struct SignInResultIntent {
  bool success = false;
  std::string idToken;        // a secret: never logged
  int32_t statusCode = 0;     // on failure
  std::string statusMessage;  // on failure
};

// Receives activity results from the app's activity: constructing it (through
// AttachListener) registers it with the activity, Dispose unregisters it.
// OnActivityResult is raised on the platform's own thread; handlers only
// store what they need.
//
// On this platform the activity is a stand-in: StartActivityForResult records
// the request and, unless a test holds answers back, answers on the same
// call as a screen the player closed (no intent); a test delivers any result
// with DeliverResult.
class AndroidActivityResultListener : public std::enable_shared_from_this<AndroidActivityResultListener> {
 public:
  using ResultIntent = std::optional<SignInResultIntent>;
  engine::Event<int32_t, int32_t, const ResultIntent&> OnActivityResult;

  static std::shared_ptr<AndroidActivityResultListener> AttachListener();
  // Raises OnActivityResult (on the calling thread, the platform's).
  void onActivityResult(int32_t requestCode, int32_t resultCode, const ResultIntent& intent);
  // Adds and removes owner's handlers; each waits for a result being raised
  // to end first.
  template <class F>
  void AddHandler(const void* owner, F handler) {
    std::lock_guard lock(_raising);
    OnActivityResult.Add(owner, std::move(handler));
  }
  void RemoveHandlers(const void* owner);
  void Dispose();

  // ---- the activity stand-in ----
  static void StartActivityForResult(int32_t requestCode);
  // Raises the result on every attached listener.
  static void DeliverResult(int32_t requestCode, int32_t resultCode, const ResultIntent& intent);
  static size_t AttachedCount();
  // Started activities (their request codes), oldest first.
  static std::vector<int32_t> StartedRequests();
  // While on, started activities wait for DeliverResult.
  static void HoldAnswers(bool on);
  static void ResetStandIn();

 private:
  AndroidActivityResultListener() = default;
  std::mutex _raising;  // raising and removing handlers exclude each other
  static inline std::mutex _mutex;
  static inline std::vector<std::weak_ptr<AndroidActivityResultListener>> _listeners;
  static inline std::vector<int32_t> _started;
  static inline bool _hold = false;
};

}  // namespace Corvane

/*
 * Runs the sign-in as a coroutine that tries its sources in turn and ends at the first that gives
 * a token, or with the screen's answer. The screen's result may come on another thread, so a
 * handler stores it in a shared, locked ScreenAnswer, and the routine polls that once a frame. A
 * guard in the routine detaches the listener on every way out.
 */
#include "device/AndroidGoogleAuth.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "common/Log.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/signin/ScriptedSignIn.h"

ENGINE_TYPE(Corvane::AndroidGoogleAuth, engine::Behaviour);

namespace Corvane {

using platform::signin::Outcome;
using platform::signin::ScriptedSignIn;

namespace {

constexpr const char* kGoogleAuthTag = "AndroidGoogleAuth";

// What the sign-in screen answered, written on the platform's thread and read
// on the main thread.
struct ScreenAnswer {
  std::mutex mutex;
  bool arrived = false;
  // Meaningful only once arrived is true; both are written under the mutex.
  std::pair<bool, std::optional<std::string>> outcome;
};

// Disposes the listener however the routine ends, abandoned included.
struct ListenerGuard {
  std::shared_ptr<AndroidActivityResultListener> listener;
  ~ListenerGuard() {
    if (listener) {
      listener->Dispose();  // no more results from the activity, then no handler
      // Handlers are registered under the guard's address, so it must be the same object that was
      // passed to AddHandler.
      listener->RemoveHandlers(this);
    }
  }
};

}  // namespace

void AndroidGoogleAuth::LogErrorResult(int32_t statusCode, const std::string& statusMessage) {
  Tolvar::Log::Error(kGoogleAuthTag, "unknown error: " + std::to_string(statusCode) + " " + statusMessage);
}

std::pair<bool, std::optional<std::string>> AndroidGoogleAuth::GetIdTokenFromOnActivityResult(
    const AndroidActivityResultListener::ResultIntent& intent) {
  // A closed screen brings no intent and so no status to log.
  if (!intent) return {false, std::nullopt};
  if (intent->success) return {true, intent->idToken};
  LogErrorResult(intent->statusCode, intent->statusMessage);
  return {false, std::nullopt};
}

engine::Routine AndroidGoogleAuth::RequestIdToken(
    std::function<void(bool success, const std::string& idToken)> callback) {
  // Thrown before the listener is attached, so there is nothing to undo and the callback is not
  // called.
  if (GoogleAppClientId.empty()) throw std::runtime_error("Google app client id not set");
  ListenerGuard guard{AndroidActivityResultListener::AttachListener()};
  if (LastSignedInAccountToken) {
    if (callback) callback(true, *LastSignedInAccountToken);
    co_return;
  }
  // The silent sign-in, complete after the frames it is scripted with.
  const platform::signin::SignInResult silent = ScriptedSignIn::MobileAccount().Next();
  co_await engine::Frames{silent.frames};
  // A success with an empty value does not count: it is logged with status 8 and the screen is
  // tried next.
  if (silent.outcome == Outcome::Success && !silent.value.empty()) {
    if (callback) callback(true, silent.value);
    co_return;
  }
  // A cancelled silent sign-in is logged as 4, any other failure as 8. Neither ends the request.
  LogErrorResult(silent.outcome == Outcome::Cancel ? 4 : 8,
                 silent.error.empty() ? "silent sign-in failed" : silent.error);

  auto answer = std::make_shared<ScreenAnswer>();
  guard.listener->AddHandler(&guard, [answer](int32_t requestCode, int32_t,
                                              const AndroidActivityResultListener::ResultIntent& intent) {
    if (requestCode != IntentRequestCode) return;
    auto outcome = GetIdTokenFromOnActivityResult(intent);
    std::lock_guard lock(answer->mutex);
    // The first matching result wins; later ones arriving before the listener is detached are
    // dropped.
    if (answer->arrived) return;
    answer->outcome = std::move(outcome);
    answer->arrived = true;
  });
  AndroidActivityResultListener::StartActivityForResult(IntentRequestCode);
  // An answer given during the start call ends this loop without waiting a frame. There is no time
  // limit otherwise.
  for (;;) {
    {
      // Released before the routine suspends, so the thread that delivers the result is not
      // blocked for a frame.
      std::lock_guard lock(answer->mutex);
      if (answer->arrived) break;
    }
    co_await engine::NextFrame{};
  }
  std::pair<bool, std::optional<std::string>> outcome;
  {
    std::lock_guard lock(answer->mutex);
    outcome = answer->outcome;
  }
  if (callback) callback(outcome.first, outcome.second.value_or(""));
}

engine::Routine AndroidGoogleAuth::Logout(std::function<void(LogoutState)> onLogout) {
  co_await engine::NextFrame{};
  // With the token gone, the next request starts at the silent sign-in.
  LastSignedInAccountToken.reset();
  if (onLogout) onLogout(LogoutState::Success);
}

}  // namespace Corvane

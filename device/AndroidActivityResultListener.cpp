/*
 * Keeps a static registry of listeners and passes activity results to them. StartActivityForResult
 * records a request and, unless answers are held, goes straight on to DeliverResult, which calls
 * onActivityResult on each living listener. The static _mutex guards the registry and the recorded
 * requests, while each listener's own _raising guards its event.
 */
#include "device/AndroidActivityResultListener.h"

#include <algorithm>

namespace Corvane {

std::shared_ptr<AndroidActivityResultListener> AndroidActivityResultListener::AttachListener() {
  // The constructor is private, so std::make_shared could not call it. The registry holds only a
  // weak pointer: the caller must keep the result, or the listener dies and gets no more results.
  std::shared_ptr<AndroidActivityResultListener> listener(new AndroidActivityResultListener());
  std::lock_guard lock(_mutex);
  _listeners.push_back(listener);
  return listener;
}

void AndroidActivityResultListener::onActivityResult(int32_t requestCode, int32_t resultCode,
                                                     const ResultIntent& intent) {
  // Held while the handlers run, so a handler must not call AddHandler or RemoveHandlers on this
  // listener: std::mutex is not recursive.
  std::lock_guard lock(_raising);
  OnActivityResult(requestCode, resultCode, intent);
}

// Once this returns, no handler of the owner is still running here, and a later result finds none.
void AndroidActivityResultListener::RemoveHandlers(const void* owner) {
  std::lock_guard lock(_raising);
  OnActivityResult.RemoveAll(owner);
}

// Drops this listener and any expired entries. A delivery that has already copied the list can
// still reach this listener, because its handlers stay until RemoveHandlers.
void AndroidActivityResultListener::Dispose() {
  std::lock_guard lock(_mutex);
  std::erase_if(_listeners, [this](const std::weak_ptr<AndroidActivityResultListener>& w) {
    auto l = w.lock();
    return !l || l.get() == this;
  });
}

void AndroidActivityResultListener::StartActivityForResult(int32_t requestCode) {
  bool answer = false;
  {
    std::lock_guard lock(_mutex);
    _started.push_back(requestCode);
    // Decided under the lock but acted on after it, because DeliverResult locks _mutex itself.
    answer = !_hold;
  }
  // No screen on this machine: the player closed it. Activity.RESULT_CANCELED is 0.
  if (answer) DeliverResult(requestCode, 0, std::nullopt);
}

void AndroidActivityResultListener::DeliverResult(int32_t requestCode, int32_t resultCode,
                                                  const ResultIntent& intent) {
  // Strong copies keep the listeners alive during the raise, and calling them without _mutex lets
  // a handler attach or dispose listeners.
  std::vector<std::shared_ptr<AndroidActivityResultListener>> listeners;
  {
    std::lock_guard lock(_mutex);
    for (const auto& w : _listeners) {
      if (auto l = w.lock()) listeners.push_back(std::move(l));
    }
  }
  for (const auto& l : listeners) l->onActivityResult(requestCode, resultCode, intent);
}

size_t AndroidActivityResultListener::AttachedCount() {
  std::lock_guard lock(_mutex);
  return static_cast<size_t>(
      std::count_if(_listeners.begin(), _listeners.end(), [](const auto& w) { return !w.expired(); }));
}

std::vector<int32_t> AndroidActivityResultListener::StartedRequests() {
  std::lock_guard lock(_mutex);
  return _started;
}

// Turning this off does not answer requests that were held; they still need DeliverResult.
void AndroidActivityResultListener::HoldAnswers(bool on) {
  std::lock_guard lock(_mutex);
  _hold = on;
}

// Listeners that are still alive lose their registration too, but keep their handlers.
void AndroidActivityResultListener::ResetStandIn() {
  std::lock_guard lock(_mutex);
  _listeners.clear();
  _started.clear();
  _hold = false;
}

}  // namespace Corvane

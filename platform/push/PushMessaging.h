#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace platform::push {

// The answer of the dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

// One request as the service received it: "checkDependencies",
// "subscribe" or "unsubscribe" (with its topic).
struct PushCall {
  std::string Name;
  std::string Topic;
  friend bool operator==(const PushCall&, const PushCall&) = default;
};

// Stand-in for the device's push-messaging service: it checks (and would
// fix) the platform libraries it depends on, issues the device's push token,
// notifies messages and takes topic subscriptions. It records the requests it
// is sent so tests read them, and tests drive what a real service would
// deliver (the dependency answer, a token, a message).
//
// Threads: the dependency check answers on a worker thread of the process's
// executor, as the real service may; after the executor's shutdown a check
// is not started (logged) and its handler never runs. Tokens and messages
// are raised on the thread that delivers them (the main thread in the game's
// tests). Everything else is safe from any thread. One per process
// (Instance).
class PushMessaging {
 public:
  static PushMessaging& Instance();
  ~PushMessaging();

  // Starts the check; `done` runs on a worker thread with the answer set by
  // SetDependencyStatus (Available by default).
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Topic requests are fire-and-forget: nothing reports their outcome.
  void SubscribeAsync(const std::string& topic);
  void UnsubscribeAsync(const std::string& topic);

  engine::Event<const std::string&> TokenReceived;    // the push token
  engine::Event<const std::string&> MessageReceived;  // the message's payload

  // Tests.
  void SetDependencyStatus(DependencyStatus status);
  void DeliverToken(const std::string& token) { TokenReceived(token); }
  void DeliverMessage(const std::string& payload) { MessageReceived(payload); }
  std::vector<PushCall> Calls() const;
  // Waits for the checks started, then forgets requests and handlers.
  void Reset();

 private:
  void Record(PushCall call);
  void AwaitChecks();

  mutable std::mutex mu_;
  std::condition_variable checked_;
  DependencyStatus status_ = DependencyStatus::Available;
  std::vector<PushCall> calls_;
  int checks_ = 0;  // started and not yet answered
};

}  // namespace platform::push

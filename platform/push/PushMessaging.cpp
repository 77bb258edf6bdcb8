#include "platform/push/PushMessaging.h"

#include <utility>

namespace platform::push {

PushMessaging& PushMessaging::Instance() {
  static PushMessaging service;
  return service;
}

PushMessaging::~PushMessaging() { JoinChecks(); }

void PushMessaging::Record(PushCall call) {
  std::lock_guard lock(mu_);
  calls_.push_back(std::move(call));
}

void PushMessaging::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  std::lock_guard lock(mu_);
  calls_.push_back({"checkDependencies", ""});
  const DependencyStatus status = status_;
  checks_.emplace_back([done = std::move(done), status] {
    if (done) done(status);
  });
}

void PushMessaging::SubscribeAsync(const std::string& topic) { Record({"subscribe", topic}); }
void PushMessaging::UnsubscribeAsync(const std::string& topic) { Record({"unsubscribe", topic}); }

void PushMessaging::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mu_);
  status_ = status;
}

std::vector<PushCall> PushMessaging::Calls() const {
  std::lock_guard lock(mu_);
  return calls_;
}

void PushMessaging::JoinChecks() {
  std::vector<std::thread> checks;
  {
    std::lock_guard lock(mu_);
    checks.swap(checks_);
  }
  for (auto& t : checks) {
    if (t.joinable()) t.join();
  }
}

void PushMessaging::Reset() {
  JoinChecks();
  TokenReceived.Clear();
  MessageReceived.Clear();
  std::lock_guard lock(mu_);
  status_ = DependencyStatus::Available;
  calls_.clear();
}

}  // namespace platform::push

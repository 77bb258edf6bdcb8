/*
 * Records requests under one mutex and posts each dependency check to the process's executor,
 * which answers with the status read when the check was started. A count of open checks goes up
 * before the post and down when the posted work is destroyed, so Reset and the destructor can wait
 * for it to reach zero.
 */
#include "platform/push/PushMessaging.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "platform/executor/Executor.h"

namespace platform::push {

PushMessaging& PushMessaging::Instance() {
  static PushMessaging service;
  return service;
}

PushMessaging::~PushMessaging() { AwaitChecks(); }

void PushMessaging::Record(PushCall call) {
  std::lock_guard lock(mu_);
  calls_.push_back(std::move(call));
}

void PushMessaging::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  DependencyStatus status;
  {
    std::lock_guard lock(mu_);
    calls_.push_back({"checkDependencies", ""});
    status = status_;
    ++checks_;
  }
  // Counts the check as over once its work is gone: run, or dropped unrun by
  // the executor's shutdown.
  struct Over {
    explicit Over(PushMessaging* s) : service(s) {}
    Over(const Over&) = delete;
    Over& operator=(const Over&) = delete;
    PushMessaging* service;
    ~Over() {
      std::lock_guard lock(service->mu_);
      --service->checks_;
      // Notifies with the lock held, so a waiting destructor can't go on to destroy the condition
      // variable during the call.
      service->checked_.notify_all();
    }
  };
  auto over = std::make_shared<Over>(this);
  if (!platform::executor::Executor::Instance().Post([over, done = std::move(done), status] {
        if (done) done(status);
      })) {
    engine::Debug::LogError("PushMessaging: the executor has shut down; the dependency check is not started");
  }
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

void PushMessaging::AwaitChecks() {
  std::unique_lock lock(mu_);
  checked_.wait(lock, [this] { return checks_ == 0; });
}

void PushMessaging::Reset() {
  // Comes before the lock below because AwaitChecks takes the same non-recursive mutex. Calling
  // Reset from a check's own handler would wait forever, as that check is still counted.
  AwaitChecks();
  TokenReceived.Clear();
  MessageReceived.Clear();
  std::lock_guard lock(mu_);
  status_ = DependencyStatus::Available;
  calls_.clear();
}

}  // namespace platform::push

#include "platform_sdk/Tasks/Background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Clock.h"

namespace Brennic::Platform::Sdk::Tasks {
namespace {

// Never destroyed, so tasks still running at exit find it alive.
//
// idle_ counts threads waiting for work, queued tasks each claim one of
// them: a thread is started whenever the queue holds more tasks than there
// are waiting threads (so a thread woken for an earlier task, which still
// counts as waiting until it takes it, is never counted twice).
class Workers {
 public:
  static Workers& Get() {
    static Workers* workers = new Workers();
    return *workers;
  }

  void Run(std::function<void()> task) {
    std::lock_guard lock(mu_);
    tasks_.push_back(std::move(task));
    if (tasks_.size() > static_cast<std::size_t>(idle_) && threads_ < kMaxBackgroundThreads) {
      ++threads_;
      std::thread([this] { Loop(); }).detach();
    } else {
      cv_.notify_one();
    }
  }

  bool WaitForIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mu_);
    // Nothing queued and every thread started so far waiting for work.
    return idleChanged_.wait_for(lock, timeout, [this] { return tasks_.empty() && idle_ == threads_; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mu_);
    for (;;) {
      ++idle_;
      cv_.wait(lock, [this] { return !tasks_.empty(); });
      --idle_;
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      task = nullptr;  // the task's captures go before the thread waits again
      lock.lock();
      if (tasks_.empty()) idleChanged_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::condition_variable idleChanged_;
  std::deque<std::function<void()>> tasks_;
  int idle_ = 0;
  int threads_ = 0;
};

}  // namespace

void RunInBackground(std::function<void()> task) { Workers::Get().Run(std::move(task)); }

bool WaitForIdle(std::chrono::milliseconds timeout) { return Workers::Get().WaitForIdle(timeout); }

platform::promise::Promise<void> Delay(double seconds) {
  platform::promise::Promise<void> done;
  RunInBackground([done, seconds] {
    auto clock = engine::Clock::Current();
    clock->SleepUntil(clock->Now() + seconds);
    done.Resolve();
  });
  return done;
}

}  // namespace Brennic::Platform::Sdk::Tasks

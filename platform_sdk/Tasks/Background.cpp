#include "platform_sdk/Tasks/Background.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "platform/executor/Executor.h"

namespace Brennic::Platform::Sdk::Tasks {
namespace {

// The SDK's share of the process's executor: at most kMaxBackgroundThreads
// of its tasks run at once, each on an executor worker of its own; beyond
// that they queue here, in order, and the worker that finishes a task takes
// the next. Once the executor has shut down, queued tasks are dropped unrun
// and new ones refused (logged).
class Workers {
 public:
  // Never destroyed (it holds no thread), so a task still ending at exit
  // finds it.
  static Workers& Get() {
    static Workers* workers = new Workers();
    return *workers;
  }

  void Run(std::function<void()> task) {
    {
      std::lock_guard lock(mu_);
      if (running_ >= kMaxBackgroundThreads) {
        tasks_.push_back(std::move(task));
        return;
      }
      ++running_;
    }
    // The slot is given back when the executor lets go of the work: after
    // it ran, or unrun when it was refused or dropped by the shutdown.
    auto slot = std::make_shared<Slot>(this);
    if (!platform::executor::Executor::Instance().Post(
            [this, slot, task = std::move(task)]() mutable { Loop(std::move(task)); })) {
      engine::Debug::LogError("SDK background task refused: the executor has shut down");
    }
  }

  bool WaitForIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mu_);
    return idle_.wait_for(lock, timeout, [this] { return tasks_.empty() && running_ == 0; });
  }

 private:
  void Loop(std::function<void()> task) {
    for (;;) {
      // A task that throws ends itself only: the tasks queued behind it still
      // run, in order, on this worker.
      try {
        task();
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SDK background task failed: ") + e.what());
      } catch (...) {
        engine::Debug::LogError("SDK background task failed: unknown exception");
      }
      task = nullptr;  // the task's captures go before the next one starts
      std::lock_guard lock(mu_);
      if (tasks_.empty() || !platform::executor::Executor::Instance().Accepting()) break;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
  }

  struct Slot {
    explicit Slot(Workers* w) : workers(w) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { workers->Finished(); }
    Workers* workers;
  };

  // One running task less; a stopped executor takes the queue with it.
  void Finished() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(mu_);
    --running_;
    if (!platform::executor::Executor::Instance().Accepting()) dropped.swap(tasks_);
    idle_.notify_all();
  }

  std::mutex mu_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  int running_ = 0;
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

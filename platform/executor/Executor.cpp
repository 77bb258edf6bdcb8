#include "platform/executor/Executor.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <openssl/ssl.h>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "engine/Debug.h"
#include "engine/FrameWake.h"

namespace platform::executor {

namespace asio = boost::asio;

struct Executor::IoContext {
  asio::io_context io;
  // Keeps run() going while no operation is pending; Shutdown lets it go.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{asio::make_work_guard(io)};
};

namespace {

void ShutdownAtExit(int status, void*) { ShutdownOrEndProcess(status); }

// The executor whose thread this is, if any.
thread_local const Executor* tCurrent = nullptr;

void LogFailure(const char* what) { engine::Debug::LogError(std::string("Executor: work failed: ") + what); }

}  // namespace

Executor& Executor::Instance() {
  static Executor* instance = [] {
    auto* made = new Executor();
    // Exit handlers run last registered first. The TLS library frees a
    // thread's error state when the thread ends, but only until its own exit
    // cleanup has run; initialised here, before the hook below, its cleanup
    // comes after the workers have ended. Initialised later (a first secure
    // connection after the executor's first use), it would run first, and
    // every worker that had touched TLS would leave its state behind.
    OPENSSL_init_ssl(0, nullptr);
    ::on_exit(ShutdownAtExit, nullptr);
    return made;
  }();
  return *instance;
}

Executor::Executor(int maxBlockingThreads)
    : maxBlocking_(std::max(1, maxBlockingThreads)), context_(std::make_unique<IoContext>()) {}

Executor::~Executor() {
  if (!Shutdown()) {
    engine::Debug::LogWarning("Executor: destroyed while work still runs; waiting for it");
  }
  std::unique_lock lock(mu_);
  changed_.wait(lock, [this] { return running_ == 0 && ioRunning_ == 0; });
  lock.unlock();
  for (auto* list : {&blocking_, &io_}) {
    for (Worker& w : *list) {
      if (w.thread.joinable()) w.thread.join();
    }
  }
  // The context goes last: destroying it destroys the handlers it still holds.
}

asio::io_context& Executor::Io() {
  std::lock_guard lock(mu_);
  if (!ioStarted_ && accepting_) StartIoLocked();
  return context_->io;
}

void Executor::StartIoLocked() {
  ioStarted_ = true;
  for (int i = 0; i < kIoThreads; ++i) {
    Worker& w = io_.emplace_back();
    ++ioRunning_;
    w.thread = std::thread([this, self = &w] { IoLoop(self); });
  }
}

void Executor::IoLoop(Worker* self) {
  tCurrent = this;
  for (;;) {
    try {
      context_->io.run();
      break;
    } catch (const std::exception& e) {
      LogFailure(e.what());
    } catch (...) {
      LogFailure("unknown exception");
    }
  }
  std::lock_guard lock(mu_);
  --ioRunning_;
  EndedLocked(self);
}

bool Executor::Post(std::function<void()> work) {
  std::unique_lock lock(mu_);
  if (!accepting_) {
    lock.unlock();
    return false;  // work is destroyed here, unrun
  }
  queue_.push_back(std::move(work));
  // Each queued piece of work claims one idle thread (a thread woken for
  // earlier work still counts as idle until it takes it), so none waits
  // behind slow work while a thread could still be started.
  if (queue_.size() > static_cast<std::size_t>(idle_) && static_cast<int>(blocking_.size()) < maxBlocking_) {
    Worker& w = blocking_.emplace_back();
    w.thread = std::thread([this, self = &w] { BlockingLoop(self); });
  } else {
    wake_.notify_one();
  }
  return true;
}

void Executor::BlockingLoop(Worker* self) {
  tCurrent = this;
  std::unique_lock lock(mu_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return !queue_.empty() || !accepting_; });
    --idle_;
    if (queue_.empty()) break;  // shut down
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    try {
      work();
    } catch (const std::exception& e) {
      LogFailure(e.what());
    } catch (...) {
      LogFailure("unknown exception");
    }
    work = nullptr;  // its captures go before the thread counts as free
    // A reply may be waiting for the main thread.
    engine::FrameWake::Notify();
    lock.lock();
    --running_;
    changed_.notify_all();
  }
  EndedLocked(self);
}

void Executor::EndedLocked(Worker* self) {
  self->ended = true;
  changed_.notify_all();
}

bool Executor::Accepting() const {
  std::lock_guard lock(mu_);
  return accepting_;
}

bool Executor::IoStopped() const {
  std::lock_guard lock(mu_);
  return ioStopped_;
}

bool Executor::JoinEnded(std::list<Worker>& list) {
  bool all = true;
  for (Worker& w : list) {
    bool ended = false;
    {
      std::lock_guard lock(mu_);
      ended = w.ended;
    }
    if (ended && w.thread.joinable()) w.thread.join();
    all = all && ended;
  }
  return all;
}

bool Executor::Shutdown(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  std::deque<std::function<void()>> dropped;
  std::unique_lock lock(mu_);
  accepting_ = false;
  dropped.swap(queue_);
  wake_.notify_all();
  lock.unlock();
  dropped.clear();  // queued work goes here, on the caller's thread, unrun
  if (tCurrent == this) {
    // It would wait for itself: the gate is closed, the threads are left.
    engine::Debug::LogError("Executor: Shutdown called on one of its own threads");
    return false;
  }
  lock.lock();
  changed_.wait_until(lock, deadline, [this] { return running_ == 0; });
  if (!ioStopped_) {
    ioStopped_ = true;
    context_->work.reset();
    context_->io.stop();
  }
  changed_.wait_until(lock, deadline, [this] {
    if (ioRunning_ != 0 || running_ != 0) return false;
    for (const Worker& w : blocking_)
      if (!w.ended) return false;
    return true;
  });
  lock.unlock();
  // The lists only grow while accepting, so they are stable here.
  const bool blockingEnded = JoinEnded(blocking_);
  const bool ioEnded = JoinEnded(io_);
  return blockingEnded && ioEnded;
}

void ShutdownOrEndProcess(int status, std::chrono::milliseconds bound) {
  if (Executor::Instance().Shutdown(bound)) return;
  std::fputs("worker threads still running at exit: the process ends without its cleanup\n", stderr);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform::executor

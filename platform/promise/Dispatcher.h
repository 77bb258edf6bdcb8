#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace platform::promise {

using Task = std::function<void()>;

// Where promise continuations run: a function that takes a task and runs it
// later on the thread it stands for (the engine's main thread in the game).
using Dispatcher = std::function<void(Task)>;

// Installs the process-wide dispatcher of continuations. An empty one puts
// back the default, which runs each task at once on the thread that settled
// the promise or attached the continuation. Safe from any thread.
void SetDispatcher(Dispatcher dispatcher);

// Hands one task to the current dispatcher.
void Dispatch(Task task);

// Receives rejections that reach the end of a chain closed with Done() without
// a handler. The default writes the error to the engine log. An empty handler
// puts the default back.
using UnhandledRejectionHandler = std::function<void(const std::exception_ptr&)>;
void SetUnhandledRejectionHandler(UnhandledRejectionHandler handler);
void ReportUnhandledRejection(const std::exception_ptr& error);

// A thread-safe queue of tasks that one thread drains: the usual dispatcher
// for a host that pumps it once a frame, and the one tests step by hand.
class DispatchQueue {
 public:
  void Post(Task task);
  // Runs the tasks queued so far, and those they queue, until the queue is
  // empty or maxTasks have run. Returns how many ran.
  std::size_t RunPending(std::size_t maxTasks = static_cast<std::size_t>(-1));
  std::size_t size() const;
  // Blocks until a task is queued or the time-out passes; true when one is
  // waiting. For a host thread with nothing else to do (and for tests).
  bool WaitForTask(std::chrono::milliseconds timeout);

  // A dispatcher that posts to this queue. The queue must outlive it.
  Dispatcher AsDispatcher();

 private:
  mutable std::mutex mu_;
  std::condition_variable posted_;
  std::deque<Task> tasks_;
};

// Installs a dispatcher for the life of the object and puts the previous one
// back when it goes.
class ScopedDispatcher {
 public:
  explicit ScopedDispatcher(Dispatcher dispatcher);
  ~ScopedDispatcher();
  ScopedDispatcher(const ScopedDispatcher&) = delete;
  ScopedDispatcher& operator=(const ScopedDispatcher&) = delete;

 private:
  Dispatcher previous_;
};

Dispatcher CurrentDispatcher();

}  // namespace platform::promise

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace boost::asio {
class io_context;
}  // namespace boost::asio

namespace platform::executor {

// The process's worker threads, owned in one place: sockets, their timers and
// every piece of work that must not run on the main thread run here, never on
// a thread of their own.
//
//   auto& executor = Executor::Instance();
//   if (!executor.Post([job] { job->Exchange(); })) job->Refused();  // blocking work
//   SocketOf(executor.Io());                                         // asynchronous I/O
//
// Two pools:
// - I/O: an Asio context run by kIoThreads threads, started on the first
//   Io(). Asynchronous operations complete there; their handlers are short
//   and never block (a socket orders its own with a strand).
// - Blocking work, queued by Post and run in order: a thread is started
//   whenever more work is queued than threads are idle, up to
//   kMaxBlockingThreads; beyond that work waits for the next free thread.
//   Threads stay until Shutdown.
//
// Shutdown(bound), which the program calls before its static objects are
// destroyed (ShutdownOrEndProcess):
// - From its start nothing new runs: Post refuses work (returns false; the
//   work is destroyed on the caller's thread, never run), also when posted by
//   work still running, and Accepting() reads false, so sockets refuse to
//   open.
// - Blocking work still queued is dropped: destroyed by Shutdown, on its
//   thread, and never run.
// - Blocking work running is waited for, up to the bound; then (at once when
//   none runs) the I/O context stops: I/O handlers not yet run never run (the
//   process's executor keeps them, with what they hold, as it is never
//   destroyed; a destroyed executor destroys them).
// - Every thread that has ended by the bound is joined. Shutdown returns
//   true when all have; false when some work still runs past the bound: its
//   thread is left running, still owned here (never detached), and the
//   caller must not go on to destroy what that work may read:
//   ShutdownOrEndProcess then ends the process at once.
// A later call waits again, up to its own bound, for the threads left.
//
// Threads: every member may be called from any thread. Shutdown called on a
// thread of this executor only closes the gate and drops the queue (it
// would wait for itself), logs and returns false. Work that throws is logged
// and dropped.
class Executor {
 public:
  static constexpr int kIoThreads = 2;
  static constexpr int kMaxBlockingThreads = 64;
  // How long the process's end waits for work still running.
  static constexpr std::chrono::milliseconds kExitWait{5000};

  // The process's executor: made on first use and never destroyed, so work
  // still running past a failed Shutdown never finds it gone. A process that
  // ends without calling Shutdown runs ShutdownOrEndProcess at exit.
  static Executor& Instance();

  // Its own threads start on first use. Destroying it shuts it down and then
  // waits, without bound, for every thread (an executor of a test).
  explicit Executor(int maxBlockingThreads = kMaxBlockingThreads);
  ~Executor();
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  // The I/O context; starts its threads on the first call before Shutdown.
  boost::asio::io_context& Io();
  // Queues blocking work; false, and the work is destroyed unrun, once
  // Shutdown has begun.
  [[nodiscard]] bool Post(std::function<void()> work);
  // False once Shutdown has begun.
  [[nodiscard]] bool Accepting() const;
  // True once Shutdown has stopped the I/O context: its handlers no longer run.
  [[nodiscard]] bool IoStopped() const;
  // See the class comment; true when every thread has ended and was joined.
  [[nodiscard]] bool Shutdown(std::chrono::milliseconds bound = kExitWait);

 private:
  struct Worker {
    std::thread thread;
    bool ended = false;  // the thread's last act, under mu_
  };

  void StartIoLocked();
  void IoLoop(Worker* self);
  void BlockingLoop(Worker* self);
  void EndedLocked(Worker* self);
  // Joins the ended workers of list; true when none is left.
  bool JoinEnded(std::list<Worker>& list);

  const int maxBlocking_;
  mutable std::mutex mu_;
  std::condition_variable wake_;     // blocking threads: work or shutdown
  std::condition_variable changed_;  // work finished, a thread ended
  bool accepting_ = true;
  bool ioStopped_ = false;
  bool ioStarted_ = false;
  std::deque<std::function<void()>> queue_;
  int idle_ = 0;     // blocking threads waiting for work
  int running_ = 0;  // blocking threads running work
  int ioRunning_ = 0;
  std::list<Worker> blocking_;
  std::list<Worker> io_;
  struct IoContext;
  std::unique_ptr<IoContext> context_;
};

// The program's end: shuts the process's executor down within bound, and
// when work still runs past it, writes one line to stderr and ends the
// process at once with status (std::_Exit, without static destruction, so
// that work never reads what that would destroy).
void ShutdownOrEndProcess(int status, std::chrono::milliseconds bound = Executor::kExitWait);

}  // namespace platform::executor

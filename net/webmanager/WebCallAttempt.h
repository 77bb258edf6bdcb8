#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace Tolvar::WebManager {

// One attempt of a web call: its work runs on the blocking pool of the
// process's executor while the call's routine polls Done() once a frame on
// the main thread.
//
// The work writes only what it alone owns (the call hands it a result record
// of its own and applies that record on the main thread once Done()). So a
// routine that is stopped may drop the attempt while the exchange still
// runs: the exchange finishes into its record, and the result is discarded
// with it.
//
// The pool's thread only borrows the work: the work (and with it the call it
// holds, often the call's last owner once its routine stopped: its handlers,
// context and hooks) is only ever destroyed on the main thread, never on the
// pool. A dropped attempt that still runs (or waits in the pool's queue) is
// set aside; once it has ended, the main thread lets the work go when it next
// makes or drops an attempt, or calls ReleaseEnded or AwaitRunning.
//
// Once the executor shuts down it refuses new work and drops queued work
// unrun: such an attempt is Done() and Refused() at once, and its call ends
// as stopped. The executor's shutdown also waits for the attempts still
// running (and ends the process past its bound); the first attempt has it
// run at the process's end before the destructors of what attempts read, so
// no exchange outlives what its work reads.
//
// Threads: everything here is main-thread only but Running; the work runs
// on the pool.
class WebCallAttempt {
 public:
  // A throttled attempt runs its work only while it holds the registry's
  // running-call semaphore, so throttled exchanges never overlap.
  WebCallAttempt(std::function<void()> work, bool throttle);
  ~WebCallAttempt();
  WebCallAttempt(const WebCallAttempt&) = delete;
  WebCallAttempt& operator=(const WebCallAttempt&) = delete;

  // Whether the work has ended or was refused; after true, its writes are
  // visible here.
  [[nodiscard]] bool Done() const;
  // The executor had shut down: the work never ran (read after Done()).
  [[nodiscard]] bool Refused() const;
  // What the work threw, if anything (read after Done()).
  [[nodiscard]] std::exception_ptr Fault() const;

  // Joins the dropped attempts whose threads have ended and lets their work
  // go; returns how many dropped attempts still run.
  static std::size_t ReleaseEnded();
  // Attempts whose work has not ended yet (dropped or not).
  static std::size_t Running();
  // Waits up to bound for every attempt's work to end (dropped or not), then
  // releases the dropped ones; false when some work still runs. A harness's
  // end calls it once its servers are stopped.
  static bool AwaitRunning(std::chrono::milliseconds bound);

  struct State;  // the work and its outcome

 private:
  std::unique_ptr<State> _state;
};

}  // namespace Tolvar::WebManager

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace Tolvar::WebManager {

// One attempt of a web call: its work runs on a thread of its own while the
// call's routine polls Done() once a frame on the main thread.
//
// The work writes only what it alone owns (the call hands it a result record
// of its own and applies that record on the main thread once Done()). So a
// routine that is stopped may drop the attempt while the exchange still
// runs: the thread is detached, finishes into its record, and the result is
// discarded with it.
class WebCallAttempt {
 public:
  // A throttled attempt runs its work only while it holds the registry's
  // running-call semaphore, so throttled exchanges never overlap.
  WebCallAttempt(std::function<void()> work, bool throttle);
  ~WebCallAttempt();
  WebCallAttempt(const WebCallAttempt&) = delete;
  WebCallAttempt& operator=(const WebCallAttempt&) = delete;

  // Whether the work has ended; after true, its writes are visible here.
  [[nodiscard]] bool Done() const;
  // What the work threw, if anything (read after Done()).
  [[nodiscard]] std::exception_ptr Fault() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
  std::thread _thread;
};

}  // namespace Tolvar::WebManager

#pragma once

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/promise/Promise.h"

namespace Brennic::Platform::Sdk {

// The facade's clock for waits: a promise timer advanced by frame time. The
// runner component calls Update once a frame on the main thread (a host
// without the engine, and tests, step it by hand);
// WaitForSeconds resolves once that much frame time has passed, in the
// order the waits end. Waits still pending when the runner goes never
// resolve, so loops built on them stop with it: they reject with
// RunnerStopped, which their owners ignore (a promise that never settles
// would keep its continuations alive for good). Safe from any thread.
class PromiseTimer {
 public:
  // The rejection of waits that the runner's end cut short.
  struct RunnerStopped : std::runtime_error {
    RunnerStopped() : std::runtime_error("the platform runner stopped") {}
  };
  static bool IsRunnerStopped(const std::exception_ptr& error);

  PromiseTimer() = default;
  ~PromiseTimer();
  PromiseTimer(const PromiseTimer&) = delete;
  PromiseTimer& operator=(const PromiseTimer&) = delete;

  platform::promise::Promise<void> WaitForSeconds(float seconds);
  // Ends every pending wait as stopped (RunnerStopped); later waits still
  // work.
  void Stop();
  // Advances the timer by deltaSeconds and resolves the waits that are due.
  void Update(double deltaSeconds);
  double Elapsed() const;
  std::size_t PendingWaits() const;

 private:
  mutable std::mutex mu_;
  double now_ = 0.0;
  std::multimap<double, platform::promise::Promise<void>> waits_;
};

}  // namespace Brennic::Platform::Sdk

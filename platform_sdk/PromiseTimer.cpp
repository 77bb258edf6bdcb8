/*
 * Keeps pending waits in a multimap keyed by the timer time at which they end; Update moves the
 * time on and resolves the due ones, while Stop rejects what is left.
 */
#include "platform_sdk/PromiseTimer.h"

#include <cmath>
#include <vector>

namespace Brennic::Platform::Sdk {

platform::promise::Promise<void> PromiseTimer::WaitForSeconds(float seconds) {
  platform::promise::Promise<void> done;
  std::lock_guard lock(mu_);
  // A length that is not a number waits nothing.
  const double length = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
  // A zero wait is not resolved here but by the next Update, even one with a delta of 0.
  waits_.emplace(now_ + length, done);
  return done;
}

void PromiseTimer::Update(double deltaSeconds) {
  std::vector<platform::promise::Promise<void>> due;
  {
    std::lock_guard lock(mu_);
    if (std::isfinite(deltaSeconds) && deltaSeconds > 0) now_ += deltaSeconds;
    // upper_bound includes waits that end exactly now: a 1.5 s wait begun at 2.0 is due once now_
    // is 3.5.
    auto end = waits_.upper_bound(now_);
    for (auto it = waits_.begin(); it != end; ++it) due.push_back(it->second);
    waits_.erase(waits_.begin(), end);
  }
  // Resolved after the lock is released, so a continuation can start another wait without
  // deadlocking on mu_.
  for (auto& p : due) p.Resolve();
}

PromiseTimer::~PromiseTimer() { Stop(); }

void PromiseTimer::Stop() {
  std::multimap<double, platform::promise::Promise<void>> stopped;
  {
    std::lock_guard lock(mu_);
    stopped.swap(waits_);
  }
  for (auto& [at, wait] : stopped) wait.Reject(RunnerStopped());
}

bool PromiseTimer::IsRunnerStopped(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const RunnerStopped&) {
    return true;
  } catch (...) {
  }
  return false;
}

double PromiseTimer::Elapsed() const {
  std::lock_guard lock(mu_);
  return now_;
}

std::size_t PromiseTimer::PendingWaits() const {
  std::lock_guard lock(mu_);
  return waits_.size();
}

}  // namespace Brennic::Platform::Sdk

#include "platform_sdk/PlatformCoroutineRunner.h"

#include <cmath>
#include <vector>

namespace Brennic::Platform::Sdk {

platform::promise::Promise<void> PlatformCoroutineRunner::WaitForSeconds(float seconds) {
  platform::promise::Promise<void> done;
  std::lock_guard lock(mu_);
  // A length that is not a number waits nothing.
  const double length = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
  waits_.emplace(now_ + length, done);
  return done;
}

void PlatformCoroutineRunner::Update(double deltaSeconds) {
  std::vector<platform::promise::Promise<void>> due;
  {
    std::lock_guard lock(mu_);
    if (std::isfinite(deltaSeconds) && deltaSeconds > 0) now_ += deltaSeconds;
    auto end = waits_.upper_bound(now_);
    for (auto it = waits_.begin(); it != end; ++it) due.push_back(it->second);
    waits_.erase(waits_.begin(), end);
  }
  for (auto& p : due) p.Resolve();
}

PlatformCoroutineRunner::~PlatformCoroutineRunner() {
  for (auto& [at, wait] : waits_) wait.Reject(RunnerStopped());
}

bool PlatformCoroutineRunner::IsRunnerStopped(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const RunnerStopped&) {
    return true;
  } catch (...) {
  }
  return false;
}

double PlatformCoroutineRunner::Elapsed() const {
  std::lock_guard lock(mu_);
  return now_;
}

std::size_t PlatformCoroutineRunner::PendingWaits() const {
  std::lock_guard lock(mu_);
  return waits_.size();
}

}  // namespace Brennic::Platform::Sdk

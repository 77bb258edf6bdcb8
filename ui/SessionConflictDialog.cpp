/*
 * Records openings in a count and a last origin that share one mutex, so that calls from several
 * threads see them change together.
 */
#include "ui/SessionConflictDialog.h"

#include <mutex>

#include "common/Log.h"

namespace Corvane {

namespace {
std::mutex mu;
int32_t shown = 0;
std::string lastOrigin;
}  // namespace

void SessionConflictDialog::Show(const std::string& origin) {
  {
    std::lock_guard lock(mu);
    ++shown;
    lastOrigin = origin;
  }
  // Logged after the lock is released, so that a slow log does not hold up readers of the count or
  // origin.
  Tolvar::Log::Info("Session", "session conflict dialog opened from " + origin);
}

int32_t SessionConflictDialog::ShownCount() {
  std::lock_guard lock(mu);
  return shown;
}

std::string SessionConflictDialog::LastOrigin() {
  std::lock_guard lock(mu);
  return lastOrigin;
}

void SessionConflictDialog::ResetForTesting() {
  std::lock_guard lock(mu);
  shown = 0;
  lastOrigin.clear();
}

}  // namespace Corvane

/*
 * Keeps one deadline and a list of named presence checks for a sequence's waits. The first wait
 * fixes the deadline and later waits share it, while Missing runs the checks afresh on each call.
 */
#include "rewards/ModelWaits.h"

#include "common/AppUIPreferences.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/Time.h"

namespace Corvane {

double ModelWaits::Now() { return engine::Time::realtimeSinceStartup(); }

double ModelWaits::Deadline() {
  // A negative value means no wait has begun, so later calls return the stored deadline unchanged.
  if (_deadline < 0) {
    engine::Ref<UIPreferences> prefs = AppUIPreferences();
    _deadline = Now() + (prefs ? prefs->CoroutineWaitTimeout : 5.0f);
  }
  return _deadline;
}

std::vector<std::string> ModelWaits::Missing() const {
  std::vector<std::string> missing;
  for (const auto& [name, present] : _checks)
    if (!present()) missing.push_back(name);
  return missing;
}

void ModelWaits::WarnMissing() const {
  const std::vector<std::string> missing = Missing();
  if (missing.empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  Tolvar::Log::Warn(_owner, "Going on without what is not registered: " + names);
}

}  // namespace Corvane

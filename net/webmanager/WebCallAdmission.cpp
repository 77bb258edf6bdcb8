#include "net/webmanager/WebCallAdmission.h"

#include <algorithm>

#include "net/webmanager/WebCallRegistry.h"

namespace Tolvar::WebManager {

WebCallAdmission::WebCallAdmission() { ++WebCall<>::RunningThrottledCalls; }
WebCallAdmission::~WebCallAdmission() { --WebCall<>::RunningThrottledCalls; }

WebBackgroundCall::WebBackgroundCall() { WebCall<>::IncrementBackgroundCalls(); }
WebBackgroundCall::~WebBackgroundCall() { WebCall<>::DecrementBackgroundCalls(); }

int32_t WebRemedyRuns::Count(WebRemedy remedy) {
  auto found = std::find_if(_runs.begin(), _runs.end(), [&](const Runs& r) { return r.remedy == remedy; });
  if (found == _runs.end()) found = _runs.insert(_runs.end(), Runs{remedy, 0});
  return ++found->runs;
}

}  // namespace Tolvar::WebManager

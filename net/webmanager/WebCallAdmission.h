#pragma once

#include <cstdint>
#include <vector>

#include "net/webmanager/WebHandlerResult.h"

namespace Tolvar::WebManager {

// Counts a throttled call as admitted for as long as it lives (main thread
// only): the next throttled call waits until none is.
class WebCallAdmission {
 public:
  WebCallAdmission();
  ~WebCallAdmission();
  WebCallAdmission(const WebCallAdmission&) = delete;
  WebCallAdmission& operator=(const WebCallAdmission&) = delete;
};

// Marks a remedy as running in the background for as long as it lives:
// throttled calls hold back their next attempt meanwhile.
class WebBackgroundCall {
 public:
  WebBackgroundCall();
  ~WebBackgroundCall();
  WebBackgroundCall(const WebBackgroundCall&) = delete;
  WebBackgroundCall& operator=(const WebBackgroundCall&) = delete;
};

// How often one call has run each kind of remedy.
class WebRemedyRuns {
 public:
  // Counts one more run of remedy; returns the runs of that kind so far.
  int32_t Count(WebRemedy remedy);

 private:
  struct Runs {
    WebRemedy remedy;
    int32_t runs;
  };
  std::vector<Runs> _runs;
};

}  // namespace Tolvar::WebManager

#pragma once

#include <cstdint>
#include <string>

namespace Corvane {

// The session-conflict dialog, opened when the gateway reports that another
// device took over the session. Minimal form: records that it was opened.
class SessionConflictDialog {
 public:
  static void Show(const std::string& origin);
  static int32_t ShownCount();
  static std::string LastOrigin();
  static void ResetForTesting();
};

}  // namespace Corvane

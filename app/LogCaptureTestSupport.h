#pragma once

#include <string>
#include <vector>

#include "app/Log.h"

namespace Corvane::Test {

// Puts the logger in its initial state, initialised on this thread, and
// records every line its callbacks receive until destroyed (then resets the
// logger again).
class LogCapture {
 public:
  struct Line {
    Tolvar::Log::Level level;
    std::string tag;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return _lines; }
  // The messages of the lines of one level.
  std::vector<std::string> Messages(Tolvar::Log::Level level) const;

 private:
  std::vector<Line> _lines;
};

}  // namespace Corvane::Test

/*
 * Feeds a fresh logger's callback lines into a vector, in the order they arrive, for tests to read
 * back.
 */
#include "app/LogCaptureTestSupport.h"

#include <thread>

namespace Corvane::Test {

using Tolvar::Log;

LogCapture::LogCapture() {
  Log::ResetForTesting();
  Log::RegisterCallback(
      Log::LogCallback(this, [this](Log::Level level, const std::string& tag, const std::string& m) {
        _lines.push_back({level, tag, m});
      }));
  Log::Initialize(std::this_thread::get_id());
}

// The reset also drops the callback, which holds a pointer to this object.
LogCapture::~LogCapture() { Log::ResetForTesting(); }

std::vector<std::string> LogCapture::Messages(Log::Level level) const {
  std::vector<std::string> out;
  for (const auto& l : _lines) {
    if (l.level == level) out.push_back(l.message);
  }
  return out;
}

}  // namespace Corvane::Test

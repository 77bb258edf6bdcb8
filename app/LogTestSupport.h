#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"

namespace Corvane::Test {

// Records every engine console line while alive (installed as the engine's log
// handler; the previous handler is put back on destruction). Thread-safe.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::vector<std::pair<engine::LogType, std::string>> lines() const;
  std::vector<std::string> Lines(engine::LogType type) const;
  void Clear();


 private:
  std::shared_ptr<engine::ConsoleRecorder> _recorder;
  std::shared_ptr<engine::ILogHandler> _previous;
};

}  // namespace Corvane::Test

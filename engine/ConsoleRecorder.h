#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"

namespace engine {

// A console handler that keeps every line it is given (any thread). Tests
// install it with Debug::SetLogHandler and read back what was logged.
class ConsoleRecorder final : public ILogHandler {
 public:
  struct Line {
    LogType type;
    std::string context;  // the logging object's or caller's name
    std::string text;     // for an exception, its text
    bool exception;       // logged through LogException
  };

  void LogFormat(LogType type, const LogContext& context, std::string_view text) override;
  void LogException(const std::exception_ptr& exception, const LogContext& context) override;

  std::vector<Line> lines() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace engine

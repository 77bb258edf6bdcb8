#pragma once

#include <exception>
#include <string_view>

#include "engine/Debug.h"

namespace bench {

// Drops every log line, so a benchmark times its work and not the console.
class SilentLog final : public engine::ILogHandler {
 public:
  void LogFormat(engine::LogType, const engine::LogContext&, std::string_view) override {}
  void LogException(const std::exception_ptr&, const engine::LogContext&) override {}
};

}  // namespace bench

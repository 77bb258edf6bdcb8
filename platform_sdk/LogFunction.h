#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/HttpUtilities/Redaction.h"

namespace Brennic::Platform::Sdk {

// The SDK's log line sink, handed to every manager (the facade's verbose-only
// log). May be empty: calling an empty sink does nothing, and callers that
// build costly lines test it first (if (log) ...), so a switched-off log
// costs nothing.
class LogFunction {
 public:
  LogFunction() = default;
  LogFunction(std::nullptr_t) {}  // NOLINT: an absent sink reads as nullptr
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, LogFunction> && std::is_invocable_v<F&, const std::string&>)
  LogFunction(F f) : sink_(std::move(f)) {}  // NOLINT: any line callback is a sink

  void operator()(const std::string& line) const {
    if (sink_) sink_(line);
  }
  explicit operator bool() const { return static_cast<bool>(sink_); }

 private:
  std::function<void(const std::string&)> sink_;
};

// A sink that redacts each line before passing it on; an empty sink stays
// empty (nothing is redacted for nobody).
inline LogFunction Redacting(LogFunction sink) {
  if (!sink) return {};
  return [sink = std::move(sink)](const std::string& line) { sink(HttpUtilities::Redact(line)); };
}

// The facade's log sink: when the configuration's verbose switch is on, one
// engine log line "[<typeName>] <message>" per call (redacted); otherwise an
// empty sink.
LogFunction VerboseLog(bool enableVerboseLogs, std::string typeName);

}  // namespace Brennic::Platform::Sdk

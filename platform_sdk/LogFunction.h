#pragma once

#include <functional>
#include <string>

#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/HttpUtilities/Redaction.h"

namespace Brennic::Platform::Sdk {

// The SDK's log line sink, handed to every manager (the facade's verbose-only
// log). May be empty.
using LogFunction = std::function<void(const std::string&)>;

// A sink that redacts each line before passing it on; an empty sink gives one
// that drops every line.
inline LogFunction Redacting(LogFunction sink) {
  if (!sink) return [](const std::string&) {};
  return [sink = std::move(sink)](const std::string& line) { sink(HttpUtilities::Redact(line)); };
}

// The facade's log sink: when the configuration's verbose switch is on, one
// engine log line "[<typeName>] <message>" per call (redacted); otherwise
// nothing.
LogFunction VerboseLog(bool enableVerboseLogs, std::string typeName);

}  // namespace Brennic::Platform::Sdk

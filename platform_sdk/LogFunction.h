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

}  // namespace Brennic::Platform::Sdk

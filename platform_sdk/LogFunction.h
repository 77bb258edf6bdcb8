#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform_sdk/HttpUtilities/Redaction.h"

namespace Brennic::Platform::Sdk {

// The SDK's log line sink, handed to every manager (the facade's verbose-only
// log). May be empty.
using LogFunction = std::function<void(const std::string&)>;

// A sink that redacts each line before passing it on; empty stays empty.
inline LogFunction Redacting(LogFunction sink) {
  if (!sink) return {};
  return [sink = std::move(sink)](const std::string& line) { sink(HttpUtilities::Redact(line)); };
}

// The message of an error, for log lines.
inline std::string ErrorText(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace Brennic::Platform::Sdk

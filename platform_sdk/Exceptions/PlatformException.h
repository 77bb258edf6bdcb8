#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "platform_sdk/Exceptions/ErrorText.h"

namespace Brennic::Platform::Sdk::Exceptions {

// The base of every error the SDK raises. Retriable tells the host whether
// trying again may help. The cause, when there is one, is kept as the nested
// exception (std::rethrow_if_nested) and in Cause.
class PlatformException : public std::runtime_error {
 public:
  PlatformException(bool retriable, const std::string& message) : std::runtime_error(message), Retriable(retriable) {}
  PlatformException(bool retriable, const std::string& message, std::exception_ptr cause)
      : std::runtime_error(message), Retriable(retriable), Cause(std::move(cause)) {}

  bool Retriable;
  std::exception_ptr Cause;

  // The message of the cause, or empty.
  std::string CauseMessage() const { return ErrorText(Cause); }
};

}  // namespace Brennic::Platform::Sdk::Exceptions

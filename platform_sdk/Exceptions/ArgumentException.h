#pragma once

#include <stdexcept>
#include <string>

namespace Brennic::Platform::Sdk::Exceptions {

// An argument refused before any request; ParamName names the parameter.
class ArgumentException : public std::invalid_argument {
 public:
  ArgumentException(const std::string& message, std::string paramName)
      : std::invalid_argument(message), ParamName(std::move(paramName)) {}
  std::string ParamName;
};

}  // namespace Brennic::Platform::Sdk::Exceptions

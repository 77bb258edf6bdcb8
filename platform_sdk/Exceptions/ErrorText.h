#pragma once

#include <exception>
#include <string>

namespace Brennic::Platform::Sdk {

// The message of an error, for log lines and causes; empty for none.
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

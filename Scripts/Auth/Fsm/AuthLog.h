#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace Corvane::Auth::Fsm {

// The account machine's logging facade. Its trace levels write nothing (the
// machine passes its step-by-step traces to them); the assertions log an
// assertion failure through the application log with the caller's member,
// file and line, and the code after them goes on.
class AuthLog {
 public:
  static void Info(std::string_view, std::source_location = std::source_location::current()) {}
  static void Warn(std::string_view, std::source_location = std::source_location::current()) {}
  static void Error(std::string_view, std::source_location = std::source_location::current()) {}

  static void Assert(bool that, std::string_view msg,
                     std::source_location where = std::source_location::current());
  // Asserts that subject is not empty.
  static void AssertFull(std::string_view subject, std::string_view msg,
                         std::source_location where = std::source_location::current());
  static void AssertAreEqual(std::string_view received, std::string_view expected, std::string_view msg,
                             std::source_location where = std::source_location::current());

  // "AUTH:{member}: {msg} ({path}#{line})".
  static std::string Construct(std::string_view msg, const std::source_location& where);
};

}  // namespace Corvane::Auth::Fsm

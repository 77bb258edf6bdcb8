#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::Auth::Fsm {

// Where a call stands, filled in by the compiler as a default argument. In
// place of std::source_location, which clang 14 (the fuzz build) cannot give
// with the standard library of g++ 12; the builtins are the same in both.
struct CallSite {
  static constexpr CallSite Here(const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE(),
                                 const char* function = __builtin_FUNCTION()) {
    return CallSite{file, line, function};
  }
  constexpr const char* file_name() const { return file; }
  constexpr std::uint32_t line() const { return lineNumber; }
  constexpr const char* function_name() const { return function; }

  const char* file = "";
  std::uint32_t lineNumber = 0;
  const char* function = "";
};

// The account machine's logging facade. Its trace levels write nothing (the
// machine passes its step-by-step traces to them); the assertions log an
// assertion failure through the application log with the caller's member,
// file and line, and the code after them goes on.
class AuthLog {
 public:
  static void Info(std::string_view, CallSite = CallSite::Here()) {}
  static void Warn(std::string_view, CallSite = CallSite::Here()) {}
  static void Error(std::string_view, CallSite = CallSite::Here()) {}

  static void Assert(bool that, std::string_view msg, CallSite where = CallSite::Here());
  // Asserts that subject is not empty.
  static void AssertFull(std::string_view subject, std::string_view msg, CallSite where = CallSite::Here());
  static void AssertAreEqual(std::string_view received, std::string_view expected, std::string_view msg,
                             CallSite where = CallSite::Here());

  // "AUTH:{member}: {msg} ({path}#{line})".
  static std::string Construct(std::string_view msg, const CallSite& where);
};

}  // namespace Corvane::Auth::Fsm

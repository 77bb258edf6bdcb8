#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/Format.h"
#include "engine/Behaviour.h"

namespace Harrowfen {

// A component that logs under its own prefix (its class name) and its own
// verbosity. Off the editor a line reads "<UTC time, ISO 8601> [<prefix>] <text>";
// in the editor the prefix and text carry colour tags. The static forms write
// only while logging is enabled for the process (off at start). Messages are
// positional formats filled by the one formatter of the system.
class HfnBehaviour : public engine::Behaviour {
 public:
  enum class Verbosity : int32_t { Trace = 0, Info = 1, Warn = 2, Error = 3, None = 4 };
  enum class LogColor : int32_t {
    black, blue, brown, cyan, darkblue, green, grey, lightblue, lime, magenta,
    maroon, navy, olive, orange, purple, red, silver, teal, white, yellow
  };
  BOOST_DESCRIBE_NESTED_ENUM(Verbosity, Trace, Info, Warn, Error, None)
  BOOST_DESCRIBE_NESTED_ENUM(LogColor, black, blue, brown, cyan, darkblue, green, grey, lightblue, lime, magenta,
                             maroon, navy, olive, orange, purple, red, silver, teal, white, yellow)

  bool IsEditor = false;
  Verbosity _VerbosityLevel = Verbosity::Info;
  std::string LogPrefix;
  LogColor LogPrefixColor = LogColor::green;
  LogColor LogTextColor = LogColor::white;
  static inline bool _IsLoggingEnabled = false;

  std::string Prefix() const;
  std::string FormatText(std::string_view text) const;
  void LogFormat(std::string_view format, std::span<const Corvane::FormatArg> args = {}) const;
  void LogWarningFormat(std::string_view format, std::span<const Corvane::FormatArg> args = {}) const;
  void LogErrorFormat(std::string_view format, std::span<const Corvane::FormatArg> args = {}) const;
  bool IsTooVerbose(Verbosity requested) const { return requested < _VerbosityLevel; }
  static void Log(const engine::Object* context, std::string_view text);
  static void LogWarning(const engine::Object* context, std::string_view text);
  static void LogError(const engine::Object* context, std::string_view text);
  static bool IsLoggingEnabled() { return _IsLoggingEnabled; }
  // Kept for callers; they check nothing.
  void AssertFormat(bool, std::string_view) const {}
  void AssertFormat(bool, std::string_view, std::span<const Corvane::FormatArg>) const {}

 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(HfnBehaviour, (engine::Behaviour), (IsEditor, _VerbosityLevel, LogPrefix, LogPrefixColor,
                                                          LogTextColor), (), ())
};

}  // namespace Harrowfen

/*
 * Builds and filters log lines for components. The instance methods compare the component's
 * verbosity with their own level, fill the message, and send it through FormatText, which puts
 * Prefix in front, to the Tolvar log. The static methods bypass all of that and depend only on the
 * process-wide flag. Awake sets the prefix, colours and editor flag that shape the instance lines.
 */
#include "common/HfnBehaviour.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <boost/describe/enum_to_string.hpp>

#include "common/Log.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Harrowfen::HfnBehaviour, engine::Behaviour);

namespace Harrowfen {
namespace {

// The current universal time as ISO 8601 with seven fractional digits and "Z".
std::string UtcRoundTrip() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  // The nanoseconds within the second, cut to 100 ns units to give seven digits: 123456789 becomes
  // 1234567.
  const auto ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1000000000 / 100;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];  // room for any int in each field, as the compiler's truncation check counts
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>(ticks));
  return buf;
}

// A value outside the enumeration falls back to "white", so the colour tag stays well formed.
const char* ColorName(HfnBehaviour::LogColor c) { return boost::describe::enum_to_string(c, "white"); }

}  // namespace

void HfnBehaviour::Awake() {
  // Overwrites what the fields held before, so a custom prefix or colour has to be set after this
  // runs.
  LogPrefixColor = LogColor::green;
  LogTextColor = LogColor::white;
  LogPrefix = type().name;
  IsEditor = engine::Application::isEditor();
}

std::string HfnBehaviour::Prefix() const {
  // An empty prefix drops the time as well, though FormatText still adds its separating space.
  if (LogPrefix.empty()) return {};
  if (IsEditor) return Corvane::Format("<color={0}>[{1}]</color> ", ColorName(LogPrefixColor), LogPrefix);
  return Corvane::Format("{0} [{1}]", UtcRoundTrip(), LogPrefix);
}

std::string HfnBehaviour::FormatText(std::string_view text) const {
  std::string body(text);
  if (IsEditor) body = Corvane::Format("<color={0}>{1} </color>", ColorName(LogTextColor), body);
  return Corvane::Format("{0} {1}", Prefix(), body);
}

void HfnBehaviour::LogFormat(std::string_view format, std::span<const Corvane::FormatArg> args) const {
  // Equal levels pass: at Warn this is skipped while warnings and errors are written, and None
  // silences all three.
  if (_VerbosityLevel <= Verbosity::Info)
    Tolvar::Log::Info(type().name, FormatText(Corvane::Format(format, args)));
}

void HfnBehaviour::LogWarningFormat(std::string_view format, std::span<const Corvane::FormatArg> args) const {
  if (_VerbosityLevel <= Verbosity::Warn)
    Tolvar::Log::Warn(type().name, FormatText(Corvane::Format(format, args)));
}

void HfnBehaviour::LogErrorFormat(std::string_view format, std::span<const Corvane::FormatArg> args) const {
  if (_VerbosityLevel <= Verbosity::Error)
    Tolvar::Log::Error(type().name, FormatText(Corvane::Format(format, args)));
}

// The context object is ignored, and the text goes out without prefix or colour.
void HfnBehaviour::Log(const engine::Object*, std::string_view text) {
  if (_IsLoggingEnabled) Tolvar::Log::Info("HfnBehaviour", text);
}

void HfnBehaviour::LogWarning(const engine::Object*, std::string_view text) {
  if (_IsLoggingEnabled) Tolvar::Log::Warn("HfnBehaviour", text);
}

void HfnBehaviour::LogError(const engine::Object*, std::string_view text) {
  if (_IsLoggingEnabled) Tolvar::Log::Error("HfnBehaviour", text);
}

}  // namespace Harrowfen

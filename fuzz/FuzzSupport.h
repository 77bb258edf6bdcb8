#pragma once

// Helpers shared by the fuzz targets: the input as text, a check that stops
// the run with a readable reason, a quiet logger and the write-back check of
// described records.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "common/Log.h"
#include "engine/Debug.h"
#include "platform/json/Json.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
  return std::span<const std::uint8_t>(data, size);
}

// At most 400 bytes of a text, for reports.
inline std::string Excerpt(std::string_view text) {
  if (text.size() <= 400) return std::string(text);
  return std::string(text.substr(0, 400)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A broken property: libFuzzer records the input as a crash.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_CHECK(cond)                                      \
  do {                                                        \
    if (!(cond)) ::fuzz::Fail(#cond, __FILE__, __LINE__);     \
  } while (false)

// Drops every engine console line.
class SilentLogHandler final : public engine::ILogHandler {
 public:
  void LogFormat(engine::LogType, const engine::LogContext&, std::string_view) override {}
  void LogException(const std::exception_ptr&, const engine::LogContext&) override {}
};

// The calling thread becomes the logger's main thread, so lines are written
// (and formatted) at once instead of queueing without end, and the console
// drops them: the code paths run, the output stays quiet.
inline void QuietLogs() {
  Tolvar::Log::Initialize(std::this_thread::get_id());
  Tolvar::Log::SetLogLevel(Tolvar::Log::Level::Trace);
  engine::Debug::SetLogHandler(std::make_shared<SilentLogHandler>());
}

// Two JSON values alike in kind, member order and content. Doubles may
// differ in the last place: the JSON parser in use does not always round
// decimal text to the nearest double, so the shortest text of a double can
// read back one step away.
inline bool SameJson(const boost::json::value& a, const boost::json::value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case boost::json::kind::double_: {
      const double x = a.get_double();
      const double y = b.get_double();
      return x == y || std::fabs(x - y) <= 4 * std::fabs(std::nextafter(x, y) - x);
    }
    case boost::json::kind::array: {
      const auto& p = a.get_array();
      const auto& q = b.get_array();
      if (p.size() != q.size()) return false;
      for (std::size_t i = 0; i < p.size(); ++i)
        if (!SameJson(p[i], q[i])) return false;
      return true;
    }
    case boost::json::kind::object: {
      const auto& p = a.get_object();
      const auto& q = b.get_object();
      if (p.size() != q.size()) return false;
      for (auto i = p.begin(), j = q.begin(); i != p.end(); ++i, ++j)
        if (i->key() != j->key() || !SameJson(i->value(), j->value())) return false;
      return true;
    }
    default:
      return a == b;
  }
}

// Stops the run unless two written texts hold the same JSON.
inline void CheckSameText(const std::string& first, const std::string& second) {
  if (first == second) return;
  if (SameJson(platform::json::Parse(first), platform::json::Parse(second))) return;
  std::fprintf(stderr, "first:  %s\nsecond: %s\n", Excerpt(first).c_str(), Excerpt(second).c_str());
  FUZZ_CHECK(!"both texts hold the same JSON");
}

// A record read from outside writes a text that reads back to a record
// writing the same text.
template <class T>
void CheckWritesBack(const T& read, const platform::json::ReadOptions& options = {}) {
  const std::string written = platform::json::Write(read);
  T second{};
  try {
    second = platform::json::Read<T>(written, options);
  } catch (const platform::json::JsonError& e) {
    std::fprintf(stderr, "written text does not read back: %s\n%s\n", e.what(), Excerpt(written).c_str());
    FUZZ_CHECK(!"written text reads back");
  }
  CheckSameText(written, platform::json::Write(second));
}

// Reads text as T with the given options; when that works, checks the
// write-back. Only JsonError may escape the read.
template <class T>
void ReadAndWriteBack(std::string_view text, const platform::json::ReadOptions& options = {}) {
  T read{};
  try {
    read = platform::json::Read<T>(text, options);
  } catch (const platform::json::JsonError&) {
    return;
  }
  CheckWritesBack(read, options);
}

}  // namespace fuzz

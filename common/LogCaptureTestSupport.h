#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/Log.h"
#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"

namespace Corvane::Test {

// The system tests' one log capture. While alive it records every line the
// application log hands its callbacks (level, tag, message) and every line
// that reaches the engine console (installed as the console's handler; the
// previous handler is put back on destruction). Either may come from any
// thread.
//
// Header-only, so that any folder's tests can use it without linking another
// folder's test support.
class LogCapture {
 public:
  enum class Logger {
    Fresh,  // the log put in its initial state, initialised on this thread (and reset again at the end)
    Keep,   // the log left as the test set it up
  };
  struct Line {
    Tolvar::Log::Level level;
    std::string tag;
    std::string message;
  };

  explicit LogCapture(Logger logger = Logger::Fresh)
      : _logger(logger),
        _console(std::make_shared<engine::ConsoleRecorder>()),
        _previousHandler(engine::Debug::logHandler()) {
    if (_logger == Logger::Fresh) Tolvar::Log::ResetForTesting();
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [this](Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
          std::lock_guard lock(_mutex);
          _lines.push_back({level, tag, message});
        }));
    if (_logger == Logger::Fresh) Tolvar::Log::Initialize(std::this_thread::get_id());
    engine::Debug::SetLogHandler(_console);
  }
  ~LogCapture() {
    engine::Debug::SetLogHandler(_previousHandler);
    Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, {}));
    if (_logger == Logger::Fresh) Tolvar::Log::ResetForTesting();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The application log's lines, in order.
  std::vector<Line> lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
  }
  // The messages of the lines of one level.
  std::vector<std::string> Messages(Tolvar::Log::Level level) const {
    std::vector<std::string> out;
    for (const auto& l : lines())
      if (l.level == level) out.push_back(l.message);
    return out;
  }
  // Each line as "<tag> <message>".
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines()) out.push_back(l.tag + " " + l.message);
    return out;
  }

  // The engine console's lines: their types and texts.
  std::vector<std::pair<engine::LogType, std::string>> console() const {
    std::vector<std::pair<engine::LogType, std::string>> out;
    for (const auto& l : _console->lines()) out.emplace_back(l.type, l.text);
    return out;
  }
  // The texts of the console lines of one type.
  std::vector<std::string> Console(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& l : _console->lines())
      if (l.type == type) out.push_back(l.text);
    return out;
  }
  void ClearConsole() { _console->Clear(); }

 private:
  Logger _logger;
  std::shared_ptr<engine::ConsoleRecorder> _console;
  std::shared_ptr<engine::ILogHandler> _previousHandler;
  mutable std::mutex _mutex;
  std::vector<Line> _lines;
};

}  // namespace Corvane::Test

/*
 * Appends each console line to one list under a mutex, and hands readers a copy that later logging
 * does not change.
 */
#include "engine/ConsoleRecorder.h"

namespace engine {

void ConsoleRecorder::LogFormat(LogType type, const LogContext& context, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({type, context.name, std::string(text), false});
}

void ConsoleRecorder::LogException(const std::exception_ptr& exception, const LogContext& context) {
  // Built before the lock is taken, so other logging threads do not wait for the formatting.
  std::string text = Debug::ExceptionText(exception);
  std::lock_guard lock(mutex_);
  lines_.push_back({LogType::Exception, context.name, std::move(text), true});
}

std::vector<ConsoleRecorder::Line> ConsoleRecorder::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void ConsoleRecorder::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine

#include "app/LogTestSupport.h"

#include <mutex>

namespace Corvane::Test {

struct ConsoleCapture::Recorder final : engine::ILogHandler {
  void LogFormat(engine::LogType type, const engine::LogContext&, std::string_view text) override {
    Add(type, std::string(text));
  }
  void LogException(const std::exception_ptr& e, const engine::LogContext&) override {
    Add(engine::LogType::Exception, engine::Debug::ExceptionText(e));
  }
  void Add(engine::LogType type, std::string text) {
    std::lock_guard lock(mutex);
    lines.emplace_back(type, std::move(text));
  }
  mutable std::mutex mutex;
  std::vector<std::pair<engine::LogType, std::string>> lines;
};

ConsoleCapture::ConsoleCapture() : recorder_(std::make_shared<Recorder>()), previous_(engine::Debug::logHandler()) {
  engine::Debug::SetLogHandler(recorder_);
}

ConsoleCapture::~ConsoleCapture() { engine::Debug::SetLogHandler(previous_); }

std::vector<std::pair<engine::LogType, std::string>> ConsoleCapture::lines() const {
  std::lock_guard lock(recorder_->mutex);
  return recorder_->lines;
}

std::vector<std::string> ConsoleCapture::Lines(engine::LogType type) const {
  std::lock_guard lock(recorder_->mutex);
  std::vector<std::string> out;
  for (const auto& [t, text] : recorder_->lines)
    if (t == type) out.push_back(text);
  return out;
}

void ConsoleCapture::Clear() {
  std::lock_guard lock(recorder_->mutex);
  recorder_->lines.clear();
}

}  // namespace Corvane::Test

#include "app/LogTestSupport.h"

namespace Corvane::Test {

ConsoleCapture::ConsoleCapture()
    : recorder_(std::make_shared<engine::ConsoleRecorder>()), previous_(engine::Debug::logHandler()) {
  engine::Debug::SetLogHandler(recorder_);
}

ConsoleCapture::~ConsoleCapture() { engine::Debug::SetLogHandler(previous_); }

std::vector<std::pair<engine::LogType, std::string>> ConsoleCapture::lines() const {
  std::vector<std::pair<engine::LogType, std::string>> out;
  for (const auto& l : recorder_->lines()) out.emplace_back(l.type, l.text);
  return out;
}

std::vector<std::string> ConsoleCapture::Lines(engine::LogType type) const {
  std::vector<std::string> out;
  for (const auto& l : recorder_->lines())
    if (l.type == type) out.push_back(l.text);
  return out;
}

void ConsoleCapture::Clear() { recorder_->Clear(); }

}  // namespace Corvane::Test

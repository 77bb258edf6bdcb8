/*
 * Installs a recorder as the log handler for the lifetime of a LogCapture and turns the recorded
 * lines into text or counts.
 */
#include "engine/LogCaptureTestSupport.h"

namespace engine::test {

LogCapture::LogCapture() : recorder_(std::make_shared<ConsoleRecorder>()) { Debug::SetLogHandler(recorder_); }

LogCapture::~LogCapture() { Debug::SetLogHandler(nullptr); }

std::vector<std::string> LogCapture::Lines() const {
  std::vector<std::string> out;
  for (const auto& l : recorder_->lines()) {
    if (l.exception)
      out.push_back("Exception [" + l.context + "]: " + l.text);
    else
      out.push_back(std::string(LogTypeName(l.type)) + ": " + l.text);
  }
  return out;
}

std::size_t LogCapture::Count(LogType type) const {
  std::size_t n = 0;
  for (const auto& l : recorder_->lines()) n += l.type == type ? 1 : 0;
  return n;
}

// Compares with the formatted line, type included, so "Error: " is a usable prefix. An empty
// prefix counts every line, and a line shorter than the prefix never matches.
std::size_t LogCapture::Count(std::string_view prefix) const {
  std::size_t n = 0;
  for (const auto& l : Lines()) n += std::string_view(l).substr(0, prefix.size()) == prefix ? 1 : 0;
  return n;
}

void LogCapture::Clear() { recorder_->Clear(); }

}  // namespace engine::test

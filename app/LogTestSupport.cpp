/*
 * Copies the recorder's lines out for tests to compare, as pairs of type and text or as the texts
 * of one type.
 */
#include "app/LogTestSupport.h"

namespace Corvane::Test {

ConsoleCapture::ConsoleCapture()
    : _recorder(std::make_shared<engine::ConsoleRecorder>()), _previous(engine::Debug::logHandler()) {
  // The initializer list has already read the earlier handler; read after this call, it would be
  // the recorder itself.
  engine::Debug::SetLogHandler(_recorder);
}

ConsoleCapture::~ConsoleCapture() { engine::Debug::SetLogHandler(_previous); }

std::vector<std::pair<engine::LogType, std::string>> ConsoleCapture::lines() const {
  std::vector<std::pair<engine::LogType, std::string>> out;
  for (const auto& l : _recorder->lines()) out.emplace_back(l.type, l.text);
  return out;
}

std::vector<std::string> ConsoleCapture::Lines(engine::LogType type) const {
  std::vector<std::string> out;
  for (const auto& l : _recorder->lines())
    if (l.type == type) out.push_back(l.text);
  return out;
}

void ConsoleCapture::Clear() { _recorder->Clear(); }

}  // namespace Corvane::Test

#include "app/LogSplitter.h"

#include <utility>

namespace Tolvar {
namespace {

std::mutex& InstanceMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<LogSplitter>& InstanceSlot() {
  static std::shared_ptr<LogSplitter> inst;
  return inst;
}

// Length in UTF-16 code units of UTF-8 text (a four-byte sequence is a
// surrogate pair, two units).
size_t Utf16Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    n += (c >= 0xF0) ? 2 : 1;
  }
  return n;
}

// Byte offset of the first `units` UTF-16 units of s. A character is never cut:
// when the boundary falls inside a surrogate pair the piece ends before it.
size_t Utf16Prefix(std::string_view s, size_t units) {
  size_t count = 0;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    size_t w = c >= 0xF0 ? 2 : 1;
    if (count + w > units) break;
    count += w;
    i += len;
  }
  return i < s.size() ? i : s.size();
}

}  // namespace

LogSplitter::LogSplitter(std::shared_ptr<engine::ILogHandler> defaultHandler)
    : _defaultHandler(defaultHandler ? std::move(defaultHandler) : engine::Debug::defaultLogHandler()) {}

void LogSplitter::Init() { CreateInstance(); }

void LogSplitter::CreateInstance() {
  std::lock_guard lock(InstanceMutex());
  if (InstanceSlot()) return;
  auto inst = std::make_shared<LogSplitter>(engine::Debug::logHandler());
  InstanceSlot() = inst;
  engine::Debug::SetLogHandler(inst);
}

std::shared_ptr<LogSplitter> LogSplitter::Instance() {
  std::lock_guard lock(InstanceMutex());
  return InstanceSlot();
}

void LogSplitter::ResetForTesting() {
  std::lock_guard lock(InstanceMutex());
  if (!InstanceSlot()) return;
  if (engine::Debug::logHandler() == InstanceSlot()) engine::Debug::SetLogHandler(InstanceSlot()->_defaultHandler);
  InstanceSlot().reset();
}

void LogSplitter::LogFormat(engine::LogType logType, const engine::LogContext& context, std::string_view text) {
  if (Utf16Length(text) > kSplitAbove) {
    SplitLog(logType, context, text);
    return;
  }
  _defaultHandler->LogFormat(logType, context, text);
}

void LogSplitter::SplitLog(engine::LogType logType, const engine::LogContext& context, std::string_view message) {
  if (Utf16Length(message) <= kSplitAbove) {
    LogFormat(logType, context, message);
    return;
  }
  std::string copy(message);
  while (Utf16Length(copy) > kPieceLength) {
    size_t cut = Utf16Prefix(copy, kPieceLength);
    std::string piece = copy.substr(0, cut);
    piece += kContinued;
    LogFormat(logType, context, piece);
    copy = std::string(kContinuation) + copy.substr(cut);
  }
  LogFormat(logType, context, copy);
}

void LogSplitter::LogException(const std::exception_ptr& exception, const engine::LogContext& context) {
  // "Type: message" of the exception and of each nested cause, one a line.
  std::string text = engine::Debug::ExceptionText(exception);
  text += '\n';
  SplitLog(engine::LogType::Exception, context, text);
}

}  // namespace Tolvar

#include "common/LogSplitter.h"

#include "engine/Utf8.h"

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

// One character of UTF-8 text at the front of s: its length in bytes and in
// UTF-16 code units. A well-formed sequence of four bytes is a surrogate pair
// (two units); an ill-formed sequence (a stray continuation byte, a truncated
// or overlong sequence, a surrogate or a value past U+10FFFF) is its maximal
// valid prefix, at least one byte, and counts as one replacement character.
// Counting and cutting both go through here, so they always agree.
struct Character {
  size_t bytes;
  size_t units;
};

Character NextCharacter(std::string_view s) {
  const engine::utf8::Character c = engine::utf8::Next(s);
  return {c.bytes, c.valid && c.codePoint >= 0x10000 ? size_t{2} : size_t{1}};
}

// Length of s in UTF-16 code units.
size_t Utf16Length(std::string_view s) {
  size_t units = 0;
  for (size_t i = 0; i < s.size();) {
    const Character c = NextCharacter(s.substr(i));
    i += c.bytes;
    units += c.units;
  }
  return units;
}

// The longest prefix of s of at most `units` UTF-16 units that ends between
// characters: its byte length and its units.
Character Utf16Prefix(std::string_view s, size_t units) {
  Character prefix{0, 0};
  while (prefix.bytes < s.size()) {
    const Character c = NextCharacter(s.substr(prefix.bytes));
    if (prefix.units + c.units > units) break;
    prefix.bytes += c.bytes;
    prefix.units += c.units;
  }
  return prefix;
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

// Pieces of kPieceLength units: the first of the message, each later one
// after kContinuation; every piece but the last ends with kContinued. The
// message is walked once, and each piece goes to the default handler as one
// line (it is at most kPieceLength + kContinued units, under the split limit).
void LogSplitter::SplitLog(engine::LogType logType, const engine::LogContext& context, std::string_view message) {
  size_t left = Utf16Length(message);
  if (left <= kSplitAbove) {
    _defaultHandler->LogFormat(logType, context, message);
    return;
  }
  static_assert(kContinued.size() == kContinuation.size());  // both plain ASCII
  const size_t marker = kContinuation.size();
  std::string piece;
  bool first = true;
  while (true) {
    const size_t lead = first ? 0 : marker;
    piece.assign(first ? std::string_view() : kContinuation);
    if (lead + left <= kPieceLength) {
      piece.append(message);
      _defaultHandler->LogFormat(logType, context, piece);
      return;
    }
    const Character cut = Utf16Prefix(message, kPieceLength - lead);
    piece.append(message.substr(0, cut.bytes)).append(kContinued);
    _defaultHandler->LogFormat(logType, context, piece);
    message.remove_prefix(cut.bytes);
    left -= cut.units;
    first = false;
  }
}

void LogSplitter::LogException(const std::exception_ptr& exception, const engine::LogContext& context) {
  // "Type: message" of the exception and of each nested cause, one a line.
  std::string text = engine::Debug::ExceptionText(exception);
  text += '\n';
  SplitLog(engine::LogType::Exception, context, text);
}

}  // namespace Tolvar

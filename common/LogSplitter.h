#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Debug.h"

namespace Tolvar {

// The engine log handler that cuts over-long console messages into pieces:
// a message of more than 700 UTF-16 code units is written as pieces of 512
// units followed by "[...v]", each further piece starting with "[^...]";
// shorter messages go to the handler that was installed before, unchanged.
// Any bytes are accepted: an ill-formed UTF-8 sequence counts as one
// character (as its replacement character would), and a cut never falls
// inside a character or a sequence. Each piece reaches the handler as one
// line; splitting walks the message once.
class LogSplitter final : public engine::ILogHandler {
 public:
  static constexpr size_t kSplitAbove = 700;
  static constexpr size_t kPieceLength = 512;
  static constexpr std::string_view kContinued = "[...v]";
  static constexpr std::string_view kContinuation = "[^...]";

  explicit LogSplitter(std::shared_ptr<engine::ILogHandler> defaultHandler);

  // Installs the one splitter over the engine logger's current handler the
  // first time it is called; later calls do nothing.
  static void Init();
  static void CreateInstance();
  static std::shared_ptr<LogSplitter> Instance();

  void LogFormat(engine::LogType logType, const engine::LogContext& context, std::string_view text) override;
  void LogException(const std::exception_ptr& exception, const engine::LogContext& context) override;
  // Writes message through this handler, in pieces when it is too long.
  void SplitLog(engine::LogType logType, const engine::LogContext& context, std::string_view message);

  // Tests: puts the handler the splitter replaced back and forgets the instance.
  static void ResetForTesting();

 private:
  std::shared_ptr<engine::ILogHandler> _defaultHandler;
};

}  // namespace Tolvar

#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;
template <class... A>
class Event;

// Severity of an engine log line.
enum class LogType { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log", "Exception".
std::string_view LogTypeName(LogType type);

// What a log line is about: an engine object, or just a name (a routine host,
// a subsystem). Only the name is kept for output; the object pointer is for
// handlers on the main thread and may be null.
struct LogContext {
  LogContext() = default;
  LogContext(const Object* object);  // NOLINT(google-explicit-constructor)
  LogContext(const Object& object);  // NOLINT(google-explicit-constructor)
  LogContext(std::string_view name) : name(name) {}       // NOLINT
  LogContext(const std::string& name) : name(name) {}     // NOLINT
  LogContext(const char* name) : name(name ? name : "") {}  // NOLINT

  const Object* object = nullptr;
  std::string name;
};

// Receives every engine log line. Replaceable (Debug::SetLogHandler); calls
// come on whatever thread logged, so implementations must be thread-safe.
class ILogHandler {
 public:
  virtual ~ILogHandler() = default;
  virtual void LogFormat(LogType type, const LogContext& context, std::string_view text) = 0;
  virtual void LogException(const std::exception_ptr& exception, const LogContext& context) = 0;
};

// The engine console. Every function may be called from any thread.
class Debug {
 public:
  static void Log(std::string_view message, const LogContext& context = {});
  static void LogWarning(std::string_view message, const LogContext& context = {});
  static void LogError(std::string_view message, const LogContext& context = {});
  static void LogAssertion(std::string_view message, const LogContext& context = {});
  static void LogFormat(LogType type, std::string_view message, const LogContext& context = {});
  static void LogException(const std::exception_ptr& exception, const LogContext& context = {});
  static void LogException(const std::exception& exception, const LogContext& context = {});

  // The handler lines go to; never null. The default one writes to stderr.
  static std::shared_ptr<ILogHandler> logHandler();
  // Installs a handler; null puts the default one back.
  static void SetLogHandler(std::shared_ptr<ILogHandler> handler);
  static std::shared_ptr<ILogHandler> defaultLogHandler();

  // Raised for every line that goes through the console functions above, on
  // the thread that logged, with (message, stack text, type). For exceptions
  // the message is "Type: what" and the stack text holds the nested causes
  // and the call stack; for other lines the stack text is the call stack.
  using LogMessageEvent = Event<const std::string&, const std::string&, LogType>;
  static LogMessageEvent& logMessageReceived();

  // "Type: message" of an exception, with "\n"-separated nested causes.
  static std::string ExceptionText(const std::exception_ptr& exception);
  // The current call stack as text, one frame a line, skipping `skip` frames
  // of the caller.
  static std::string StackTraceText(int skip = 0);
};

}  // namespace engine

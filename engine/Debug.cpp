#include "engine/Debug.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/Event.h"
#include "engine/TypeInfo.h"

namespace engine {

namespace {

using detail::Demangle;

class StderrLogHandler final : public ILogHandler {
 public:
  void LogFormat(LogType type, const LogContext& context, std::string_view text) override {
    Write(type, context, text);
  }
  void LogException(const std::exception_ptr& exception, const LogContext& context) override {
    Write(LogType::Exception, context, Debug::ExceptionText(exception));
  }

 private:
  void Write(LogType type, const LogContext& context, std::string_view text) {
    std::string line(LogTypeName(type));
    if (!context.name.empty()) line += " [" + context.name + "]";
    line += ": ";
    line += text;
    line += '\n';
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  std::mutex mutex_;
};

std::mutex& HandlerMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<ILogHandler>& CurrentHandler() {
  static std::shared_ptr<ILogHandler> h = Debug::defaultLogHandler();
  return h;
}

// Set while this thread raises the log event, so a handler that logs does not
// raise it again (its line still reaches the log handler).
thread_local bool tRaising = false;

// A receiver that throws is written to the console the first time only (it
// may throw on every line); the other receivers get the line all the same.
void ReportReceiverFault(std::uint64_t receiver, const std::exception_ptr& fault) {
  static std::mutex mutex;
  static std::unordered_set<std::uint64_t> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.insert(receiver).second) return;
  }
  Debug::logHandler()->LogFormat(
      LogType::Error, "Debug", "A log receiver failed and is reported once: " + Debug::ExceptionText(fault));
}

void Raise(const std::string& message, const std::string& stack, LogType type) {
  if (tRaising) return;
  tRaising = true;
  Debug::logMessageReceived().RaiseReporting(ReportReceiverFault, message, stack, type);
  tRaising = false;
}

}  // namespace

void detail::ReportHandlerFault(const std::exception_ptr& fault) noexcept {
  try {
    Debug::LogException(fault, "Event");
  } catch (...) {
    // The console itself failed: nothing is left to report to.
  }
}

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

std::shared_ptr<ILogHandler> Debug::defaultLogHandler() {
  static const std::shared_ptr<ILogHandler> h = std::make_shared<StderrLogHandler>();
  return h;
}

std::shared_ptr<ILogHandler> Debug::logHandler() {
  std::lock_guard lock(HandlerMutex());
  return CurrentHandler();
}

void Debug::SetLogHandler(std::shared_ptr<ILogHandler> handler) {
  std::lock_guard lock(HandlerMutex());
  CurrentHandler() = handler ? std::move(handler) : defaultLogHandler();
}

Debug::LogMessageEvent& Debug::logMessageReceived() {
  static LogMessageEvent e;
  return e;
}

void Debug::LogFormat(LogType type, std::string_view message, const LogContext& context) {
  logHandler()->LogFormat(type, context, message);
  if (!logMessageReceived().empty() && !tRaising) Raise(std::string(message), StackTraceText(1), type);
}

void Debug::Log(std::string_view message, const LogContext& context) {
  LogFormat(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const LogContext& context) {
  LogFormat(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const LogContext& context) {
  LogFormat(LogType::Error, message, context);
}
void Debug::LogAssertion(std::string_view message, const LogContext& context) {
  LogFormat(LogType::Assert, message, context);
}

void Debug::LogException(const std::exception_ptr& exception, const LogContext& context) {
  logHandler()->LogException(exception, context);
  if (logMessageReceived().empty() || tRaising) return;
  std::string text = ExceptionText(exception);
  std::string message = text.substr(0, text.find('\n'));
  std::string stack = text.size() > message.size() ? text.substr(message.size() + 1) + "\n" : std::string();
  stack += StackTraceText(1);
  Raise(message, stack, LogType::Exception);
}

void Debug::LogException(const std::exception& exception, const LogContext& context) {
  // The exception being handled keeps its nested causes; any other one is
  // logged by its type and text.
  std::exception_ptr p = std::current_exception();
  if (p) {
    try {
      std::rethrow_exception(p);
    } catch (const std::exception& current) {
      if (&current != &exception) p = nullptr;
    } catch (...) {
      p = nullptr;
    }
  }
  if (p) {
    LogException(p, context);
    return;
  }
  const std::string text = Demangle(typeid(exception).name()) + ": " + exception.what();
  logHandler()->LogFormat(LogType::Exception, context, text);
  if (!logMessageReceived().empty() && !tRaising) Raise(text, StackTraceText(1), LogType::Exception);
}

std::string Debug::ExceptionText(const std::exception_ptr& exception) {
  if (!exception) return "Exception: (none)";
  std::string out;
  std::exception_ptr next = exception;
  for (int depth = 0; next && depth < 16; ++depth) {
    std::exception_ptr inner;
    try {
      std::rethrow_exception(next);
    } catch (const std::exception& e) {
      std::type_info* t = abi::__cxa_current_exception_type();
      if (!out.empty()) out += '\n';
      out += Demangle(t ? t->name() : typeid(e).name());
      out += ": ";
      out += e.what();
      try {
        std::rethrow_if_nested(e);
      } catch (...) {
        inner = std::current_exception();
      }
    } catch (...) {
      std::type_info* t = abi::__cxa_current_exception_type();
      if (!out.empty()) out += '\n';
      out += t ? Demangle(t->name()) : std::string("unknown exception");
    }
    next = inner;
  }
  return out;
}

namespace {

// One return address as the C library names it ("module(symbol+offset)
// [address]"). Naming searches the loaded modules' symbol tables, which
// took a sixth of a busy client's time when every log line carries its
// stack, so each address is named once. Code addresses are a bounded set;
// the bound only guards against a module loaded and unloaded again and again.
// Never destroyed: a thread may still log while the program's statics go.
std::string FrameName(void* address) {
  static std::mutex& mutex = *new std::mutex;
  static auto& names = *new std::unordered_map<void*, std::string>;
  {
    std::lock_guard lock(mutex);
    if (auto found = names.find(address); found != names.end()) return found->second;
  }
  char** named = ::backtrace_symbols(&address, 1);
  std::string name = named ? named[0] : "?";
  std::free(named);
  std::lock_guard lock(mutex);
  if (names.size() >= 65536) names.clear();
  names.emplace(address, name);
  return name;
}

}  // namespace

std::string Debug::StackTraceText(int skip) {
  void* frames[48];
  const int n = ::backtrace(frames, 48);
  std::string out;
  for (int i = 1 + (skip > 0 ? skip : 0); i < n; ++i) {
    out += FrameName(frames[i]);
    out += '\n';
  }
  return out;
}

}  // namespace engine

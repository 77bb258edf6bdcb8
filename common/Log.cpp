/*
 * Sends log lines, exceptions and assertions to registered callbacks, and the first two to the
 * engine console as well. On the main thread, once Initialize has named it, a line is written at
 * once; from another thread, or before that, it waits in a queue until ProcessQueue writes it.
 * Engine output can be captured and handed to the same callbacks, with a per-thread flag keeping
 * the logger's own console writes out of that path. The shared state sits in one object, with
 * separate locks for switches, queue and capture.
 */
#include "common/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>

namespace Tolvar {
namespace {

struct State {
  // Switches and prefix: read by every logging thread, changed rarely.
  std::shared_mutex configMutex;
  // An absent set means that no switch of that kind has been made yet; configMutex guards both
  // sets and the prefix.
  std::optional<std::unordered_set<std::string>> enabledTags;
  std::optional<std::unordered_set<std::string>> disabledTags;
  std::string prefix;
  // Atomic, so the level test in ShouldLog takes no lock.
  std::atomic<int32_t> logLevel{static_cast<int32_t>(Log::Level::Error)};

  // A raise calls the list as it was when it began; safe from any thread.
  Log::CallbackEvent callbacks;

  std::atomic<bool> initialized{false};
  std::atomic<std::thread::id> mainThreadId{};

  std::mutex queueMutex;
  std::deque<Log::DelayedLogData> queue;

  std::mutex grabMutex;
  std::optional<engine::EventToken> grabToken;
};

State& S() {
  static State* s = new State();  // never destroyed: logging may happen during exit
  return *s;
}

// Per thread, so engine output from other threads is still captured while this one writes.
thread_local bool inLogger = false;

struct InLoggerScope {
  InLoggerScope() : outer(inLogger) { inLogger = true; }
  // Restores the outer value instead of false, because scopes nest: a fault reported while an
  // assertion is being written must not end the assertion's scope early.
  ~InLoggerScope() { inLogger = outer; }
  const bool outer;
};

// A receiver that throws is written to the console once (it may throw on
// every line), never to the receivers, and never into the logging caller;
// every other receiver still gets the line.
void ReportReceiverFault(std::uint64_t receiver, const std::exception_ptr& fault) {
  static std::mutex mutex;
  static std::unordered_set<std::uint64_t> reported;
  {
    std::lock_guard lock(mutex);
    // insert reports false for a receiver already in the set, which ends the repeat here. The lock
    // covers the set only and is released before the console write.
    if (!reported.insert(receiver).second) return;
  }
  InLoggerScope scope;
  engine::Debug::LogError("A log callback failed and is reported once: " + engine::Debug::ExceptionText(fault));
}

void CallCallbacks(Log::Level level, const std::string& tag, const std::string& message) {
  S().callbacks.RaiseReporting(ReportReceiverFault, level, tag, message);
}

// ---- console ---------------------------------------------------------------

// The logger's own console writes; the engine capture ignores them.
void ConsoleWrite(Log::Level level, const std::string& text) {
  if (level == Log::Level::Warn) {
    engine::Debug::LogWarning(text);
  } else if (level == Log::Level::Error) {
    engine::Debug::LogError(text);
  } else {
    engine::Debug::Log(text);
  }
}

void ConsoleException(const std::exception_ptr& e, const std::string& text) {
  if (e) {
    engine::Debug::LogException(e);
  } else {
    engine::Debug::LogFormat(engine::LogType::Exception, text);
  }
}

// ---- text ------------------------------------------------------------------

std::string UtcDateTime(std::chrono::system_clock::time_point t) {
  // UTC whatever the local time zone; the epoch itself gives "1970-01-01 00:00:00Z".
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// The search text must not be empty, since an empty one matches at every position and the loop
// would not end. Stepping past the inserted text keeps a replacement that contains the search text
// from being replaced again.
void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
  size_t pos = 0;
  while ((pos = s.find(what, pos)) != std::string::npos) {
    s.replace(pos, what.size(), with);
    pos += with.size();
  }
}

// With the prefix "[{tag}]", the tag "Net" and the message "up", the line is "[Net] up". The
// message is appended after the placeholders are filled, so a "{tag}" inside it stays as written.
std::string ApplyPrefix(std::string_view msg, std::string_view tag, std::chrono::system_clock::time_point t) {
  std::string filled;
  {
    std::shared_lock lock(S().configMutex);
    if (S().prefix.empty()) return std::string(msg);
    // Copied under the lock so that the formatting below runs without it.
    filled = S().prefix;
  }
  if (filled.find("{datetime}") != std::string::npos) ReplaceAll(filled, "{datetime}", UtcDateTime(t));
  ReplaceAll(filled, "{tag}", tag);
  filled += ' ';
  filled += msg;
  return filled;
}

bool OnMainThread() {
  State& s = S();
  // False for every thread until Initialize has run, which sends early lines to the queue.
  return s.initialized.load(std::memory_order_acquire) && s.mainThreadId.load() == std::this_thread::get_id();
}

void Enqueue(Log::DelayedLogData line) {
  State& s = S();
  std::lock_guard lock(s.queueMutex);
  s.queue.push_back(std::move(line));
}

// Writes one line as a main-thread line is written.
void WriteNow(Log::Level level, const std::string& tag, std::string_view msg,
              std::chrono::system_clock::time_point t) {
  std::string line = ApplyPrefix(msg, tag, t);
  // Callbacks run outside the logger scope, so what a callback itself writes to the engine console
  // can still be captured.
  CallCallbacks(level, tag, line);
  InLoggerScope scope;
  ConsoleWrite(level, line);
}

// The text goes out without the prefix, unlike an ordinary line.
void WriteExceptionNow(const std::string& tag, const std::string& text, const std::exception_ptr& e) {
  CallCallbacks(Log::Level::Exception, tag, text);
  InLoggerScope scope;
  ConsoleException(e, text);
}

// Reaches the callbacks only, with no console write. The scope covers them here, so engine output
// they cause on this thread is not captured.
void WriteAssertionNow(const std::string& text) {
  InLoggerScope scope;
  CallCallbacks(Log::Level::Assertion, "ASSERT", text);
}

}  // namespace

// ---- callbacks ---------------------------------------------------------------

Log::LogCallback::LogCallback(void (*fn)(Level, const std::string&, const std::string&)) {
  // The function's address is the key, so a second LogCallback made from the same function is
  // enough to deregister it.
  const void* key = reinterpret_cast<const void*>(fn);
  _attach = [key, fn](CallbackEvent& e) {
    if (fn) e.Add(key, fn);
  };
  _detach = [key](CallbackEvent& e) { e.RemoveAll(key); };
}

// Deregistering needs only the same key; the function passed along with it then plays no part.
Log::LogCallback::LogCallback(const void* key, Function fn) {
  _attach = [key, fn = std::move(fn)](CallbackEvent& e) {
    if (fn) e.Add(key, fn);
  };
  _detach = [key](CallbackEvent& e) { e.RemoveAll(key); };
}

void Log::RegisterCallback(LogCallback toCall) { toCall._attach(S().callbacks); }

void Log::DeRegisterCallback(const LogCallback& dontCall) { dontCall._detach(S().callbacks); }

// ---- initialisation ----------------------------------------------------------

void Log::Initialize(std::thread::id mainThreadId) {
  State& s = S();
  s.mainThreadId.store(mainThreadId);
  // The release store comes after the thread id is stored and pairs with the acquire in
  // OnMainThread, so a thread that sees the flag set also sees the id.
  s.initialized.store(true, std::memory_order_release);
}

bool Log::IsInitialized() { return S().initialized.load(std::memory_order_acquire); }

bool Log::CanLogNow() { return OnMainThread(); }

// ---- switches ------------------------------------------------------------------

void Log::SetPrefix(std::string_view prefix) {
  std::unique_lock lock(S().configMutex);
  S().prefix = std::string(prefix);
}

std::string Log::Prefix() {
  std::shared_lock lock(S().configMutex);
  return S().prefix;
}

void Log::SetLogLevel(Level level) { S().logLevel.store(static_cast<int32_t>(level)); }

Log::Level Log::LogLevel() { return static_cast<Level>(S().logLevel.load()); }

// Moves the tag from one set to the other, so a tag switched singly is never in both.
void Log::EnableTag(std::string_view tag) {
  State& s = S();
  std::unique_lock lock(s.configMutex);
  std::string t(tag);
  if (s.disabledTags) s.disabledTags->erase(t);
  if (!s.enabledTags) s.enabledTags.emplace();
  s.enabledTags->insert(std::move(t));
}

void Log::DisableTag(std::string_view tag) {
  State& s = S();
  std::unique_lock lock(s.configMutex);
  std::string t(tag);
  if (s.enabledTags) s.enabledTags->erase(t);
  if (!s.disabledTags) s.disabledTags.emplace();
  s.disabledTags->insert(std::move(t));
}

// Takes effect only while no enabled set exists; one made earlier, even by EnableTag, stays as it
// is.
void Log::EnableTags(const std::vector<std::string>& tags) {
  State& s = S();
  std::unique_lock lock(s.configMutex);
  if (!s.enabledTags) s.enabledTags.emplace(tags.begin(), tags.end());
}

void Log::DisableTags(const std::vector<std::string>& tags) {
  State& s = S();
  std::unique_lock lock(s.configMutex);
  if (!s.disabledTags) s.disabledTags.emplace(tags.begin(), tags.end());
}

// A tag in neither set counts as enabled, and one in both does too, because the enabled set is
// asked first.
bool Log::EnabledTag(std::string_view tag) {
  State& s = S();
  std::shared_lock lock(s.configMutex);
  if (!s.enabledTags && !s.disabledTags) return true;
  std::string t(tag);
  if (s.enabledTags && s.enabledTags->count(t)) return true;
  if (s.disabledTags && s.disabledTags->count(t)) return false;
  return true;
}

// The tag matters only below the log level: a line at or above it passes even with a disabled tag,
// and a lower one is dropped only when its tag is disabled.
bool Log::ShouldLog(std::string_view tag, Level level) {
  if (level == Level::Always) return true;
  if (static_cast<int32_t>(level) >= S().logLevel.load()) return true;
  return EnabledTag(tag);
}

// ---- writing -------------------------------------------------------------------

void Log::Write(Level level, std::string_view tag, std::string_view msg) {
  // Read once, so that the flag queued with the line matches whether the test was made here. Lines
  // from before initialisation are queued untested and meet the switches in force when they are
  // processed.
  bool initialized = IsInitialized();
  if (initialized && !ShouldLog(tag, level)) return;
  auto now = std::chrono::system_clock::now();
  if (initialized && OnMainThread()) {
    WriteNow(level, std::string(tag), msg, now);
    return;
  }
  Enqueue(DelayedLogData{std::string(tag), std::string(msg), level, now, nullptr, initialized});
}

namespace {

// The exception being handled when it is `e` itself, so that its dynamic type
// is kept; otherwise none.
std::exception_ptr PointerTo(const std::exception& e) {
  std::exception_ptr p = std::current_exception();
  if (!p) return nullptr;
  try {
    // Rethrowing is the way to look inside the pointer. It yields the same object, not a copy, so
    // comparing addresses tells whether e is the one being handled.
    std::rethrow_exception(p);
  } catch (const std::exception& current) {
    if (&current == &e) return p;
  } catch (...) {
  }
  return nullptr;
}

// A stand-in carrying "Type: message" for an exception that is not the one
// being handled (so no pointer to it can be had).
std::exception_ptr StandIn(const std::exception& e) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string type = (status == 0 && d) ? d : typeid(e).name();
  // The demangler allocates its result with malloc, so it must be freed here; on failure d is
  // null, which free accepts.
  std::free(d);
  return std::make_exception_ptr(std::runtime_error(type + ": " + e.what()));
}

}  // namespace

std::string Log::ExceptionText(std::exception_ptr e) { return engine::Debug::ExceptionText(e); }

std::string Log::ExceptionText(const std::exception& e) {
  std::exception_ptr p = PointerTo(e);
  return engine::Debug::ExceptionText(p ? p : StandIn(e));
}

void Log::Exception(std::string_view tag, const std::exception& e) {
  std::exception_ptr p = PointerTo(e);
  if (!p) p = StandIn(e);
  Exception(tag, p);
}

void Log::Exception(std::string_view tag, std::exception_ptr e) {
  bool initialized = IsInitialized();
  if (initialized && !ShouldLog(tag, Level::Exception)) return;
  // Turned into text now, while the exception object itself travels along for the console, which
  // prefers it to the text.
  std::string text = engine::Debug::ExceptionText(e);
  if (initialized && OnMainThread()) {
    WriteExceptionNow(std::string(tag), text, e);
    return;
  }
  Enqueue(DelayedLogData{std::string(tag), std::move(text), Level::Exception,
                         std::chrono::system_clock::now(), e, initialized});
}

void Log::Assert(bool that, std::string_view msg) {
  if (that) return;
  auto now = std::chrono::system_clock::now();
  // The prefix and the call stack are added on the asserting thread, because the stack would be a
  // different one by the time the queue is processed.
  std::string text = ApplyPrefix(msg, "Assert", now);
  text += "\nCallstack:\n";
  text += engine::Debug::StackTraceText(1);
  if (OnMainThread()) {
    WriteAssertionNow(text);
    return;
  }
  // Assertions pass no level test, so a queued one counts as tested.
  Enqueue(DelayedLogData{"ASSERT", std::move(text), Level::Assertion, now, nullptr, true});
}

// ---- queue -----------------------------------------------------------------------

void Log::ProcessQueue(int itemsToProcess) {
  std::vector<DelayedLogData> taken;
  {
    State& s = S();
    std::lock_guard lock(s.queueMutex);
    while (itemsToProcess-- > 0 && !s.queue.empty()) {
      taken.push_back(std::move(s.queue.front()));
      s.queue.pop_front();
    }
  }
  // Written after the queue lock is released: a callback may log again, and queueing that line
  // under the held lock would deadlock.
  for (DelayedLogData& line : taken) {
    switch (line.Level) {
      case Level::Assertion:
        // Already prefixed by Assert, so it must not go through WriteNow, which would add the
        // prefix a second time.
        WriteAssertionNow(line.FormattedString);
        break;
      case Level::Exception:
        if (!line.LevelTested && !ShouldLog(line.Tag, line.Level)) break;
        WriteExceptionNow(line.Tag, line.FormattedString, line.ExceptionObject);
        break;
      default:
        if (!line.LevelTested && !ShouldLog(line.Tag, line.Level)) break;
        // The stored time makes "{datetime}" show when the line was logged, while the prefix text
        // is the one in force now.
        WriteNow(line.Level, line.Tag, line.FormattedString, line.Time);
        break;
    }
  }
}

size_t Log::QueuedLineCount() {
  State& s = S();
  std::lock_guard lock(s.queueMutex);
  return s.queue.size();
}

// ---- engine capture ------------------------------------------------------------

void Log::GrabEngineUncaughtLogsAndExceptions() {
  State& s = S();
  std::lock_guard lock(s.grabMutex);
  // A held token means the capture is running; a second subscription would deliver each engine
  // line twice.
  if (s.grabToken) return;
  s.grabToken = engine::Debug::logMessageReceived().Add(
      [](const std::string& logString, const std::string& stackTrace, engine::LogType type) {
        ReceivedEngineLog(logString, stackTrace, type);
      });
}

void Log::StopGrabbingEngineLogsAndExceptions() {
  State& s = S();
  std::lock_guard lock(s.grabMutex);
  if (!s.grabToken) return;
  engine::Debug::logMessageReceived().Remove(*s.grabToken);
  s.grabToken.reset();
}

// Runs within the engine's own log call and goes straight to the callbacks, past the level test,
// the prefix and the queue.
void Log::ReceivedEngineLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  if (inLogger) return;  // the logger's own console write
  Level level = Level::Info;
  switch (type) {
    case engine::LogType::Error: level = Level::Error; break;
    case engine::LogType::Assert: level = Level::Assertion; break;
    case engine::LogType::Warning: level = Level::Warn; break;
    case engine::LogType::Log: level = Level::Info; break;
    case engine::LogType::Exception: level = Level::Exception; break;
  }
  CallCallbacks(level, "INTERNAL", logString + "\nCallstack:\n" + stackTrace);
}

// ---- halt --------------------------------------------------------------------------

namespace {
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // "TracerPid:" is 10 characters long, so the number is read from there on: a value of 412
    // means a tracer is attached, 0 means none. If the file cannot be opened, the answer is false.
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  }
  return false;
}
}  // namespace

void Log::Halt(std::string_view msg) {
  // Raised only under a debugger, because an unhandled SIGTRAP ends the process. When the debugger
  // continues, the throw below still happens.
  if (DebuggerAttached()) std::raise(SIGTRAP);
  throw HaltError(std::string(msg));
}

// ---- tests -----------------------------------------------------------------------

void Log::ResetForTesting() {
  State& s = S();
  {
    std::unique_lock lock(s.configMutex);
    s.enabledTags.reset();
    s.disabledTags.reset();
    s.prefix.clear();
  }
  s.logLevel.store(static_cast<int32_t>(Level::Error));
  s.callbacks.Clear();
  s.initialized.store(false);
  s.mainThreadId.store(std::thread::id{});
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
  }
  // Takes grabMutex itself, and does nothing when no capture is running.
  StopGrabbingEngineLogsAndExceptions();
}

}  // namespace Tolvar

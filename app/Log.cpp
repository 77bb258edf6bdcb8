/*
 * Filters log lines, adds a prefix and delivers them on one chosen main thread. A line logged
 * there after Initialize is written at once; a line from another thread, or from before
 * Initialize, waits in a queue until ProcessQueue takes it. The level and tag test runs when a
 * line is logged, or at the drain for lines queued before Initialize. All of it shares one State,
 * whose switches, callback list and queue each have their own mutex. ProcessQueue does not check
 * its thread, so it must be called on the main one.
 */
#include "app/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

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
#include <typeinfo>
#include <unordered_set>

namespace Tolvar {
namespace {

using Callbacks = std::vector<Log::LogCallback>;

struct State {
  // Switches and prefix: read by every logging thread, changed rarely.
  std::shared_mutex configMutex;
  std::optional<std::unordered_set<std::string>> enabledTags;
  std::optional<std::unordered_set<std::string>> disabledTags;
  std::string prefix;
  std::atomic<int32_t> logLevel{static_cast<int32_t>(Log::Level::Error)};

  // Callback list: replaced whole on every change, so a line being written
  // keeps the list it started with.
  std::mutex callbacksMutex;
  std::shared_ptr<const Callbacks> callbacks = std::make_shared<const Callbacks>();

  std::atomic<bool> initialized{false};
  std::atomic<std::thread::id> mainThreadId{};

  std::mutex queueMutex;
  std::deque<Log::DelayedLogData> queue;

  std::atomic<bool> grabbing{false};
};

State& S() {
  static State* s = new State();  // never destroyed: logging may happen during exit
  return *s;
}

thread_local bool inLogger = false;

struct InLoggerScope {
  InLoggerScope() { inLogger = true; }
  ~InLoggerScope() { inLogger = false; }
};

// Only the pointer is copied under the lock. A published list is const and never changed, so the
// caller can walk it without holding callbacksMutex.
std::shared_ptr<const Callbacks> CallbackSnapshot() {
  State& s = S();
  std::lock_guard lock(s.callbacksMutex);
  return s.callbacks;
}

void CallCallbacks(Log::Level level, const std::string& tag, const std::string& message) {
  // No lock is held while the receivers run, so one may register or remove callbacks from inside
  // its call without a deadlock; the change counts from the next line.
  std::shared_ptr<const Callbacks> list = CallbackSnapshot();
  for (const Log::LogCallback& cb : *list) {
    try {
      cb(level, tag, message);
    } catch (...) {
      // A failing receiver must not stop the others or the caller.
    }
  }
}

// ---- console ---------------------------------------------------------------

void ConsoleWrite(Log::Level level, const std::string& text) {
  const char* kind = level == Log::Level::Warn ? "Warning" : level >= Log::Level::Error ? "Error" : "Log";
  std::fprintf(stderr, "[%s] %s\n", kind, text.c_str());
}

void ConsoleException(const std::string& text) { std::fprintf(stderr, "[Exception] %s\n", text.c_str()); }

std::string StackText() {
  void* frames[64];
  int n = backtrace(frames, 64);
  std::string out;
  char** names = backtrace_symbols(frames, n);
  for (int i = 1; i < n; ++i) {  // frame 0 is this function
    out += names ? names[i] : "?";
    out += '\n';
  }
  std::free(names);
  return out;
}

// ---- text ------------------------------------------------------------------

std::string UtcDateTime(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // A time_t of 0 gives 1970-01-01 00:00:00Z: tm_year is then 70 and tm_mon 0, hence the offsets
  // below.
  gmtime_r(&tt, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// The searched text must not be empty, or the loop would never end. Stepping past the inserted
// text keeps a replacement from being replaced again.
void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
  size_t pos = 0;
  while ((pos = s.find(what, pos)) != std::string::npos) {
    s.replace(pos, what.size(), with);
    pos += with.size();
  }
}

// The prefix "[{tag}]" with tag "Boot" and message "early" gives "[Boot] early". The message is
// added after the placeholders are filled, so a "{tag}" inside it stays as written.
std::string ApplyPrefix(std::string_view msg, std::string_view tag, std::chrono::system_clock::time_point t) {
  std::string filled;
  {
    std::shared_lock lock(S().configMutex);
    if (S().prefix.empty()) return std::string(msg);
    filled = S().prefix;
  }
  if (filled.find("{datetime}") != std::string::npos) ReplaceAll(filled, "{datetime}", UtcDateTime(t));
  ReplaceAll(filled, "{tag}", tag);
  filled += ' ';
  filled += msg;
  return filled;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

// Writes the outermost exception first, then recurses into its cause. std::rethrow_if_nested does
// nothing when there is no cause, which ends the recursion; so does a cause that is not a
// std::exception.
void AppendExceptionText(std::string& out, const std::exception& e) {
  out += Demangle(typeid(e).name());
  out += ": ";
  out += e.what();
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    out += "\n ---> ";
    AppendExceptionText(out, inner);
  } catch (...) {
    out += "\n ---> unknown exception";
  }
}

// The acquire load comes first and pairs with the release store in Initialize, so a thread that
// sees the flag also sees the id stored before it.
bool OnMainThread() {
  State& s = S();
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
  // The time passed in is when the line was logged, so {datetime} in a queued line does not show
  // the later moment of writing.
  std::string line = ApplyPrefix(msg, tag, t);
  CallCallbacks(level, tag, line);
  InLoggerScope scope;
  ConsoleWrite(level, line);
}

void WriteExceptionNow(const std::string& tag, const std::string& text) {
  CallCallbacks(Log::Level::Exception, tag, text);
  InLoggerScope scope;
  ConsoleException(text);
}

void WriteAssertionNow(const std::string& text) {
  InLoggerScope scope;
  CallCallbacks(Log::Level::Assertion, "ASSERT", text);
}

}  // namespace

// ---- callbacks ---------------------------------------------------------------

Log::LogCallback::LogCallback(void (*fn)(Level, const std::string&, const std::string&)) : fn_(fn) {
  // The pointer's bytes and type are kept beside fn_ so that operator== recognises the same
  // function in a second LogCallback, built to remove the first.
  if (fn) {
    static_assert(sizeof(fn) <= sizeof(identity_));
    std::memcpy(identity_, &fn, sizeof(fn));
    identityType_ = &typeid(fn);
  }
}

// The key stands for the receiver in operator==, which never looks at fn_, so removal needs the
// same key, not the same function.
Log::LogCallback::LogCallback(const void* key, Function fn) : target_(key), fn_(std::move(fn)) {}

bool operator==(const Log::LogCallback& a, const Log::LogCallback& b) {
  if (a.target_ != b.target_) return false;
  if ((a.identityType_ == nullptr) != (b.identityType_ == nullptr)) return false;
  if (a.identityType_ && *a.identityType_ != *b.identityType_) return false;
  return std::memcmp(a.identity_, b.identity_, sizeof(a.identity_)) == 0;
}

void Log::RegisterCallback(LogCallback toCall) {
  if (!toCall) return;
  State& s = S();
  std::lock_guard lock(s.callbacksMutex);
  // Changes a copy, so lists already handed out stay as they were. A callback registered twice is
  // listed twice and receives each line twice.
  auto next = std::make_shared<Callbacks>(*s.callbacks);
  next->push_back(std::move(toCall));
  s.callbacks = std::move(next);
}

// Removes the first equal entry only, so each registration needs its own removal; an unknown
// callback changes nothing.
void Log::DeRegisterCallback(const LogCallback& dontCall) {
  State& s = S();
  std::lock_guard lock(s.callbacksMutex);
  auto it = std::find(s.callbacks->begin(), s.callbacks->end(), dontCall);
  if (it == s.callbacks->end()) return;
  auto next = std::make_shared<Callbacks>(*s.callbacks);
  next->erase(next->begin() + (it - s.callbacks->begin()));
  s.callbacks = std::move(next);
}

// ---- initialisation ----------------------------------------------------------

void Log::Initialize(std::thread::id mainThreadId) {
  State& s = S();
  // The id goes in before the flag; the other way round, a thread could see the flag and compare
  // itself with an old id.
  s.mainThreadId.store(mainThreadId);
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

// The enabled set is asked first, so a tag in both sets passes; EnableTags and DisableTags can
// cause that, as neither touches the other set. A tag in no set passes too.
bool Log::EnabledTag(std::string_view tag) {
  State& s = S();
  std::shared_lock lock(s.configMutex);
  if (!s.enabledTags && !s.disabledTags) return true;
  std::string t(tag);
  if (s.enabledTags && s.enabledTags->count(t)) return true;
  if (s.disabledTags && s.disabledTags->count(t)) return false;
  return true;
}

// The tag matters only below the threshold. With the starting threshold Error and "Net" disabled,
// an Error line tagged "Net" still passes, while a lower level, Always apart, is dropped.
bool Log::ShouldLog(std::string_view tag, Level level) {
  if (level == Level::Always) return true;
  if (static_cast<int32_t>(level) >= S().logLevel.load()) return true;
  return EnabledTag(tag);
}

// ---- writing -------------------------------------------------------------------

void Log::Write(Level level, std::string_view tag, std::string_view msg) {
  // Read once, so that the test below and the flag queued with the line agree even if Initialize
  // runs in between: a line that skipped the test is queued as untested.
  bool initialized = IsInitialized();
  if (initialized && !ShouldLog(tag, level)) return;
  auto now = std::chrono::system_clock::now();
  if (initialized && OnMainThread()) {
    WriteNow(level, std::string(tag), msg, now);
    return;
  }
  Enqueue(DelayedLogData{std::string(tag), std::string(msg), level, now, nullptr, initialized});
}

void Log::TestOnly(Level level, std::string_view tag) {
  if (IsInitialized()) (void)ShouldLog(tag, level);
}

std::string Log::ExceptionText(const std::exception& e) {
  std::string out;
  AppendExceptionText(out, e);
  return out;
}

std::string Log::ExceptionText(std::exception_ptr e) {
  // std::rethrow_exception must not be given a null pointer, so that case is answered before the
  // rethrow that reveals the type.
  if (!e) return "unknown exception: (none)";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ExceptionText(ex);
  } catch (...) {
    return "unknown exception";
  }
}

void Log::Exception(std::string_view tag, const std::exception& e) {
  bool initialized = IsInitialized();
  if (initialized && !ShouldLog(tag, Level::Exception)) return;
  // Made now, because the exception is only a reference and need not live until the queue is
  // drained.
  std::string text = ExceptionText(e);
  if (initialized && OnMainThread()) {
    WriteExceptionNow(std::string(tag), text);
    return;
  }
  Enqueue(DelayedLogData{std::string(tag), std::move(text), Level::Exception,
                         std::chrono::system_clock::now(), nullptr, initialized});
}

void Log::Exception(std::string_view tag, std::exception_ptr e) {
  bool initialized = IsInitialized();
  if (initialized && !ShouldLog(tag, Level::Exception)) return;
  std::string text = ExceptionText(e);
  if (initialized && OnMainThread()) {
    WriteExceptionNow(std::string(tag), text);
    return;
  }
  Enqueue(DelayedLogData{std::string(tag), std::move(text), Level::Exception,
                         std::chrono::system_clock::now(), e, initialized});
}

void Log::Assert(bool that, std::string_view msg) {
  if (that) return;
  auto now = std::chrono::system_clock::now();
  // Prefix, time and call stack are taken here, on the failing thread; at the drain the stack
  // would be that of ProcessQueue.
  std::string text = ApplyPrefix(msg, "Assert", now);
  text += "\nCallstack:\n";
  text += StackText();
  if (OnMainThread()) {
    WriteAssertionNow(text);
    return;
  }
  // Assertions pass no level test, so a queued one counts as tested.
  Enqueue(DelayedLogData{"ASSERT", std::move(text), Level::Assertion, now, nullptr, true});
}

// ---- queue -----------------------------------------------------------------------

void Log::ProcessQueue(int itemsToProcess) {
  // Lines are moved out under the lock and written, oldest first, after its release, so other
  // threads can log while a slow callback runs. Zero or a negative number takes nothing, and a
  // line dropped by the late test still counts.
  std::vector<DelayedLogData> taken;
  {
    State& s = S();
    std::lock_guard lock(s.queueMutex);
    while (itemsToProcess-- > 0 && !s.queue.empty()) {
      taken.push_back(std::move(s.queue.front()));
      s.queue.pop_front();
    }
  }
  for (DelayedLogData& line : taken) {
    switch (line.Level) {
      case Level::Assertion:
        WriteAssertionNow(line.FormattedString);
        break;
      case Level::Exception:
        // Untested lines date from before Initialize; they meet the switches as they are now, not
        // as they were when logged.
        if (!line.LevelTested && !ShouldLog(line.Tag, line.Level)) break;
        WriteExceptionNow(line.Tag, line.FormattedString);
        break;
      default:
        if (!line.LevelTested && !ShouldLog(line.Tag, line.Level)) break;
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

void Log::GrabEngineUncaughtLogsAndExceptions() { S().grabbing.store(true); }

void Log::StopGrabbingEngineLogsAndExceptions() { S().grabbing.store(false); }

// ---- halt --------------------------------------------------------------------------

namespace {
bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // 10 is the length of "TracerPid:", and atoi skips the blank before the number. 0 means no
    // tracer; an unreadable file also gives false.
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  }
  return false;
}
}  // namespace

void Log::Halt(std::string_view msg) {
  // By default SIGTRAP ends a process that has no debugger, hence the check. If the debugger lets
  // the program go on, the throw still follows.
  if (DebuggerAttached()) std::raise(SIGTRAP);
  throw HaltError(std::string(msg));
}

// ---- tests -----------------------------------------------------------------------

void Log::ResetForTesting() {
  // Each lock is released before the next is taken, so no lock order arises. Queued lines are
  // discarded unwritten, and later ones wait for a new Initialize.
  State& s = S();
  {
    std::unique_lock lock(s.configMutex);
    s.enabledTags.reset();
    s.disabledTags.reset();
    s.prefix.clear();
  }
  s.logLevel.store(static_cast<int32_t>(Level::Error));
  {
    std::lock_guard lock(s.callbacksMutex);
    s.callbacks = std::make_shared<const Callbacks>();
  }
  s.initialized.store(false);
  s.mainThreadId.store(std::thread::id{});
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
  }
  StopGrabbingEngineLogsAndExceptions();
}

}  // namespace Tolvar

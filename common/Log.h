#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "common/Format.h"
#include "engine/Debug.h"
#include "engine/Event.h"

namespace Tolvar {

// The one logger of the client: tagged, levelled lines with a prefix
// template, per-tag switches, callbacks that receive every written line, and
// a capture of the engine's own log output (re-emitted with the tag
// "INTERNAL").
//
// Lines are written (callbacks, then the engine console) only on the main
// thread. A line logged on any other thread, or before Initialize, is queued
// and written by the main thread's next drain (ProcessQueue, 50 lines per
// frame from LogPump, 500 by the final drain), with the prefix time taken when
// it was queued.
//
// The (tag, format, args...) forms of Trace/Info/Always/Warn/Error and Assert
// write the filled format (Corvane::Format); a literal format is checked at
// compile time, a text from elsewhere is filled as it is.
//
// Every operation is static and may be called from any thread.
class Log {
 public:
  enum class Level : int32_t {
    Trace = -1,
    Info = 0,
    Always = 1,
    Warn = 2,
    Error = 3,
    Exception = 4,
    Assertion = 5,
  };

  using Function = std::function<void(Level level, const std::string& tag, const std::string& message)>;
  // The receivers of written lines, in registration order. Receivers owned by
  // an engine object that has been destroyed are skipped and dropped.
  using CallbackEvent = engine::Event<Level, const std::string&, const std::string&>;

  // A receiver of written lines, identified for deregistration by its target
  // and function: a free function, a member function on an object, or a
  // callable registered under a key of the caller's choosing (usually the
  // owning object; deregistering the key removes every callable under it).
  class LogCallback {
   public:
    LogCallback(void (*fn)(Level, const std::string&, const std::string&));
    // The member is deduced, never converted: `LogCallback(this, {})` (the
    // key form's deregistration) would otherwise pick this form with a null
    // member for a class-type key and remove nothing.
    template <class O, class M>
    requires std::is_same_v<M, void (O::*)(Level, const std::string&, const std::string&)> LogCallback(
        O* target, M member)
        : _attach([target, member](CallbackEvent& e) { e.Add(target, member); }),
          _detach([target, member](CallbackEvent& e) { e.Remove(target, member); }) {}
    LogCallback(const void* key, Function fn);

   private:
    friend class Log;
    std::function<void(CallbackEvent&)> _attach;
    std::function<void(CallbackEvent&)> _detach;
  };

  // A line waiting in the queue of lines logged off the main thread.
  struct DelayedLogData {
    std::string Tag;
    std::string FormattedString;  // the message, without prefix
    Log::Level Level = Log::Level::Info;
    std::chrono::system_clock::time_point Time;  // when the line was logged (prefix time)
    std::exception_ptr ExceptionObject;          // Exception lines: what was thrown
    bool LevelTested = false;                    // false when logged before Initialize
  };

  static constexpr int LOGLINES_TO_PROCESS_ON_UPDATE = 50;
  static constexpr int LOGLINES_TO_PROCESS_ON_DESTROY = 500;

  // Records the main thread. Until then every line is queued.
  static void Initialize(std::thread::id mainThreadId);
  static bool IsInitialized();
  // Initialised and called on the main thread.
  static bool CanLogNow();

  static void Trace(std::string_view tag, std::string_view msg) { Write(Level::Trace, tag, msg); }
  static void Info(std::string_view tag, std::string_view msg) { Write(Level::Info, tag, msg); }
  static void Always(std::string_view tag, std::string_view msg) { Write(Level::Always, tag, msg); }
  static void Warn(std::string_view tag, std::string_view msg) { Write(Level::Warn, tag, msg); }
  static void Error(std::string_view tag, std::string_view msg) { Write(Level::Error, tag, msg); }

  // The formatted forms: Info(tag, "{0} of {1}", 3, name) writes the filled
  // format (Corvane::Format). A literal format is checked at compile time.
  template <class A, class... More>
  static void Trace(std::string_view tag,
                    Corvane::FormatString<std::type_identity_t<A>, std::type_identity_t<More>...> format,
                    const A& arg, const More&... more) {
    Write(Level::Trace, tag, Corvane::Format(format, arg, more...));
  }
  template <class A, class... More>
  static void Info(std::string_view tag,
                   Corvane::FormatString<std::type_identity_t<A>, std::type_identity_t<More>...> format,
                   const A& arg, const More&... more) {
    Write(Level::Info, tag, Corvane::Format(format, arg, more...));
  }
  template <class A, class... More>
  static void Always(std::string_view tag,
                     Corvane::FormatString<std::type_identity_t<A>, std::type_identity_t<More>...> format,
                     const A& arg, const More&... more) {
    Write(Level::Always, tag, Corvane::Format(format, arg, more...));
  }
  template <class A, class... More>
  static void Warn(std::string_view tag,
                   Corvane::FormatString<std::type_identity_t<A>, std::type_identity_t<More>...> format,
                   const A& arg, const More&... more) {
    Write(Level::Warn, tag, Corvane::Format(format, arg, more...));
  }
  template <class A, class... More>
  static void Error(std::string_view tag,
                    Corvane::FormatString<std::type_identity_t<A>, std::type_identity_t<More>...> format,
                    const A& arg, const More&... more) {
    Write(Level::Error, tag, Corvane::Format(format, arg, more...));
  }

  // Writes an exception at level Exception: the callbacks get its full text
  // (type and message, nested exceptions included), unprefixed; the console
  // gets it as an exception.
  static void Exception(std::string_view tag, const std::exception& e);
  static void Exception(std::string_view tag, std::exception_ptr e);

  // When `that` is false: the callbacks (only, never the console) get
  // (Assertion, "ASSERT", "<prefixed msg>\nCallstack:\n<stack>"). Returns.
  static void Assert(bool that, std::string_view msg);
  // Formats first, whether or not the condition holds.
  template <class... A>
  requires(sizeof...(A) > 0 &&
           (std::is_constructible_v<Corvane::FormatArg, const A&> &&
            ...)) static void Assert(bool that, Corvane::FormatString<std::type_identity_t<A>...> format,
                                     const A&... args) {
    Assert(that, std::string_view(Corvane::Format(format, args...)));
  }
  // `that` is anything testable for emptiness: a pointer, a handle, an optional.
  template <class P>
  static void AssertNotNull(const P& that, std::string_view msg) {
    Assert(static_cast<bool>(that), msg);
  }
  template <class P, class... A>
  requires(sizeof...(A) > 0 &&
           (std::is_constructible_v<Corvane::FormatArg, const A&> &&
            ...)) static void AssertNotNull(const P& that,
                                            Corvane::FormatString<std::type_identity_t<A>...> format,
                                            const A&... args) {
    Assert(static_cast<bool>(that), std::string_view(Corvane::Format(format, args...)));
  }

  // The prefix template: "{datetime}" becomes the UTC date and time
  // ("2021-03-04 05:06:07Z"), "{tag}" the line's tag; a line is written as
  // "<filled template> <message>". Empty switches the prefix off.
  static void SetPrefix(std::string_view prefix);
  static std::string Prefix();
  static void SetLogLevel(Level level);
  static Level LogLevel();

  static void EnableTag(std::string_view tag);
  static void DisableTag(std::string_view tag);
  // Creates the enabled (disabled) set holding these tags when it does not
  // exist yet; otherwise changes nothing.
  static void EnableTags(const std::vector<std::string>& tags);
  static void DisableTags(const std::vector<std::string>& tags);
  static bool EnabledTag(std::string_view tag);
  // Always, and every level at or above the threshold, is written; below the
  // threshold a line is dropped only when its tag is switched off.
  static bool ShouldLog(std::string_view tag, Level level);

  static void RegisterCallback(LogCallback toCall);
  // Removes an equal callback; an unknown one changes nothing.
  static void DeRegisterCallback(const LogCallback& dontCall);

  // Capture of the engine's log output, from every thread: each engine line
  // reaches the callbacks at once, on the logging thread, as
  // (level, "INTERNAL", "<message>\nCallstack:\n<stack>"). The logger's own
  // console writes are not captured.
  static void GrabEngineUncaughtLogsAndExceptions();
  static void StopGrabbingEngineLogsAndExceptions();
  static void ReceivedEngineLog(const std::string& logString, const std::string& stackTrace,
                                engine::LogType type);

  // Breaks into an attached debugger, then throws HaltError(msg).
  [[noreturn]] static void Halt(std::string_view msg);

  // Main thread: writes up to itemsToProcess queued lines, oldest first.
  static void ProcessQueue() { ProcessQueue(LOGLINES_TO_PROCESS_ON_UPDATE); }
  static void ProcessQueue(int itemsToProcess);
  // The final drain (LOGLINES_TO_PROCESS_ON_DESTROY lines).
  static void OnDestroy() { ProcessQueue(LOGLINES_TO_PROCESS_ON_DESTROY); }
  static size_t QueuedLineCount();

  // "Type: message" of an exception, with nested causes on further lines.
  static std::string ExceptionText(std::exception_ptr e);
  static std::string ExceptionText(const std::exception& e);

  // Tests: back to the initial state (not initialised, no tags, no prefix,
  // threshold Error, no callbacks, empty queue, engine capture off).
  static void ResetForTesting();

 private:
  static void Write(Level level, std::string_view tag, std::string_view msg);
};

// What Log::Halt throws.
class HaltError : public std::exception {
 public:
  explicit HaltError(std::string msg) : _msg(std::move(msg)) {}
  const char* what() const noexcept override { return _msg.c_str(); }

 private:
  std::string _msg;
};

}  // namespace Tolvar

/*
 * Exercises the logger through its static interface and compares what its callbacks receive with
 * what reaches the engine console. The logger's state is static, so the fixture resets and
 * initialises it on the test's thread before a test body and resets it again afterwards. Log lines
 * are read from the fixture's `capture`, console lines from its `console`. No LogPump runs here:
 * lines from worker threads stay queued until a test calls ProcessQueue or OnDestroy itself.
 */
#include "common/Log.h"

#include "common/LogCaptureTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace Tolvar {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using L = Log::Level;

// Whether text is a UTC time stamp "YYYY-MM-DD HH:MM:SSZ" followed by rest.
bool IsStampedLine(std::string_view text, std::string_view rest) {
  // A 'd' stands for one digit; the other characters must match themselves, as in "2021-03-04
  // 05:06:07Z".
  constexpr std::string_view shape = "dddd-dd-dd dd:dd:ddZ";
  // The exact size is tested first, so both the substr and the indexing in the loop stay within
  // text.
  if (text.size() != shape.size() + rest.size() || text.substr(shape.size()) != rest) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

// The defaulted equality compares level, tag and message, which lets ElementsAre match whole
// lines.
struct Line {
  L level;
  std::string tag;
  std::string message;
  bool operator==(const Line&) const = default;
};

// Records every line the callbacks receive, from any thread.
class Capture {
 public:
  // The signature must be exactly this one, without conversions, for LogCallback's member form to
  // accept it. The lock is needed because captured engine output is delivered on the thread that
  // logged it.
  void Receive(L level, const std::string& tag, const std::string& message) {
    std::lock_guard lock(_m);
    _lines.push_back({level, tag, message});
  }
  // Returns a copy, so a test can inspect the lines without holding the lock.
  std::vector<Line> lines() const {
    std::lock_guard lock(_m);
    return _lines;
  }
  size_t size() const {
    std::lock_guard lock(_m);
    return _lines.size();
  }

 private:
  mutable std::mutex _m;
  std::vector<Line> _lines;
};

// Log lines are checked through `capture`, not `console`: the LogCapture member registers its own
// callback when it is constructed, but the reset in SetUp drops that one again. Its console
// handler stays installed, so `console` still records what the logger writes there.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come first, since it would undo both the initialisation and the
    // registration.
    Log::ResetForTesting();
    Log::Initialize(std::this_thread::get_id());
    Log::RegisterCallback(Log::LogCallback(&capture, &Capture::Receive));
  }
  // Runs before the fixture's members are destroyed, so the logger gives up its pointer to
  // `capture` while that object still exists.
  void TearDown() override { Log::ResetForTesting(); }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const Line& l : capture.lines()) out.push_back(l.message);
    return out;
  }

  Capture capture;
  // Keep leaves the logger's setup to SetUp and TearDown instead of resetting it here as well.
  Corvane::Test::LogCapture console{Corvane::Test::LogCapture::Logger::Keep};
};

TEST_F(LogTest, MainThreadLinesGoToCallbacksThenConsole) {
  Log::SetLogLevel(L::Trace);
  Log::SetPrefix("<{tag}>");
  Log::Trace("T", "t");
  Log::Info("T", "i");
  Log::Always("T", "a");
  Log::Warn("T", "w");
  Log::Error("T", "e");
  using engine::LogType;
  // Trace, Info and Always share LogType::Log; of the five levels only Warn and Error have a
  // console type of their own.
  EXPECT_THAT(console.console(), ElementsAre(std::pair{LogType::Log, std::string("<T> t")},
                                             std::pair{LogType::Log, std::string("<T> i")},
                                             std::pair{LogType::Log, std::string("<T> a")},
                                             std::pair{LogType::Warning, std::string("<T> w")},
                                             std::pair{LogType::Error, std::string("<T> e")}));
  EXPECT_THAT(messages(), ElementsAre("<T> t", "<T> i", "<T> a", "<T> w", "<T> e"));
}

TEST_F(LogTest, ThresholdFiltersOnlySwitchedOffTags) {
  // The threshold is Error after a reset, yet this Info line is written because its tag is not
  // switched off.
  Log::Info("T", "info 1");
  Log::DisableTag("T");
  // With "T" switched off, Trace (-1), Info (0) and Warn (2) fall below Error (3) and are dropped.
  // Error is at the threshold and passes; Always (1) passes whatever the threshold is.
  Log::Info("T", "info 2");
  Log::Trace("T", "trace");
  Log::Warn("T", "warn");
  Log::Error("T", "error");
  Log::Always("T", "always");
  // Error (3) is now below the threshold of 4, so it is dropped for "T" but still written for "U",
  // which is not switched off.
  Log::SetLogLevel(L::Exception);
  Log::Error("T", "error below threshold");
  Log::Always("T", "always again");
  Log::Error("U", "other tag");
  EXPECT_THAT(
      capture.lines(),
      ElementsAre(Line{L::Info, "T", "info 1"}, Line{L::Error, "T", "error"}, Line{L::Always, "T", "always"},
                  Line{L::Always, "T", "always again"}, Line{L::Error, "U", "other tag"}));
}

TEST_F(LogTest, TagSets) {
  // Both sets created with the same tag: enabled wins.
  Log::EnableTags({"A"});
  Log::DisableTags({"A", "B"});
  EXPECT_TRUE(Log::EnabledTag("A"));
  EXPECT_FALSE(Log::EnabledTag("B"));
  // A tag in neither set counts as enabled.
  EXPECT_TRUE(Log::EnabledTag("C"));
  // The sets exist now: the bulk forms change nothing.
  Log::EnableTags({"B"});
  Log::DisableTags({"C"});
  EXPECT_FALSE(Log::EnabledTag("B"));
  EXPECT_TRUE(Log::EnabledTag("C"));
  // One at a time, a tag is kept in one set only.
  Log::DisableTag("A");
  // "A" was in the enabled set, which wins over the disabled one, so DisableTag must also have
  // taken it out of there.
  EXPECT_FALSE(Log::EnabledTag("A"));
  Log::EnableTag("A");
  EXPECT_TRUE(Log::EnabledTag("A"));
  Log::DisableTag("A");
  EXPECT_FALSE(Log::EnabledTag("A"));
  // The threshold is still Error from the reset, so for a switched-off tag Warn fails and Error
  // just passes.
  EXPECT_FALSE(Log::ShouldLog("A", L::Warn));
  EXPECT_TRUE(Log::ShouldLog("A", L::Error));
  EXPECT_TRUE(Log::ShouldLog("A", L::Always));
}

TEST_F(LogTest, FormatFormsWriteTheFilledFormat) {
  Log::SetLogLevel(L::Trace);
  Log::Trace("T", "{0}", 1);
  Log::Info("T", "{0} of {1}", 3, "five");
  Log::Always("T", "{0} {1}", "a", 2);
  Log::Warn("T", "{0:0.0}", 1.5);
  // Doubled braces give literal ones: "{{" and "}}" surround the placeholder {0}, so "x" becomes
  // "{x}".
  Log::Error("T", "{{{0}}}", std::string("x"));
  // A format that is not a literal (a text from the server) is filled as it
  // is: a placeholder without its argument stays as written.
  const std::string fromServer = "{0} and {1}";
  Log::Info("T", fromServer, 7);
  EXPECT_THAT(capture.lines(), ElementsAre(Line{L::Trace, "T", "1"}, Line{L::Info, "T", "3 of five"},
                                           Line{L::Always, "T", "a 2"}, Line{L::Warn, "T", "1.5"},
                                           Line{L::Error, "T", "{x}"}, Line{L::Info, "T", "7 and {1}"}));
  // Below the threshold, with the tag switched off, nothing is written.
  Log::SetLogLevel(L::Error);
  Log::DisableTag("Off");
  Log::Warn("Off", "{0}", 1);
  // Still the six lines from above: Warn is below Error and its tag is off.
  EXPECT_EQ(capture.size(), 6u);
}

TEST_F(LogTest, PrefixTemplate) {
  // The time is UTC whatever the local zone is.
  const char* oldTz = std::getenv("TZ");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  std::string savedTz = oldTz ? oldTz : "";
  // A zone away from UTC makes a stamp taken in local time differ by hours, so the comparison
  // below would catch it.
  setenv("TZ", "America/Los_Angeles", 1);
  tzset();
  Log::SetPrefix("{datetime}");
  auto before = std::chrono::system_clock::now();
  Log::Info("T", "M");
  auto after = std::chrono::system_clock::now();
  Log::SetPrefix("[{tag}] {tag}:");
  Log::Info("Net", "M");
  Log::SetPrefix("");
  // Without arguments the text is not a format, so "{0}" is written as it stands.
  Log::Info("T", "plain {0}");
  // The zone is restored before the first ASSERT, which would leave the test early on failure. A
  // variable that was not set is removed rather than set to an empty text.
  if (oldTz)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  auto m = messages();
  ASSERT_EQ(m.size(), 3u);
  ASSERT_TRUE(IsStampedLine(m[0], " M")) << m[0];
  auto utcText = [](std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%SZ", &tm);
    return std::string(buf);
  };
  // The stamp is 20 characters long. The second may change between taking `before` and writing the
  // line, so a match with either end is accepted.
  std::string stamp = m[0].substr(0, 20);
  EXPECT_TRUE(stamp == utcText(before) || stamp == utcText(after)) << stamp;
  // Each {tag} in the template is replaced, and one space separates the prefix from the message.
  EXPECT_EQ(m[1], "[Net] Net: M");
  EXPECT_EQ(m[2], "plain {0}");
}

TEST_F(LogTest, FailingAssertReachesCallbacksWithCallstack) {
  Log::SetPrefix("[{tag}]");
  Log::Assert(true, "fine");
  Log::Assert(false, "broken");
  // Only the failing assertion produces a line.
  ASSERT_EQ(capture.size(), 1u);
  Line l = capture.lines()[0];
  EXPECT_EQ(l.level, L::Assertion);
  EXPECT_EQ(l.tag, "ASSERT");
  // The prefix shows the tag as "Assert", while the callbacks receive "ASSERT" as the tag
  // argument.
  EXPECT_THAT(l.message, StartsWith("[Assert] broken\nCallstack:\n"));
  EXPECT_GT(l.message.size(), std::string("[Assert] broken\nCallstack:\n").size()) << "the stack is there";
  EXPECT_TRUE(console.console().empty()) << "assertions never reach the console";
}

TEST_F(LogTest, AssertFormsFormatTheirMessage) {
  int* none = nullptr;
  int value = 1;
  Log::Assert(false, "count {0} of {1}", 3, "x");
  Log::AssertNotNull(none, "missing {0}", "thing");
  // A non-null pointer passes, so its message is formatted but not written; that is why four calls
  // give three lines.
  Log::AssertNotNull(&value, "present {0}", "thing");
  Log::AssertNotNull(std::optional<int>{}, "empty optional");
  auto m = messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_THAT(m[0], StartsWith("count 3 of x\nCallstack:\n"));
  EXPECT_THAT(m[1], StartsWith("missing thing\nCallstack:\n"));
  EXPECT_THAT(m[2], StartsWith("empty optional\nCallstack:\n"));
}

TEST_F(LogTest, ExceptionTextIsFullAndUnprefixed) {
  // A prefix is set so that the checks below can show exception lines go without it.
  Log::SetPrefix("{datetime}");
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      std::throw_with_nested(std::logic_error("outer"));
    }
  } catch (const std::exception& e) {
    Log::Exception("Net", e);
  }
  Log::Exception("Net", std::make_exception_ptr(std::out_of_range("index 7")));
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, L::Exception);
  EXPECT_EQ(lines[0].tag, "Net");
  // std::throw_with_nested throws a type derived from both the given exception and
  // std::nested_exception, hence the library's wrapper name in the text.
  EXPECT_THAT(lines[0].message, StartsWith("std::_Nested_exception<std::logic_error>: outer"));
  EXPECT_THAT(lines[0].message, HasSubstr("std::runtime_error: inner"));
  EXPECT_EQ(lines[1].message, "std::out_of_range: index 7");
  auto written = console.Console(engine::LogType::Exception);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1], "std::out_of_range: index 7");
}

// The logger writes what it is given, no more: a callback sees exactly the line.
TEST_F(LogTest, WritesExactlyTheGivenText) {
  const std::string message = "login ok for player 42 (session renewed)";
  Log::Warn("Auth", message);
  EXPECT_THAT(capture.lines(), ElementsAre(Line{L::Warn, "Auth", message}));
  EXPECT_THAT(console.Console(engine::LogType::Warning), ElementsAre(message));
}

TEST_F(LogTest, AThrowingCallbackIsReportedOnceAndTheOthersStillRun) {
  Log::GrabEngineUncaughtLogsAndExceptions();  // the report must not come back as a line
  // Only the address of this variable is used, as the key of the callback.
  int thrower = 0;
  Log::RegisterCallback(Log::LogCallback(&thrower, [](L, const std::string&, const std::string&) -> void {
    throw std::runtime_error("receiver broke");
  }));
  // Registered after the throwing callback, so its lines prove that the receivers behind a failure
  // still run.
  Capture later;
  Log::RegisterCallback(Log::LogCallback(&later, &Capture::Receive));
  EXPECT_NO_THROW(Log::Error("T", "a"));
  EXPECT_NO_THROW(Log::Warn("T", "b"));
  EXPECT_THAT(later.lines(), ElementsAre(Line{L::Error, "T", "a"}, Line{L::Warn, "T", "b"}));
  EXPECT_THAT(messages(), ElementsAre("a", "b"));
  // The callback throws for both lines but is reported once. The report precedes "a" because
  // callbacks run before the line goes to the console.
  EXPECT_THAT(console.Console(engine::LogType::Error), ElementsAre(HasSubstr("receiver broke"), "a"));
}

// Never registered; it serves as an unknown callback to remove.
void FreeReceiver(L, const std::string&, const std::string&) {}

TEST_F(LogTest, CallbacksInOrderAndDeregistration) {
  std::vector<std::string> order;
  int key1 = 0, key2 = 0;
  Log::RegisterCallback(Log::LogCallback(
      &key1, [&](L, const std::string&, const std::string& m) { order.push_back("1:" + m); }));
  Log::RegisterCallback(Log::LogCallback(
      &key2, [&](L, const std::string&, const std::string& m) { order.push_back("2:" + m); }));
  Log::Error("T", "a");
  // Unknown callbacks change nothing.
  Log::DeRegisterCallback(Log::LogCallback(&FreeReceiver));
  Capture other;
  // The function is the same as the fixture's but the target differs, so the fixture's callback
  // must stay.
  Log::DeRegisterCallback(Log::LogCallback(&other, &Capture::Receive));
  // The key alone decides what is removed, so an empty function is enough here.
  Log::DeRegisterCallback(Log::LogCallback(&key1, nullptr));
  Log::Error("T", "b");
  Log::DeRegisterCallback(Log::LogCallback(&capture, &Capture::Receive));
  Log::Error("T", "c");
  // "a" reaches both keys in registration order; after key1 is removed, "b" and "c" reach only
  // key2.
  EXPECT_THAT(order, ElementsAre("1:a", "2:a", "2:b", "2:c"));
  EXPECT_THAT(messages(), ElementsAre("a", "b"));
}

// An owner of class type once matched the member form with a null member,
// so its deregistration removed nothing and the callback outlived it.
TEST_F(LogTest, AKeyOfClassTypeIsDeregisteredLikeAnyKey) {
  struct Owner {
    int lines = 0;
  } owner;
  Log::RegisterCallback(
      Log::LogCallback(&owner, [&owner](L, const std::string&, const std::string&) { ++owner.lines; }));
  Log::Error("T", "a");
  // An empty brace list gives the member form nothing to deduce its type from, which leaves the
  // key form.
  Log::DeRegisterCallback(Log::LogCallback(&owner, {}));
  Log::Error("T", "b");
  EXPECT_EQ(owner.lines, 1);
}

// Global because a free function has no captured state to count in; the test sets it to zero first
// so that it can be repeated in one process.
int freeCalls = 0;
void CountingReceiver(L, const std::string&, const std::string&) { ++freeCalls; }

TEST_F(LogTest, FreeFunctionCallbacks) {
  freeCalls = 0;
  Log::RegisterCallback(Log::LogCallback(&CountingReceiver));
  Log::Error("T", "a");
  Log::DeRegisterCallback(Log::LogCallback(&CountingReceiver));
  Log::Error("T", "b");
  EXPECT_EQ(freeCalls, 1);
}

TEST_F(LogTest, WorkerLinesAreWrittenAtTheNextDrain) {
  Log::SetPrefix("{datetime}");
  // Joining first ensures that all three lines are queued before the checks.
  std::thread([] {
    Log::Error("W", "from worker");
    Log::Assert(false, "worker assert");
    Log::Exception("W", std::make_exception_ptr(std::runtime_error("worker fault")));
  }).join();
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_TRUE(console.console().empty());
  EXPECT_EQ(Log::QueuedLineCount(), 3u);
  Log::ProcessQueue();
  EXPECT_EQ(console.console().size(), 2u)
      << "the error and the exception; the assertion stays off the console";
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, L::Error);
  EXPECT_TRUE(IsStampedLine(lines[0].message, " from worker")) << lines[0].message;
  EXPECT_EQ(lines[1].level, L::Assertion);
  EXPECT_EQ(lines[1].tag, "ASSERT");
  // Assertions do carry the prefix, so the message starts with a time stamp and is searched rather
  // than matched from its start.
  EXPECT_THAT(lines[1].message, HasSubstr("worker assert\nCallstack:\n"));
  // The exception stays unprefixed after passing through the queue too.
  EXPECT_EQ(lines[2], (Line{L::Exception, "W", "std::runtime_error: worker fault"}));
}

TEST_F(LogTest, DrainTakesAtMostTheGivenCount) {
  std::thread([] {
    for (int i = 0; i < 600; ++i) Log::Error("W", std::to_string(i));
  }).join();
  Log::ProcessQueue();
  // The default drain takes 50 of the 600 lines, oldest first: "0" to "49".
  EXPECT_EQ(capture.size(), 50u);
  EXPECT_EQ(messages().back(), "49");
  // The final drain takes 500 more, making 550, and leaves 50 for the next call. It does not shut
  // the logger down.
  Log::OnDestroy();
  EXPECT_EQ(capture.size(), 550u);
  Log::ProcessQueue();
  EXPECT_EQ(capture.size(), 600u);
  EXPECT_EQ(messages().back(), "599");
  EXPECT_EQ(Log::QueuedLineCount(), 0u);
}

TEST_F(LogTest, EngineOutputIsCapturedFromAnyThread) {
  Log::GrabEngineUncaughtLogsAndExceptions();
  Log::GrabEngineUncaughtLogsAndExceptions();  // once only
  // No ProcessQueue follows: captured engine output reaches the callbacks at once on the worker,
  // and the join makes it the first line.
  std::thread([] { engine::Debug::LogWarning("library warning"); }).join();
  engine::Debug::LogError("engine error");
  engine::Debug::LogAssertion("engine assert");
  engine::Debug::Log("engine info");
  engine::Debug::LogException(std::make_exception_ptr(std::runtime_error("boom")));
  Log::Error("Own", "not echoed");
  auto lines = capture.lines();
  // Five engine lines and one of the logger's own. A second capture handler, or an echo of the
  // logger's console write, would raise the count.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].level, L::Warn);
  EXPECT_EQ(lines[0].tag, "INTERNAL");
  EXPECT_THAT(lines[0].message, StartsWith("library warning\nCallstack:\n"));
  EXPECT_EQ(lines[1].level, L::Error);
  EXPECT_EQ(lines[2].level, L::Assertion);
  EXPECT_EQ(lines[3].level, L::Info);
  EXPECT_EQ(lines[4].level, L::Exception);
  EXPECT_THAT(lines[4].message, StartsWith("std::runtime_error: boom\nCallstack:\n"));
  EXPECT_EQ(lines[5], (Line{L::Error, "Own", "not echoed"}));
  Log::StopGrabbingEngineLogsAndExceptions();
  engine::Debug::LogError("after");
  EXPECT_EQ(capture.size(), 6u);
}

// A plain TEST, because the fixture would already have initialised the logger.
TEST(LogBeforeInitialize, LinesAreQueuedAndTestedWhenDrained) {
  Log::ResetForTesting();
  Capture capture;
  Log::RegisterCallback(Log::LogCallback(&capture, &Capture::Receive));
  Log::DisableTag("Quiet");
  // The line is accepted now and its tag is tested only at the drain, where Info is below the
  // threshold Error and "Quiet" is off.
  Log::Info("Quiet", "dropped at drain");
  Log::Info("Loud", "kept");
  EXPECT_EQ(capture.size(), 0u);
  EXPECT_FALSE(Log::CanLogNow());
  // Initialising alone writes nothing; the queued lines wait for ProcessQueue.
  Log::Initialize(std::this_thread::get_id());
  EXPECT_TRUE(Log::CanLogNow());
  Log::ProcessQueue();
  EXPECT_THAT(capture.lines(), ElementsAre(Line{L::Info, "Loud", "kept"}));
  // `capture` is local, so its callback has to be gone before the function returns.
  Log::ResetForTesting();
}

TEST(LogHalt, ThrowsWithTheMessage) {
  try {
    Log::Halt("stop here");
    // Reached only if Halt returned instead of throwing.
    FAIL();
  } catch (const HaltError& e) {
    EXPECT_STREQ(e.what(), "stop here");
  }
}

// Several threads log while the main thread drains and others (de)register
// callbacks; every line arrives exactly once, in per-thread order.
TEST_F(LogTest, ConcurrentLoggingAndDraining) {
  constexpr int kThreads = 4;
  constexpr int kLines = 300;
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t, &done] {
      for (int i = 0; i < kLines; ++i) {
        Log::Error("W" + std::to_string(t), std::to_string(i));
        // Runs for i = 0, 50, up to 250, so each thread changes the tags and the callback list six
        // times while the main thread is writing lines.
        if (i % 50 == 0) {
          Log::EnableTag("X");
          // The key lives on the worker's stack, so its callback is removed before the block ends
          // and the address can be used again.
          int key = 0;
          Log::RegisterCallback(Log::LogCallback(&key, [](L, const std::string&, const std::string&) {}));
          Log::DeRegisterCallback(Log::LogCallback(&key, nullptr));
        }
      }
      // Counted after the worker's last line is queued. Once the main thread has seen all four
      // counts, an empty queue therefore means that nothing more will come.
      done.fetch_add(1);
    });
  }
  while (done.load() < kThreads || Log::QueuedLineCount() > 0) Log::ProcessQueue();
  // A thread must be joined before its std::thread is destroyed, or the program terminates.
  for (auto& w : workers) w.join();
  auto lines = capture.lines();
  // 4 times 300 gives 1200 lines; a lost or repeated line would change the count.
  ASSERT_EQ(lines.size(), size_t(kThreads * kLines));
  // Holds the number expected next from each thread. Lines of different threads may interleave in
  // any way, but each thread's own numbers must rise by one from 0.
  std::vector<int> next(kThreads, 0);
  for (const Line& l : lines) {
    // The digit after "W" is the thread's index, "W2" giving 2; this works for up to ten threads.
    int t = l.tag[1] - '0';
    EXPECT_EQ(l.message, std::to_string(next[t]));
    ++next[t];
  }
}

}  // namespace
}  // namespace Tolvar

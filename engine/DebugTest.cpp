/*
 * Checks that a console call reaches both the log handler and the log event, with the right text,
 * type and thread. The fixture adds a receiver that stores what the event delivers, while sink_
 * gives back the handler's lines as text, and the tests compare either or both with what was
 * logged. The receiver takes a lock because the event is raised on whichever thread logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/KernelTestSupport.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

struct Received {
  std::string message, stack;
  LogType type;
  std::thread::id thread;
};

class DebugLog : public ::testing::Test {
 protected:
  DebugLog() {
    token_ = Debug::logMessageReceived().Add([this](const std::string& m, const std::string& s, LogType t) {
      std::lock_guard lock(mutex_);
      received_.push_back({m, s, t, std::this_thread::get_id()});
    });
  }
  ~DebugLog() override {
    // The receiver captures this, so it is removed here, before the members it writes to are
    // destroyed.
    Debug::logMessageReceived().Remove(token_);
    Debug::SetLogHandler(nullptr);
  }
  test::LogCapture sink_;
  EventToken token_;
  std::mutex mutex_;
  std::vector<Received> received_;
};

TEST_F(DebugLog, EveryLevelReachesTheHandlerAndTheEventWithItsType) {
  Debug::Log("a");
  Debug::LogWarning("b");
  Debug::LogError("c", "Ctx");
  Debug::LogAssertion("d");
  try {
    throw std::invalid_argument("bad");
  } catch (const std::exception& e) {
    // Inside the catch, e is the exception being handled, so the call goes on to the handler's
    // LogException. That is why the last captured line has brackets, unlike the one logged outside
    // a catch.
    Debug::LogException(e);
  }
  EXPECT_THAT(sink_.Lines(), ::testing::ElementsAre("Log: a", "Warning: b", "Error: c", "Assert: d",
                                                    "Exception []: std::invalid_argument: bad"));
  ASSERT_EQ(received_.size(), 5u);
  const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Assert, LogType::Exception};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(received_[i].type, types[i]);
    EXPECT_FALSE(received_[i].stack.empty()) << "stack text for line " << i;
  }
  EXPECT_EQ(received_[4].message, "std::invalid_argument: bad");
}

TEST_F(DebugLog, AnExceptionOutsideACatchIsLoggedByItsTypeAndText) {
  const std::out_of_range e("index 9");
  // No exception is being handled here, so the text is built from the object's type and what(),
  // and reaches the handler through LogFormat.
  Debug::LogException(e, "Owner");
  EXPECT_THAT(sink_.Lines(), ::testing::ElementsAre("Exception: std::out_of_range: index 9"));
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].message, "std::out_of_range: index 9");
  EXPECT_EQ(received_[0].type, LogType::Exception);
}

TEST_F(DebugLog, NestedExceptionsListTheirCauses) {
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      std::throw_with_nested(std::logic_error("outer"));
    }
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  ASSERT_EQ(received_.size(), 1u);
  // Only a part is compared: throw_with_nested throws a library type derived from
  // std::logic_error, so the type name in front differs. The message stops at the first newline,
  // which leaves the cause to the stack text.
  EXPECT_THAT(received_[0].message, HasSubstr("outer"));
  EXPECT_THAT(received_[0].stack, HasSubstr("std::runtime_error: inner"));
}

TEST_F(DebugLog, TheLogEventFiresOnTheLoggingThreadFromAnyThread) {
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each one writes its own element without a lock; the ids are
  // read only after the joins.
  std::vector<std::thread::id> ids(kThreads);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &ids] {
      ids[static_cast<std::size_t>(t)] = std::this_thread::get_id();
      for (int i = 0; i < kLines; ++i) Debug::LogWarning("worker " + std::to_string(t));
    });
  for (auto& t : threads) t.join();
  std::lock_guard lock(mutex_);
  ASSERT_EQ(received_.size(), static_cast<std::size_t>(kThreads * kLines));
  for (const Received& r : received_) {
    // The last character is the thread's number: "worker 3" gives '3' - '0' = 3. This holds only
    // while kThreads is at most 10.
    const int t = r.message.back() - '0';
    EXPECT_EQ(r.thread, ids[static_cast<std::size_t>(t)]);
    EXPECT_EQ(r.type, LogType::Warning);
  }
  EXPECT_EQ(sink_.Count(LogType::Warning), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(DebugLog, AHandlerThatLogsDoesNotLoopAndItsLineStillReachesTheHandler) {
  const EventToken t = Debug::logMessageReceived().Add([](const std::string& m, const std::string&, LogType) {
    if (m == "outer") Debug::Log("from handler");
  });
  // The handler gets "outer" before the event is raised, hence the order expected below. The inner
  // Log runs while this thread is raising, so it goes to the handler but raises no second event.
  Debug::Log("outer");
  Debug::logMessageReceived().Remove(t);
  EXPECT_THAT(sink_.Lines(), ::testing::ElementsAre("Log: outer", "Log: from handler"));
}

TEST_F(DebugLog, AThrowingReceiverIsReportedOnceAndTheOthersGetEveryLine) {
  const EventToken thrower = Debug::logMessageReceived().Add(
      [](const std::string&, const std::string&, LogType) -> void { throw std::runtime_error("receiver broke"); });
  std::vector<std::string> later;
  const EventToken after = Debug::logMessageReceived().Add(
      [&](const std::string& m, const std::string&, LogType) { later.push_back(m); });
  // The report of the fault goes straight to the handler, not through the event, so both receivers
  // count two lines. It falls between "one" and "two"; the second throw adds nothing because that
  // receiver is already recorded.
  EXPECT_NO_THROW(Debug::Log("one"));
  EXPECT_NO_THROW(Debug::LogWarning("two"));
  Debug::logMessageReceived().Remove(thrower);
  Debug::logMessageReceived().Remove(after);
  EXPECT_THAT(later, ::testing::ElementsAre("one", "two"));
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_THAT(sink_.Lines(), ::testing::ElementsAre("Log: one", HasSubstr("receiver broke"), "Warning: two"));
}

TEST(DebugHandler, NullRestoresTheDefaultHandler) {
  Debug::SetLogHandler(nullptr);
  // Comparing pointers works because the default handler is a single static instance.
  EXPECT_EQ(Debug::logHandler(), Debug::defaultLogHandler());
}

}  // namespace
}  // namespace engine

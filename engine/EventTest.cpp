/*
 * Checks how an event or multicast adds, removes and calls its handlers: by identity, while a
 * raise is running, from several threads, after an owner's destruction and when handlers throw.
 * Handlers append to a log or bump a counter, and the tests compare that record after the raise,
 * which also shows the calling order. A fixture with the engine kernel serves the test whose
 * owners are engine objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/ComponentOps.h"
#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void On(int v) { log->push_back(name + ".On(" + std::to_string(v) + ")"); }
  void Other(int v) { log->push_back(name + ".Other(" + std::to_string(v) + ")"); }
};

TEST(EventTest, HandlersAreAddedAndRemovedByIdentity) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> e;
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::Other);
  e.Add(&b, &Listener::On);
  const EventToken t = e.Add([&](int v) { log.push_back("lambda " + std::to_string(v)); });
  // Stored with an empty member key, so removing (&b, &Listener::On) leaves it in place, while
  // RemoveAll(&b) takes it.
  e.Add(&b, [&](int v) { log.push_back("b.owned " + std::to_string(v)); });
  e(1);
  EXPECT_THAT(log, ElementsAre("a.On(1)", "a.Other(1)", "b.On(1)", "lambda 1", "b.owned 1"));

  log.clear();
  e.Remove(&a, &Listener::On);
  e.Remove(&a, &Listener::On);     // absent: no-op
  e.Remove(&b, &Listener::Other);  // never added: no-op
  e.Remove(t);
  // Owned handlers are stored with token 0, the same id as an empty token. Without the early
  // return in Remove this would erase a.Other, the first handler left.
  e.Remove(EventToken{});
  e(2);
  EXPECT_THAT(log, ElementsAre("a.Other(2)", "b.On(2)", "b.owned 2"));

  log.clear();
  e.RemoveAll(&b);
  e(3);
  EXPECT_THAT(log, ElementsAre("a.Other(3)"));
}

TEST(EventTest, ARaiseCallsTheListAsItWasWhenItBegan) {
  std::vector<std::string> log;
  Event<> e;
  // Captured by reference before it is assigned: the first handler reads it during the raise, when
  // it holds the second handler's token.
  EventToken second;
  e.Add([&] {
    log.push_back("first");
    e.Remove(second);
    e.Add([&] { log.push_back("added"); });
  });
  second = e.Add([&] { log.push_back("second"); });
  e();
  EXPECT_THAT(log, ElementsAre("first", "second"));
  log.clear();
  e();
  EXPECT_THAT(log, ElementsAre("first", "added"));
}

class Owner : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void On(int v) { log->push_back(name() + " " + std::to_string(v)); }
};

class EventOwners : public ::testing::Test, public test::KernelTest {};

TEST_F(EventOwners, HandlersOfDestroyedEngineObjectsAreSkippedAndDropped) {
  std::vector<std::string> log;
  auto a = GameObject::Create("A")->AddComponent<Owner>();
  auto b = GameObject::Create("B")->AddComponent<Owner>();
  a->log = b->log = &log;
  Event<int> e;
  e.Add(a.get(), &Owner::On);
  e.Add(b.get(), &Owner::On);
  e.Add(a.get(), [&](int) { log.push_back("A lambda"); });
  DestroyImmediate(&a->gameObject());
  e(5);
  EXPECT_THAT(log, ElementsAre("B 5"));
  // Destroying A leaves its two handlers in the list; the raise finds them dead and drops them,
  // taking the size from 3 to 1.
  EXPECT_EQ(e.size(), 1u);
}

TEST(EventTest, MulticastReturnsTheLastHandlersValue) {
  Multicast<int(int)> m;
  EXPECT_EQ(m(1), std::nullopt);
  m.Add([](int v) { return v + 1; });
  m.Add([](int v) { return v * 10; });
  // Both handlers receive 4, not each other's result: 4 + 1 = 5 is discarded and 4 * 10 = 40 is
  // returned.
  EXPECT_EQ(m(4), 40);
  Multicast<std::string()> s;
  s.Add([] { return std::string("only"); });
  EXPECT_EQ(s(), "only");
}

TEST(EventTest, AddAndRemoveFromOtherThreadsWhileRaising) {
  Event<int> e;
  std::atomic<int64_t> calls{0};
  e.Add([&](int) { calls.fetch_add(1); });  // stays for the whole test
  std::atomic<bool> stop{false};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        const EventToken t = e.Add([&](int) { calls.fetch_add(1); });
        // Its address alone is the identity, and it differs between running workers, so RemoveAll
        // takes out just this worker's handler.
        int owner = 0;
        e.Add(&owner, [](int) {});
        // A raise under way may still call a handler after its removal, so the two lambdas refer
        // to nothing local to the worker.
        e.Remove(t);
        e.RemoveAll(&owner);
      }
    });
  }
  std::thread raiser([&] {
    do e(1);  // at least once, however quickly the workers finish
    while (!stop.load());
  });
  for (auto& t : workers) t.join();
  stop.store(true);
  raiser.join();
  EXPECT_EQ(e.size(), 1u);
  EXPECT_GT(calls.load(), 0);
}

// Every handler runs though some throw; the raiser sees the first exception
// and the console the later ones.
TEST(EventTest, AThrowingHandlerDoesNotStopTheRaise) {
  test::LogCapture sink;
  std::vector<std::string> log;
  Event<int> e;
  e.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
  e.Add([&](int) -> void { throw std::runtime_error("first"); });
  e.Add([&](int) -> void { throw std::logic_error("second"); });
  e.Add([&](int v) { log.push_back("d" + std::to_string(v)); });
  try {
    e(1);
    ADD_FAILURE() << "the raise hid the handler's exception";
  } catch (const std::runtime_error& x) {
    EXPECT_STREQ(x.what(), "first");
  }
  EXPECT_THAT(log, ElementsAre("a1", "d1"));
  EXPECT_THAT(sink.Lines(), ElementsAre(HasSubstr("std::logic_error: second")));

  Multicast<int()> values;
  values.Add([] { return 1; });
  values.Add([]() -> int { throw std::runtime_error("middle"); });
  int lastCalls = 0;
  values.Add([&] { return ++lastCalls; });
  // The third handler still runs, but the stored exception is thrown in place of its value.
  EXPECT_THROW(values(), std::runtime_error);
  EXPECT_EQ(lastCalls, 1);
}

TEST(EventTest, RaiseReportingHandsEachFaultToTheSinkWithItsHandler) {
  Event<> e;
  std::vector<std::string> log;
  e.Add([]() -> void { throw std::runtime_error("x"); });
  e.Add([&] { log.push_back("ran"); });
  e.Add([]() -> void { throw std::runtime_error("y"); });
  std::vector<std::pair<std::uint64_t, std::string>> faults;
  // Rethrowing is how the exception's text is reached. The sink must catch it again, because Each
  // calls the sink from its own catch block and an escaping exception would end the raise.
  const auto sink = [&](std::uint64_t id, const std::exception_ptr& fault) {
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& x) {
      faults.emplace_back(id, x.what());
    }
  };
  for (int round = 0; round < 2; ++round) e.RaiseReporting(sink);
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_THAT(log, ElementsAre("ran", "ran"));
  EXPECT_EQ(faults[0].second, "x");
  EXPECT_EQ(faults[1].second, "y");
  EXPECT_NE(faults[0].first, faults[1].first);  // told apart
  EXPECT_EQ(faults[0], faults[2]);              // and stable across raises
  EXPECT_EQ(faults[1], faults[3]);
}

}  // namespace
}  // namespace engine

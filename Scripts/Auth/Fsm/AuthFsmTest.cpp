// The account machine's core driven by signal sequences: dispatch by state
// class chain and exact signal class, the queue, entries before waiting
// signals, dropped signals, and a handler that throws.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/Auth/Fsm/AuthFsm.h"
#include "Scripts/Auth/Fsm/AuthInstance.h"
#include "app/StageTestSupport.h"
#include "common/LogCaptureTestSupport.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/routine/Waits.h"

namespace Corvane::Auth::Fsm {
namespace {

// One log shared by the handlers, the state entries and the tests. It is a function-local static
// and outlives each test, so the fixture's constructor and each table case clear it before sending
// signals.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// The base of Leaf, so a handler registered for Root also serves Leaf when Leaf has none of its
// own for that signal.
class Root : public AccountState {
 public:
  CORVANE_FSM_STATE(AccountState, "Test.Root")
};
class Leaf final : public Root {
 public:
  CORVANE_FSM_STATE(Root, "Test.Leaf")
  // An entry of one frame.
  engine::Routine Enter() override {
    Trace().push_back("enter Leaf");
    // Suspending here puts a gap between the two trace lines. Were a waiting signal taken before
    // the entry finished, its trace would land between them and the comparison would fail.
    co_await engine::NextFrame{};
    Trace().push_back("entered Leaf");
  }
};
// Derives from AccountState directly, so its class chain never meets Root and the handlers
// registered for Root do not apply here. The entry ends without waiting for a frame.
class Other final : public AccountState {
 public:
  CORVANE_FSM_STATE(AccountState, "Test.Other")
  engine::Routine Enter() override {
    Trace().push_back("enter Other");
    co_return;
  }
};

// Stringizing the name gives each signal a distinct type name, such as "Test.Ping". Recorder cuts
// a prefix of exactly five characters, so the "Test." part must keep its length.
#define TEST_SIGNAL(Name)               \
  class Name final : public FsmSignal { \
   public:                              \
    CORVANE_FSM_SIGNAL("Test." #Name)   \
  };
TEST_SIGNAL(Ping)
TEST_SIGNAL(Pong)
TEST_SIGNAL(Slow)
TEST_SIGNAL(Boom)
TEST_SIGNAL(Twice)
TEST_SIGNAL(QueueAndSignal)
TEST_SIGNAL(GoLeaf)
TEST_SIGNAL(GoOther)
TEST_SIGNAL(Unknown)

template <class S, class G>
class Recorder : public AuthFsm::TypedHandler<S, G> {
 public:
  engine::Routine Handle(std::shared_ptr<G>) override {
    // Writes the classes the handler was registered for, not the current state's class.
    // "Test.Root" and "Test.Pong" become "Root_Pong" even when the machine stands in Leaf, which
    // shows which handler in the chain was chosen.
    Trace().push_back(std::string(S::kTypeName.substr(5)) + "_" + std::string(G::kTypeName.substr(5)));
    co_return;
  }
  using AuthFsm::TypedHandler<S, G>::Handle;
};
class Root_Slow final : public AuthFsm::TypedHandler<Root, Slow> {
 public:
  engine::Routine Handle(std::shared_ptr<Slow>) override {
    Trace().push_back("Slow+");
    // Keeps the transition open over several frames, so signals sent right after Slow have to wait
    // in the queue.
    co_await engine::Frames{3};
    Trace().push_back("Slow-");
  }
  using TypedHandler::Handle;
};
class Root_Boom final : public AuthFsm::TypedHandler<Root, Boom> {
 public:
  engine::Routine Handle(std::shared_ptr<Boom>) override {
    Trace().push_back("Boom");
    // Waits first, so the exception leaves a resumed routine during a later frame rather than the
    // Receive call that started it.
    co_await engine::NextFrame{};
    throw std::runtime_error("the web call failed");
  }
  using TypedHandler::Handle;
};
class Root_Twice final : public AuthFsm::TypedHandler<Root, Twice> {
 public:
  engine::Routine Handle(std::shared_ptr<Twice>) override {
    Trace().push_back("Twice");
    ProceedTo<Leaf>();
    // Queued before Leaf could be entered, so it takes Leaf's place as the next state. The
    // matching case expects no "enter Leaf" at all.
    ProceedTo<Other>();
    co_return;
  }
  using TypedHandler::Handle;
};
class Root_QueueAndSignal final : public AuthFsm::TypedHandler<Root, QueueAndSignal> {
 public:
  engine::Routine Handle(std::shared_ptr<QueueAndSignal>) override {
    Trace().push_back("QueueAndSignal");
    // Ping is received while this transition still runs, so it goes behind whatever already waits.
    // With Pong in the queue, the order becomes the entry of Leaf, then Root_Pong, then Leaf_Ping.
    ProceedAndSignal<Leaf>(std::make_shared<Ping>());
    co_return;
  }
  using TypedHandler::Handle;
};
class Root_GoLeaf final : public AuthFsm::TypedHandler<Root, GoLeaf> {
 public:
  engine::Routine Handle(std::shared_ptr<GoLeaf>) override {
    Trace().push_back("GoLeaf");
    ProceedTo<Leaf>();
    co_return;
  }
  using TypedHandler::Handle;
};
class Root_GoOther final : public AuthFsm::TypedHandler<Root, GoOther> {
 public:
  engine::Routine Handle(std::shared_ptr<GoOther>) override {
    Trace().push_back("GoOther");
    ProceedTo<Other>();
    co_return;
  }
  using TypedHandler::Handle;
};

class TestFsm final : public AuthFsm {
 public:
  // Ping is registered for both Root and Leaf to show the derived state winning, Pong for Root
  // alone to show the fallback. Unknown is left out on purpose of the dropped-signal case, so
  // adding a handler for it would break that case.
  void Register() {
    AddHandler<Recorder<Root, Ping>>();
    AddHandler<Recorder<Leaf, Ping>>();
    AddHandler<Recorder<Root, Pong>>();
    AddHandler<Root_Slow>();
    AddHandler<Root_Boom>();
    AddHandler<Root_Twice>();
    AddHandler<Root_QueueAndSignal>();
    AddHandler<Root_GoLeaf>();
    AddHandler<Root_GoOther>();
  }
  std::string CurrentName() const { return _current ? std::string(_current->TypeName()) : "none"; }
};

class AuthFsmTest : public ::testing::Test {
 protected:
  // Leaves the machine registered but not started, so a test can choose its first state or send a
  // signal before Init.
  AuthFsmTest() {
    fsm = engine::GameObject::Create("Auth")->AddComponent<TestFsm>();
    fsm->Register();
    Trace().clear();
  }
  void Send(const std::vector<std::shared_ptr<FsmSignal>>& signals) {
    for (const auto& s : signals) fsm->Receive(s);
  }
  // Frames until the machine is idle (at most 50).
  int RunToIdle() {
    // Returns 0 when the machine is idle already. The limit stops a machine that never settles
    // from hanging the test, which is why callers expect a result below 50.
    int frames = 0;
    while (!fsm->IsIdle() && frames < 50) {
      stage.Frame(0.02f);
      ++frames;
    }
    return frames;
  }

  ::Corvane::Test::Stage stage;
  // Declared after the stage, so the stage exists before the machine is made and is destroyed
  // after this reference.
  engine::Ref<TestFsm> fsm;
};

// Returns the base pointer type, so signals of different classes fit in one braced list.
template <class T>
std::shared_ptr<FsmSignal> S() {
  return std::make_shared<T>();
}

TEST_F(AuthFsmTest, SignalSequencesEndInTheirStateWithTheirTransitionsInOrder) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<FsmSignal>> signals;
    std::vector<std::string> trace;
    const char* finalState;
  };
  const std::vector<Case> cases = {
      {"signals arriving during a transition run after it, in arrival order",
       {S<Slow>(), S<Ping>(), S<Pong>()},
       {"Slow+", "Slow-", "Root_Ping", "Root_Pong"},
       "Test.Root"},
      {"a queued state is entered before the waiting signals; the handler's own signal comes last",
       {S<Slow>(), S<QueueAndSignal>(), S<Pong>()},
       {"Slow+", "Slow-", "QueueAndSignal", "enter Leaf", "entered Leaf", "Root_Pong", "Leaf_Ping"},
       "Test.Leaf"},
      {"two states queued in one transition: the second wins",
       {S<Twice>(), S<Ping>()},
       {"Twice", "enter Other"},
       "Test.Other"},
      {"a signal without a handler is dropped and the next one is taken",
       {S<Slow>(), S<Unknown>(), S<Ping>()},
       {"Slow+", "Slow-", "Root_Ping"},
       "Test.Root"},
      {"a derived state's own handler wins; its base's serves the rest",
       {S<GoLeaf>(), S<Ping>(), S<Pong>()},
       {"GoLeaf", "enter Leaf", "entered Leaf", "Leaf_Ping", "Root_Pong"},
       "Test.Leaf"},
      {"a handler on the exact signal class only; another family drops it",
       {S<GoOther>(), S<Ping>(), S<Slow>()},
       {"GoOther", "enter Other"},
       "Test.Other"},
      {"a handler that throws ends its transition and the machine goes on",
       {S<Boom>(), S<Ping>()},
       {"Boom", "Root_Ping"},
       "Test.Root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh machine for each case, since the state and queue left by the one before would change
    // the result.
    fsm = engine::GameObject::Create("Auth")->AddComponent<TestFsm>();
    fsm->Register();
    fsm->Init<Root>();
    Trace().clear();
    Send(c.signals);
    EXPECT_LT(RunToIdle(), 50) << "the machine became idle";
    EXPECT_EQ(Trace(), c.trace);
    EXPECT_EQ(fsm->CurrentName(), c.finalState);
  }
  // The log covers all the cases together, and Boom is sent in just one of them, so one exception
  // is expected in total. The size is asserted because the next line reads the first element.
  const auto exceptions = stage.log().Messages(Tolvar::Log::Level::Exception);
  ASSERT_EQ(exceptions.size(), 1u) << "the throwing handler is logged once";
  EXPECT_NE(exceptions[0].find("the web call failed"), std::string::npos);
}

TEST_F(AuthFsmTest, IdleFromStartUntilADispatchAndAgainOnlyAfterTheLastEntry) {
  fsm->Init<Root>();
  EXPECT_EQ(fsm->CurrentName(), "Test.Root");
  EXPECT_TRUE(Trace().empty()) << "the first state is not entered";
  EXPECT_TRUE(fsm->IsIdle());
  Send({S<Slow>(), S<GoLeaf>()});
  std::vector<bool> idle;
  // Takes a sample before each of six frames, and one more follows the loop, giving seven. Samples
  // 0 to 2 fall within Slow's wait, sample 3 within Leaf's entry, and from sample 4 on the machine
  // is idle.
  for (int i = 0; i < 6; ++i) {
    idle.push_back(fsm->IsIdle());
    stage.Frame(0.02f);
  }
  idle.push_back(fsm->IsIdle());
  // Slow waits 3 frames; GoLeaf then enters Leaf, whose entry takes a frame.
  EXPECT_EQ(idle, (std::vector<bool>{false, false, false, false, true, true, true}));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Slow+", "Slow-", "GoLeaf", "enter Leaf", "entered Leaf"}));
}

TEST_F(AuthFsmTest, ASignalBeforeTheStartIsDroppedWithAWarning) {
  fsm->Receive(S<Ping>());
  fsm->Init<Root>();
  // Zero frames and an empty trace show that the early Ping was not kept and replayed by Init.
  EXPECT_EQ(RunToIdle(), 0);
  EXPECT_TRUE(Trace().empty());
  const auto warnings = stage.log().Messages(Tolvar::Log::Level::Warn);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("before the account machine started"), std::string::npos);
}

TEST_F(AuthFsmTest, KeysRunFromTheStatesOwnClassUpToAccountStateAndRegistrationKeepsTheFirst) {
  Leaf leaf;
  Ping ping;
  EXPECT_EQ(AuthFsm::Handler::GetKeyList(leaf, ping),
            (std::vector<std::string>{"Test.Leaf_Test.Ping", "Test.Root_Test.Ping",
                                      "Corvane.Auth.Fsm.AccountState_Test.Ping"}));
  const std::size_t before = fsm->HandlerMap.size();
  // Comparing the address as well as the size tells a kept handler from one replaced under the
  // same key.
  auto* first = fsm->HandlerMap.at("Test.Root_Test.Ping").get();
  fsm->AddHandler<Recorder<Root, Ping>>();
  EXPECT_EQ(fsm->HandlerMap.size(), before);
  EXPECT_EQ(fsm->HandlerMap.at("Test.Root_Test.Ping").get(), first);
}

}  // namespace
}  // namespace Corvane::Auth::Fsm

namespace Corvane::Auth::Fsm {
namespace {

// The instance reference is a static of the AuthInstance template, so this type has one of its
// own, shared with no other component type.
class Single final : public AuthInstance<Single> {
 public:
  static constexpr std::string_view kInstanceName = "Single";
};

TEST(AuthInstance, TheFirstComponentStaysAtTheRootAndLaterOnesRemoveThemselves) {
  ::Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> parent = engine::GameObject::Create("Parent");
  engine::Ref<engine::GameObject> first = engine::GameObject::Create("First");
  // Gives the object a parent before the component is added, so that a null parent afterwards
  // proves the move to the root.
  first->transform().SetParent(&parent->transform());
  engine::Ref<Single> one = first->AddComponent<Single>();
  EXPECT_EQ(Single::Instance().get(), one.get());
  EXPECT_EQ(first->transform().parent(), nullptr) << "moved to the root";
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
  second->AddComponent<Single>();
  // Runs a frame so that the requested destruction has taken effect before the reference is
  // tested.
  stage.Frame(0.02f);
  EXPECT_FALSE(second) << "the extra one destroyed its scene object";
  EXPECT_EQ(Single::Instance().get(), one.get());
  EXPECT_EQ(stage.log().Console(engine::LogType::Warning),
            (std::vector<std::string>{"Found extra instance of Single, removing."}));
}

}  // namespace
}  // namespace Corvane::Auth::Fsm

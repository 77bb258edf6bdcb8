// Message hooks of synchronised actions and the card trails they draw, on a
// battle hub whose pawn carries the task's graph.
#include "battle/graphs/tasks/OverrideMessageTask.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/tasks/CardTrailTask.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/ActivateArtifact.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/TaskRegistration.h"

namespace Corvane::Test {

// Hooks UpdatePlayer; each hook call is written to `trace`.
class HookingTestTask : public OverrideMessageTask<ClientProxy> {
 public:
  // Static because the graph reader creates the task, so a test has no chance to hand it a vector.
  // HookWorld sets and clears it; while it is null the hooks write nothing.
  static inline std::vector<std::string>* trace = nullptr;
  // How often an execution installs the hooks.
  static inline int registrations = 1;
  engine::Routine PreProcessMessage(ClientStateBehaviour&, std::shared_ptr<NetMessage> m) override {
    // The reference cast throws on any other message class, so a hook called for the wrong class
    // cannot pass unnoticed.
    if (trace) trace->push_back("pre " + std::to_string(dynamic_cast<UpdatePlayer&>(*m).Health));
    return {};
  }
  engine::Routine PostProcessMessage(ClientStateBehaviour&, std::shared_ptr<NetMessage> m) override {
    if (trace) trace->push_back("post " + std::to_string(dynamic_cast<UpdatePlayer&>(*m).Health));
    return {};
  }

 protected:
  void OnExecute() override {
    // Has to come before the base execution, whose replay would otherwise run without hooks. With
    // registrations at 2 the second call finds the types recorded and returns.
    for (int i = 0; i < registrations; ++i) RegisterOverrides(HookedMessageType::Of<UpdatePlayer>());
    OverrideMessageTask::OnExecute();
  }
};

// A trail task with the effect the test sets and its looping-effect list.
class TrailTestTask : public CardTrailTask<ClientProxy> {
 public:
  static inline engine::Ref<engine::ParticleSystem> effect;
  platform::graph::BBParameter<LoopableVFXList> LoopableVFX;

 protected:
  void OnExecute() override {
    // A null effect is handed on as it is; the test without an effect expects that nothing is
    // hooked then.
    Register(effect, LoopableVFX);
    CardTrailTask::OnExecute();
  }
};

// The graph texts name a task only by its class and set its TaskId, so the class has to be
// registered and that field described. LoopableVFX is not described, which is why the trail test
// binds it by hand.
BOOST_DESCRIBE_STRUCT(HookingTestTask, (), (TaskId))
BOOST_DESCRIBE_STRUCT(TrailTestTask, (), (TaskId))
GRAPH_TASK(Corvane::Test::HookingTestTask);
GRAPH_TASK(Corvane::Test::TrailTestTask);

}  // namespace Corvane::Test

namespace Corvane {
namespace {

using Test::HookingTestTask;
using Test::HubWorld;
using Test::TrailTestTask;

// A hub with two players and pawn 50, whose graph proxy carries one owner of
// the graph; cards 11 to 13 have views, card 14 has none.
struct HookWorld {
  // Declared first, so it is built before the members that refer into it and destroyed after them.
  HubWorld w;
  CardBehaviourTree* owner = nullptr;
  std::vector<std::string> trace;
  engine::Ref<engine::ParticleSystem> effect;

  explicit HookWorld(const std::string& graph) {
    w.TwoPlayers();
    // Spawning through a message gives the pawn the proxy that the next line reads.
    w.RunToEnd("SpawnPawn", {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
    engine::Ref<ClientProxy> proxy = w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
    owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    owner->SetGraph(platform::graph::ReadGraph(graph));
    proxy->Graphs.emplace_back(owner);
    for (int32_t id : {11, 12, 13, 14}) {
      w.hub->NetState().CreateNetObject<ClientCard>(id)->SetPlayer(w.hub->LocalPlayer());
      // Card 14 exists and has a player but gets no view, which is the case the trail tests expect
      // to be passed over.
      if (id == 14) continue;
      engine::Ref<engine::GameObject> view = engine::GameObject::Create("CardView " + std::to_string(id));
      w.show.SetCardView(id, engine::Ref<engine::Transform>(&view->transform()));
    }
    // The name returns in the expected calls, where a clone of this object shows as
    // "Trail(Clone)".
    engine::Ref<engine::GameObject> fx = engine::GameObject::Create("Trail");
    effect = fx->AddComponent<engine::ParticleSystem>();
    // Clones take this setting over, so the isPlaying check in the trail test cannot be met merely
    // by a clone waking up.
    effect->main().playOnAwake = false;
    HookingTestTask::trace = &trace;
    TrailTestTask::effect = effect;
  }
  ~HookWorld() {
    // Members go in reverse order, so trace is destroyed before the hub in w. Clearing the pointer
    // first keeps a late hook from writing into a dead vector.
    HookingTestTask::trace = nullptr;
    // Statics outlive the test: without this a value of 2 would carry over to the next one.
    HookingTestTask::registrations = 1;
    TrailTestTask::effect = {};
  }
  template <class T>
  T& Task(std::size_t node) {
    // The task belongs to the graph, so the reference holds only until SetGraph puts another graph
    // in. A node with a task of a different class makes the cast throw.
    return dynamic_cast<T&>(*owner->graph()->node(node)->task());
  }
  static std::shared_ptr<NetMessage> Message(std::string_view id, boost::json::object fields) {
    // The message is written as wire text and parsed again, so it arrives as the concrete class
    // that the id names.
    return NetMessage::DeSerialize(std::string_view(HubWorld::Wire(id, -1, std::move(fields))));
  }
  static std::shared_ptr<NetMessage> Health(int32_t health) {
    // LivingID 2 is the player whose health the tests read back through Remote().
    return Message("UpdatePlayer", {{"LivingID", 2}, {"Health", health}});
  }
  void PlayGraph() {
    engine::RoutineHandle run = owner->StartCoroutine(owner->PlayBehaviourTree());
    // The frame limit turns a run that hangs into a failed assertion. That assertion leaves only
    // this function, so the calling test continues after it.
    for (int i = 0; i < 500 && run.running(); ++i) w.Frame();
    ASSERT_FALSE(run.running()) << "the graph run did not end";
  }
  // A message with its class's hooks, as a replay handles it.
  void Process(std::shared_ptr<NetMessage> message) {
    engine::RoutineHandle h =
        w.dialog->StartCoroutine(w.hub->FullyProcessSingleClientMessage(std::move(message)));
    // Reaching the limit is not reported here; a message that got stuck shows only in the caller's
    // later checks.
    for (int i = 0; i < 500 && h.running(); ++i) w.Frame();
  }
  std::vector<std::string> Trails() const { return w.show.CallsStartingWith("CardVFX"); }
};

constexpr const char* kHookGraph =
    R"({"graphId":"g-1","nodes":[{"type":"ActionNode","task":{"class":"HookingTestTask","TaskId":"hook"}}]})";

TEST(OverrideMessageTaskTest, HooksLiveFromTheTasksExecutionToTheEndOfItsGraphsRun) {
  HookWorld s(kHookGraph);
  auto& task = s.Task<HookingTestTask>(0);
  // Run 1 gets health 19 and run 2 gets 18, so the trace tells which run replayed which message.
  for (int32_t run : {1, 2}) ASSERT_TRUE(task.AddLinkedMessage(HookWorld::Health(20 - run), run));
  s.Process(HookWorld::Health(30));
  EXPECT_TRUE(s.trace.empty()) << "no hooks before the task runs";

  for (int32_t run : {1, 2}) {
    SCOPED_TRACE("run " + std::to_string(run));
    s.PlayGraph();
    EXPECT_EQ(s.w.Remote().Health(), 20 - run) << "the run's message was replayed";
    EXPECT_FALSE(task.RegisteredTypes()) << "the graph's end takes the hooks away";
    // Health 30 belongs to no run: a hook still answering here would add "pre 30" or "post 30" to
    // the trace.
    s.Process(HookWorld::Health(30));
  }
  EXPECT_EQ(s.trace, (std::vector<std::string>{"pre 19", "post 19", "pre 18", "post 18"}))
      << "one pre and one post hook around each replayed message, none outside the runs";
}

TEST(OverrideMessageTaskTest, HooksAreInstalledOnceARun) {
  HookWorld s(kHookGraph);
  // OnExecute now asks for the same hooks twice, and the trace must still show one pair.
  HookingTestTask::registrations = 2;
  auto& task = s.Task<HookingTestTask>(0);
  ASSERT_TRUE(task.AddLinkedMessage(HookWorld::Health(19), 1));
  s.PlayGraph();
  EXPECT_EQ(s.trace, (std::vector<std::string>{"pre 19", "post 19"}));
}

TEST(OverrideMessageTaskTest, ATaskThatGoesTakesItsHooksAlong) {
  HookWorld s(kHookGraph);
  auto& task = s.Task<HookingTestTask>(0);
  s.owner->Initialize();
  // Called directly instead of by playing the graph, so there is no run whose finish could take
  // the hooks away before the graph is replaced.
  task.RegisterOverrides(HookedMessageType::Of<UpdatePlayer>());
  ASSERT_TRUE(task.RegisteredTypes());
  s.Process(HookWorld::Health(30));
  EXPECT_EQ(s.trace, (std::vector<std::string>{"pre 30", "post 30"}));
  // The graph, and the task with it, goes without a finish reaching the task.
  // A hook left behind would call into the freed task (the address
  // sanitizer build reports it; here the freed object may still answer).
  s.owner->SetGraph(platform::graph::ReadGraph(R"({"graphId":"g-2"})"));
  s.Process(HookWorld::Health(31));
  // The two entries are those of health 30; health 31 must not add any.
  EXPECT_EQ(s.trace.size(), 2u);
}

TEST(OverrideMessageTaskTest, AServerMessageClassIsRefusedWithTheHubsAssertion) {
  HookWorld s(kHookGraph);
  auto& task = s.Task<HookingTestTask>(0);
  s.owner->Initialize();
  // The refused class stands first, so UpdatePlayer is hooked only if the installation carries on
  // past a refusal.
  task.RegisterOverrides(std::vector<HookedMessageType>{HookedMessageType::Of<ActivateArtifact>(),
                                                        HookedMessageType::Of<UpdatePlayer>()});
  bool asserted = false;
  for (const HubWorld::Line& line : s.w.lines) {
    asserted |= line.level == Tolvar::Log::Level::Assertion &&
                line.message.starts_with("Can't override a non-IClientMessage ActivateArtifact");
  }
  EXPECT_TRUE(asserted);
  s.Process(HookWorld::Health(30));
  EXPECT_EQ(s.trace, (std::vector<std::string>{"pre 30", "post 30"})) << "the client message class is hooked";
}

constexpr const char* kTrailGraph =
    R"({"graphId":"g-1","nodes":[{"type":"ActionNode","task":{"class":"TrailTestTask","TaskId":"trail"}}]})";

TEST(CardTrailTaskTest, EveryMovedCardWithAViewGetsATrailBeforeTheMove) {
  HookWorld s(kTrailGraph);
  auto& task = s.Task<TrailTestTask>(0);
  // The test puts no list into this variable, so the one found after the run has to come from the
  // task.
  task.LoopableVFX.BindTo("TrailLoopableVFX");
  task.LoopableVFX.SetBlackboard(s.owner->blackboard());
  ASSERT_TRUE(task.AddLinkedMessage(
      HookWorld::Message("MoveMultipleCards", {{"PlayerLivingID", 1}, {"CardLivingIDs", {12, 14, 11, 13}}}),
      0));
  std::vector<std::size_t> trailsAtTheMove;
  // This hook runs after the move and notes how many trails were drawn by then. The vector's
  // address serves as a key that no other hook shares. One entry of 3 means one handled move with
  // its trails already there.
  s.w.hub->AddMessageOverride<MoveMultipleCards>(
      false, &trailsAtTheMove, [&](ClientStateBehaviour&, std::shared_ptr<NetMessage>) {
        trailsAtTheMove.push_back(s.w.show.CallsStartingWith("CardVFX").size());
        return engine::Routine();
      });
  s.PlayGraph();

  EXPECT_EQ(s.Trails(), (std::vector<std::string>{"CardVFX 12 Trail(Clone)", "CardVFX 11 Trail(Clone)",
                                                  "CardVFX 13 Trail(Clone)"}))
      << "in the message's order; the card without a view gets none";
  EXPECT_EQ(trailsAtTheMove, std::vector<std::size_t>{3}) << "all three were there when the move was handled";
  std::vector<engine::Ref<engine::ParticleSystem>> all;
  // The order in which the trails were drawn, 12, 11, 13, because the looping list is later
  // compared with these element by element.
  for (int32_t id : {12, 11, 13}) {
    SCOPED_TRACE(id);
    std::vector<engine::Ref<engine::ParticleSystem>> kept = s.w.show.CardVFX(id);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->transform().parent(), s.w.show.CardViewAttachment(id).get());
    EXPECT_TRUE(kept[0]->isPlaying());
    all.push_back(kept[0]);
  }
  LoopableVFXList* looping = s.owner->blackboard()->GetValue<LoopableVFXList>("TrailLoopableVFX");
  // Two separate conditions: the variable holds a value of this type, and the reference in that
  // value is not null.
  ASSERT_TRUE(looping && *looping) << "a new list for the looping effects";
  EXPECT_EQ(**looping, all);

  // Card 11 has a view and got a trail before, so no new trail means no hook ran.
  s.Process(HookWorld::Message("MoveCard", {{"LivingID", 11}, {"PlayerLivingID", 1}}));
  EXPECT_EQ(s.Trails().size(), 3u) << "after the graph's run a move draws no trail";
  EXPECT_FALSE(task.RegisteredTypes());
}

TEST(CardTrailTaskTest, WithoutAnEffectNothingIsHookedAndTheMessagesAreStillReplayed) {
  HookWorld s(kTrailGraph);
  // Replaces the effect that HookWorld has just set. The task reads it when it executes, so this
  // is early enough.
  TrailTestTask::effect = {};
  auto& task = s.Task<TrailTestTask>(0);
  ASSERT_TRUE(
      task.AddLinkedMessage(HookWorld::Message("MoveCard", {{"LivingID", 11}, {"PlayerLivingID", 1}}), 0));
  ASSERT_TRUE(task.AddLinkedMessage(HookWorld::Health(7), 0));
  s.PlayGraph();
  EXPECT_TRUE(s.Trails().empty());
  EXPECT_EQ(s.w.Remote().Health(), 7);
  // Holds both when there is no message store and when it is empty.
  EXPECT_FALSE(task.TaskMessages && !task.TaskMessages->empty());
}

TEST(SyncedActionTaskTest, AReplayWithCardTrailsPutsOneOnEachMovedCard) {
  struct Case {
    std::string name;
    bool withEffect;
    std::vector<std::string> trails;
  };
  const std::vector<Case> cases = {
      {"with an effect", true, {"CardVFX 13 Trail(Clone)", "CardVFX 12 Trail(Clone)"}},
      {"without one, the plain replay", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so recorded calls do not carry over from the one before.
    HookWorld s(kTrailGraph);
    auto& task = s.Task<TrailTestTask>(0);
    ASSERT_TRUE(
        task.AddLinkedMessage(HookWorld::Message("MoveCard", {{"LivingID", 13}, {"PlayerLivingID", 1}}), 0));
    ASSERT_TRUE(
        task.AddLinkedMessage(HookWorld::Message("MoveCard", {{"LivingID", 99}, {"PlayerLivingID", 1}}), 0));
    ASSERT_TRUE(task.AddLinkedMessage(
        HookWorld::Message("MoveMultipleCards", {{"PlayerLivingID", 1}, {"CardLivingIDs", {12, 14}}}), 0));
    // Filed last, so a health of 9 shows that the replay got past the moves, including the one for
    // the unknown id 99.
    ASSERT_TRUE(task.AddLinkedMessage(HookWorld::Health(9), 0));
    // Starts the replay without playing the graph. OnExecute does not run, so the trails come from
    // this call and not from the task's own hooks.
    engine::RoutineHandle h = s.w.dialog->StartCoroutine(task.ProcessMessageinOrderAndCreateCardTrail(
        s.w.hub, c.withEffect ? s.effect : engine::Ref<engine::ParticleSystem>()));
    for (int i = 0; i < 500 && h.running(); ++i) s.w.Frame();
    EXPECT_EQ(s.Trails(), c.trails) << "an id that is no card and a card without a view get none";
    EXPECT_EQ(s.w.Remote().Health(), 9) << "every message was handled";
  }
}

TEST(SyncedActionTaskTest, ATrailProcOnAnotherHubAsserts) {
  HookWorld s(kTrailGraph);
  engine::Ref<ClientStateBehaviour> other =
      engine::GameObject::Create("Other")->AddComponent<ClientStateBehaviour>();
  // The procedure is made for the other hub but called below with the test's own one, which is the
  // mismatch under test.
  SyncedActionTaskBase::PreProcessMessageProc proc = SyncedActionTaskBase::CardTrailProc(other, s.effect);
  // Setup has already logged lines; the search below starts after them.
  const std::size_t before = s.w.lines.size();
  // The routine is not started, so the trail counted below has to be drawn by the call itself.
  engine::Routine r =
      proc(*s.w.hub, HookWorld::Message("MoveCard", {{"LivingID", 11}, {"PlayerLivingID", 1}}));
  bool asserted = false;
  for (std::size_t i = before; i < s.w.lines.size(); ++i)
    asserted |=
        s.w.lines[i].message.find("How did we manage a separate state for same call?") != std::string::npos;
  EXPECT_TRUE(asserted);
  EXPECT_EQ(s.Trails().size(), 1u) << "the trail is still drawn on the hub the replay runs on";
  // This hub is not part of HookWorld, so the test shuts its link down itself.
  other->Link().Shutdown();
}

}  // namespace
}  // namespace Corvane

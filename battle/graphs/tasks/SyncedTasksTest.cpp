// Synchronised actions and conditions, and the handlers that file the
// server's task messages and condition results into them, on a battle hub.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/StatBuff.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/StatBuffExtensions.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/Node.h"

namespace Corvane {
namespace {

using Test::HubWorld;
using Test::SyncedProxyAction;
using Test::SyncedProxyCondition;

// A sequence: a synchronised condition (node 1), a synchronised action
// "task-a" (node 2), then an action list ending in the synchronised action
// "task-b" (node 3).
constexpr const char* kGraph = R"({"graphId":"g-1","nodes":[
  {"type":"Sequencer","children":[1,2,3]},
  {"type":"ConditionNode","task":{"class":"SyncedProxyCondition"}},
  {"type":"ActionNode","task":{"class":"SyncedProxyAction","TaskId":"task-a"}},
  {"type":"ActionNode","task":{"class":"ActionList","actions":[
    {"class":"ProxyAction"},{"class":"SyncedProxyAction","TaskId":"task-b"}]}}]})";

// A hub with two players and pawn 50 of the local player, whose graph proxy
// carries one owner of kGraph.
struct SyncWorld {
  HubWorld w;
  // A raw pointer, set to null until the constructor fills it. Once the graph is removed from the
  // proxy and its component destroyed it no longer points at anything, so a test that outlives the
  // removal holds an engine::Ref taken beforehand.
  CardBehaviourTree* owner = nullptr;

  // The trigger is the class name given to AddComponent. It must name a CardBehaviourTree or a
  // class derived from it, because the cast below yields null for anything else and the next
  // statement uses the result.
  explicit SyncWorld(const std::string& trigger = "TestCardTrigger") {
    w.TwoPlayers();
    // The pawn comes after the two players because it names player 1 as its owner. RunToEnd drives
    // one message by itself, while tests that need the message pump use Receive instead.
    w.RunToEnd("SpawnPawn", {{"LivingID", 50},
                             {"PlayerLivingID", 1},
                             {"Health", 2},
                             {"MaxHealth", 2},
                             {"BBVariables", {{"VariablesMap", {{"CardID", "card-50"}}}}}});
    engine::Ref<ClientProxy> proxy = w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
    owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent(trigger).get());
    // ReadGraph builds a new graph on each call, so worlds made in a loop share no tasks, filed
    // messages or condition results.
    owner->SetGraph(platform::graph::ReadGraph(kGraph));
    proxy->Graphs.emplace_back(owner);
  }
  // The index is the position in the "nodes" array of the JSON, so 0 is the Sequencer and 1 to 3
  // are its children.
  platform::graph::Node& Node(std::size_t i) { return *owner->graph()->node(i); }
  SyncedProxyCondition& Condition() { return *dynamic_cast<SyncedProxyCondition*>(Node(1).task()); }
  SyncedProxyAction& TaskA() { return *dynamic_cast<SyncedProxyAction*>(Node(2).task()); }
  // Task-b sits at position 1 of the action list of node 3, behind a plain ProxyAction, so
  // reaching it also shows that tasks nested in a list can be addressed by their id.
  SyncedProxyAction& TaskB() {
    auto* list = dynamic_cast<platform::graph::ActionList*>(Node(3).task());
    return *dynamic_cast<SyncedProxyAction*>(list->actions[1].get());
  }
  // A server task message carrying an update of the remote player's health.
  boost::json::object TaskMessage(const std::string& task, int32_t run, int32_t health, int32_t owner = 50,
                                  const std::string& graph = "g-1") {
    // The defaults address pawn 50 and graph "g-1", which this world has. A test of a wrong
    // address overrides just the part it wants to be wrong.
    return {{"TaskId", task},
            {"GraphId", graph},
            {"OwnerLivingId", owner},
            {"RunCount", run},
            {"Message", {{"ID", "UpdatePlayer"}, {"LivingID", 2}, {"Health", health}}}};
  }
  // One run of the graph, stepped until it ends (deadline in frames).
  void PlayGraph() {
    // Runs the tree directly on the owner, without a PlayClientGraph message. Messages and results
    // must be filed before this call, since the tasks take what they hold while the run lasts.
    engine::RoutineHandle run = owner->StartCoroutine(owner->PlayBehaviourTree());
    for (int i = 0; i < 500 && run.running(); ++i) w.Frame();
    // A fatal assertion returns from this helper but not from the test that called it, so the test
    // goes on with its own checks after a run that did not end.
    ASSERT_FALSE(run.running()) << "the graph run did not end";
    // Drops condition results the run did not use up, so that they cannot answer a check of the
    // next run.
    owner->ClearConditionResults();
  }
  // The messages come back in the order they were logged, which lets a test pair them with the
  // messages it sent.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& l : w.lines)
      if (l.level == Tolvar::Log::Level::Warn) out.push_back(l.message);
    return out;
  }
};

// Reduces the filed messages to pairs of run number and message count, in the order they are held.
// A task that never got a message and one whose list is empty both give an empty vector.
std::vector<std::pair<int32_t, std::size_t>> Runs(const SyncedActionTaskBase& task) {
  std::vector<std::pair<int32_t, std::size_t>> out;
  if (task.TaskMessages)
    for (const auto& e : *task.TaskMessages) out.emplace_back(e.RunCount, e.Messages.size());
  return out;
}

TEST(SyncedActionTaskTest, MessagesAreFiledOneContiguousEntryPerRun) {
  // The marker shares the list with real run numbers, so no case can file a message under
  // INT32_MIN itself.
  constexpr int32_t kTake = INT32_MIN;  // takes the oldest run instead of filing
  struct Case {
    std::string name;
    std::vector<int32_t> runs;
    // Left empty for the case at the gap limit, where the list is too long to write out and its
    // size is checked instead.
    std::vector<std::pair<int32_t, std::size_t>> held;
    int refused;
  };
  // In {5, 8, 6}, filing 8 after 5 adds empty entries for 6 and 7, and the late 6 then lands in
  // the entry that waits for it. In {6, 7, take, 6}, taking run 6 makes 7 the oldest held run, so
  // the second 6 lies before the list and is refused. The case ending at INT32_MAX checks that
  // filling up to the highest number comes to an end.
  const std::vector<Case> cases{
      {"a first run", {5}, {{5, 1}}, 0},
      {"a gap fills with empty runs, a late message lands in its run",
       {5, 8, 6},
       {{5, 1}, {6, 1}, {7, 0}, {8, 1}},
       0},
      {"two messages of one run", {7, 7}, {{7, 2}}, 0},
      {"a run older than the held ones is refused", {6, 7, kTake, 6}, {{7, 1}}, 1},
      {"after the last run is taken, any run starts afresh", {6, kTake, 2}, {{2, 1}}, 0},
      {"the highest run number", {INT32_MAX - 1, INT32_MAX}, {{INT32_MAX - 1, 1}, {INT32_MAX, 1}}, 0},
      {"a gap past the limit is refused", {0, 5000}, {{0, 1}}, 1},
      {"a gap up to the limit is filed", {0, 4096}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncedProxyAction task;
    int refused = 0;
    for (int32_t run : c.runs) {
      if (run == kTake) {
        // Each take must find a run, otherwise the filing that follows would start from a
        // different state than the case describes.
        EXPECT_TRUE(task.TakeOldestRun().has_value());
        continue;
      }
      // AddLinkedMessage answers false for a message it will not file, and the entries held so far
      // stay as they were.
      if (!task.AddLinkedMessage(std::make_shared<UpdatePlayer>(), run)) ++refused;
    }
    EXPECT_EQ(refused, c.refused);
    // Runs 0 to 4096 make 4097 entries, of which the last carries the message. A first run of 0
    // followed by 5000 is past the limit and leaves just run 0.
    if (c.held.empty()) {
      EXPECT_EQ(task.TaskMessages->size(), 4097u);
      EXPECT_EQ(task.TaskMessages->back().Messages.size(), 1u);
    } else {
      EXPECT_EQ(Runs(task), c.held);
    }
  }
}

TEST(SyncedActionTaskTest, ACopyKeepsTheIdWithoutTheFiledMessages) {
  // The JSON gives no TaskId, so the id checked below is one the task made for itself.
  std::unique_ptr<platform::graph::Graph> graph = platform::graph::ReadGraph(
      R"({"graphId":"g","nodes":[{"type":"ActionNode","task":{"class":"SyncedProxyAction"}}]})");
  // The reference points into the graph, which therefore has to stay alive until the end of the
  // test.
  auto& source = dynamic_cast<SyncedProxyAction&>(*graph->node(0)->task());
  SyncedProxyAction other;
  EXPECT_EQ(source.TaskId.size(), 36u) << "a task without a stored id gets a new one";
  EXPECT_NE(source.TaskId, other.TaskId);
  // Gives the source something to hold, so that the empty copy below proves the messages were left
  // behind rather than missing from the start.
  ASSERT_TRUE(source.AddLinkedMessage(std::make_shared<UpdatePlayer>(), 1));
  std::unique_ptr<platform::graph::Task> copy = source.Clone();
  auto* synced = dynamic_cast<SyncedProxyAction*>(copy.get());
  ASSERT_TRUE(synced);
  EXPECT_EQ(synced->SyncedTaskId(), source.TaskId);
  EXPECT_FALSE(synced->TaskMessages.has_value());
}

TEST(SyncedActionTaskTest, ADuplicateTakesTheSourcesIdAndTheSourceAndANewTaskStartAfresh) {
  std::unique_ptr<platform::graph::Graph> graph = platform::graph::ReadGraph(
      R"({"graphId":"g","nodes":[{"type":"ActionNode","task":{"class":"SyncedProxyAction"}}]})");
  auto& source = dynamic_cast<SyncedProxyAction&>(*graph->node(0)->task());
  // Copied by value, because duplicating replaces the id in the source itself.
  const std::string former = source.TaskId;
  ASSERT_TRUE(source.AddLinkedMessage(std::make_shared<UpdatePlayer>(), 1));
  // Unlike Clone, DuplicateInto changes the task it is called on: the old id goes with the copy,
  // and the source is left with a new id and no messages.
  std::unique_ptr<platform::graph::Task> copy = source.DuplicateInto(nullptr);
  auto* synced = dynamic_cast<SyncedProxyAction*>(copy.get());
  ASSERT_TRUE(synced);
  EXPECT_EQ(synced->TaskId, former) << "the copy keeps the id the source had";
  EXPECT_NE(source.TaskId, former) << "the source takes a new one";
  EXPECT_EQ(source.TaskId.size(), 36u);
  EXPECT_FALSE(source.TaskMessages.has_value()) << "and drops its filed messages";

  // Files a message in the copy first, so that OnCreate has both an id and a message list to
  // reset.
  ASSERT_TRUE(synced->AddLinkedMessage(std::make_shared<UpdatePlayer>(), 1));
  synced->OnCreate(nullptr);
  EXPECT_NE(synced->TaskId, former) << "a task made anew in a graph gets its own id";
  EXPECT_FALSE(synced->TaskMessages.has_value());
}

TEST(SyncedConditionTaskTest, ChecksTakeTheServersResultsInOrder) {
  struct Case {
    std::string name;
    std::vector<std::vector<bool>> messages;
    bool invert;
    std::vector<bool> outcomes;  // one check each
  };
  // Under invert, the results {true, false} still come out as true, false: the flag is not applied
  // to an answer from the server. A check with nothing held answers false, and invert does not
  // turn that into true either.
  const std::vector<Case> cases{
      {"two results, then none", {{true, false}}, false, {true, false, false}},
      {"the server's result is final under invert", {{true, false}}, true, {true, false, false}},
      {"no result answers false, inverted or not", {}, true, {false}},
      {"a second message adds behind the held results",
       {{true, false}, {true}},
       false,
       {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncedProxyCondition condition;
    condition.invert = c.invert;
    // Each call stands for one message. Its results queue up behind those still held, so {true,
    // false} and {true} are taken as true, false, true.
    for (const auto& m : c.messages) condition.ReceiveResults(m);
    std::vector<bool> outcomes;
    // Runs as many checks as the case lists, which may be more than there are results. The surplus
    // checks show what a condition with nothing left answers.
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) outcomes.push_back(condition.CheckCondition());
    EXPECT_EQ(outcomes, c.outcomes);
    // Holds for the case without messages too, since nothing set the flag there.
    EXPECT_FALSE(condition.DediUpdate()) << "taking the last result clears the flag";
  }
}

TEST(SyncedConditionTaskTest, KeysFollowTheServersCountAndClearingKeepsTheFlag) {
  SyncedProxyCondition condition;
  condition.ReceiveResults({true, false});
  std::vector<int32_t> keys;
  for (const auto& [key, result] : condition.Results()) keys.push_back(key);
  // Two results get the keys 0 and 2, not 0 and 1, so code that walks the results must go by their
  // order and not expect consecutive keys.
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 2}));
  EXPECT_TRUE(condition.DediUpdate());
  // Clearing differs from taking the last result: the check above empties the list and resets the
  // flag, while ClearResults empties the list alone.
  condition.ClearResults();
  EXPECT_TRUE(condition.Results().empty());
  EXPECT_TRUE(condition.DediUpdate()) << "the end of a run leaves the flag set";
  // With the flag still set and no result held, the check answers false.
  EXPECT_FALSE(condition.CheckCondition());
}

TEST(GraphSyncHandlersTest, TaskMessagesOfSeveralRunsAreReplayedOneRunPerExecution) {
  SyncWorld s;
  // Runs 1 and 3 of task-a (run 2 sent nothing), two messages in run 1 of
  // task-b; the condition holds for three runs.
  s.w.RunToEnd("SendTaskMessage", s.TaskMessage("task-a", 1, 19));
  // Jumping from run 1 to run 3 files an empty run 2 in between. That entry keeps later executions
  // in step with the server's count.
  s.w.RunToEnd("SendTaskMessage", s.TaskMessage("task-a", 3, 17));
  s.w.RunToEnd("SendTaskMessage", s.TaskMessage("task-b", 1, 15));
  s.w.RunToEnd("SendTaskMessage", s.TaskMessage("task-b", 1, 14));
  // Node 1 guards both actions, and each execution uses up one result. Without a result the check
  // is false and the sequence ends before task-a.
  s.w.RunToEnd("SendNodeMessage",
               {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", 1}, {"Results", {true}}});
  EXPECT_EQ(Runs(s.TaskA()), (std::vector<std::pair<int32_t, std::size_t>>{{1, 1}, {2, 0}, {3, 1}}));
  EXPECT_EQ(Runs(s.TaskB()), (std::vector<std::pair<int32_t, std::size_t>>{{1, 2}}));

  // The remote player's health goes to 19 through task-a, then to 15 and 14 through the two
  // messages of task-b.
  s.PlayGraph();
  EXPECT_EQ(s.w.Remote().Health(), 14) << "task-a's run 1, then task-b's two messages in order";
  // One execution takes one run, so the empty run 2 and run 3 are still waiting.
  EXPECT_EQ(Runs(s.TaskA()).size(), 2u);

  s.w.RunToEnd("SendNodeMessage",
               {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", 1}, {"Results", {true}}});
  // Task-b's list was emptied by the first execution, and run 2 starts it again.
  s.w.RunToEnd("SendTaskMessage", s.TaskMessage("task-b", 2, 30));
  s.PlayGraph();
  EXPECT_EQ(s.w.Remote().Health(), 30) << "task-a's empty run 2 replays nothing";

  // The server's condition fails: the sequence stops before the actions.
  s.w.RunToEnd("SendNodeMessage",
               {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", 1}, {"Results", {false}}});
  // The failed check stops the sequence before either action executes, so task-a's run 3 stays
  // filed for the next execution.
  s.PlayGraph();
  EXPECT_EQ(s.w.Remote().Health(), 30);
  EXPECT_EQ(Runs(s.TaskA()), (std::vector<std::pair<int32_t, std::size_t>>{{3, 1}}));

  s.w.RunToEnd("SendNodeMessage",
               {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", 1}, {"Results", {true}}});
  s.PlayGraph();
  EXPECT_EQ(s.w.Remote().Health(), 17) << "task-a's run 3; task-b holds nothing and ends at once";
  // Empty runs and an action that holds nothing are ordinary cases and log no warning.
  EXPECT_TRUE(s.Warnings().empty());
}

TEST(GraphSyncHandlersTest, MessagesForUnknownAddressesAreLoggedAndSkippedWithoutStallingThePump) {
  SyncWorld s;
  // This test sends through the message pump, because a message that is skipped but not finished
  // would only show there, by holding up those behind it.
  s.w.hub->EnableProcessNetMessages();
  struct Case {
    std::string id;
    boost::json::object fields;
    // A part of the expected log line, searched for rather than compared whole.
    std::string warning;
  };
  // Each case has one wrong part and is otherwise addressed correctly. The graph has nodes 0 to 3,
  // so index 7 lies past the end and -1 before the start. The case with the text "{" as its
  // message reaches an existing task and fails on reading the content.
  const std::vector<Case> cases{
      {"SendTaskMessage", s.TaskMessage("task-a", 1, 5, 99), "unknown object"},
      {"SendTaskMessage", s.TaskMessage("task-a", 1, 5, 1), "unknown graph"},  // a player: no proxy yet
      {"SendTaskMessage", s.TaskMessage("task-a", 1, 5, 50, "g-9"), "unknown graph"},
      {"SendTaskMessage", s.TaskMessage("task-z", 1, 5), "unknown task"},
      {"SendTaskMessage",
       {{"TaskId", "task-a"}, {"GraphId", "g-1"}, {"OwnerLivingId", 50}, {"RunCount", 1}, {"Message", "{"}},
       "unreadable"},
      {"SendNodeMessage",
       {{"OwnerLivingId", 99}, {"GraphId", "g-1"}, {"NodeIndex", 1}, {"Results", {true}}},
       "unknown object"},
      {"SendNodeMessage",
       {{"OwnerLivingId", 50}, {"GraphId", "g-9"}, {"NodeIndex", 1}, {"Results", {true}}},
       "unknown graph"},
      {"SendNodeMessage",
       {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", 7}, {"Results", {true}}},
       "unknown node"},
      {"SendNodeMessage",
       {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", -1}, {"Results", {true}}},
       "unknown node"},
  };
  // Playback starts at the stream's first InitializePlayer.
  s.w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
  // Index 0 went to InitializePlayer, and the pump sees the rest as one numbered stream behind it.
  int32_t index = 1;
  for (const Case& c : cases) s.w.Receive(c.id, index++, c.fields);
  // A message with a visible effect, placed last. Health 3 can appear only after the pump has
  // dealt with everything in front of it.
  s.w.Receive("UpdatePlayer", index++, {{"LivingID", 2}, {"Health", 3}});
  for (int i = 0; i < 500 && s.w.Remote().Health() != 3; ++i) s.w.Frame();
  EXPECT_EQ(s.w.Remote().Health(), 3) << "the pump went on past every skipped message";
  const std::vector<std::string> warnings = s.Warnings();
  // Exactly one warning is expected for each case. The assertion is fatal because the loop below
  // reads warnings[i] for every case.
  ASSERT_EQ(warnings.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].id + " " + cases[i].warning);
    EXPECT_NE(warnings[i].find(cases[i].warning), std::string::npos) << warnings[i];
  }
  // None of the bad messages may leave a trace in the graph that does exist, not even the
  // unreadable one addressed to task-a.
  EXPECT_FALSE(s.TaskA().TaskMessages.has_value());
  EXPECT_TRUE(s.Condition().Results().empty());
}

TEST(GraphSyncHandlersTest, NodeResultsReachEverySynchronisedConditionOfTheNodeButNotTargetingGraphs) {
  for (const std::string trigger : {"TestCardTrigger", "UpdateTargetableObjectsBehaviour"}) {
    SCOPED_TRACE(trigger);
    SyncWorld s(trigger);
    // Replaces kGraph under the same id. Node 0 has two synchronised conditions around one of
    // another class, node 1 holds its condition directly, and node 2 has no condition at all.
    s.owner->SetGraph(platform::graph::ReadGraph(R"({"graphId":"g-1","nodes":[
      {"type":"ConditionNode","task":{"class":"ConditionList","conditions":[
        {"class":"SyncedProxyCondition"},{"class":"IntAtLeast"},{"class":"SyncedProxyCondition"}]}},
      {"type":"BinarySelector","task":{"class":"SyncedProxyCondition"}},
      {"type":"ActionNode","task":{"class":"ProxyAction"}}]})"));
    for (int32_t node : {0, 1, 2})
      s.w.RunToEnd(
          "SendNodeMessage",
          {{"OwnerLivingId", 50}, {"GraphId", "g-1"}, {"NodeIndex", node}, {"Results", {true, false}}});
    // The targeting graph ignores the results without a warning, which the last check in the loop
    // covers as well.
    const bool stored = trigger == "TestCardTrigger";
    auto* list = dynamic_cast<platform::graph::ConditionList*>(s.Node(0).task());
    // Positions 0 and 2 are the synchronised conditions, and both get the full pair of results
    // rather than one each. The cast on a reference throws if the list is laid out differently.
    for (std::size_t i : {0u, 2u})
      EXPECT_EQ(dynamic_cast<SyncedProxyCondition&>(*list->conditions[i]).Results().size(), stored ? 2u : 0u);
    EXPECT_EQ(dynamic_cast<SyncedProxyCondition&>(*s.Node(1).task()).Results().size(), stored ? 2u : 0u);
    EXPECT_TRUE(s.Warnings().empty());
  }
}

// Frames as a server would send them: the pawn, its graph attached from the
// store, then three runs of its trigger, each with the task messages and
// condition results of that run nested in it (task-a has none in run 2).
TEST(GraphSyncHandlersTest, AScriptedStreamAttachesAGraphAndReplaysItsRunsThroughThePump) {
  // Starts without players, since the stream below creates them itself.
  HubWorld w;
  engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
  // The stored graph has the id "g-1", but the nested messages address "g-7", the id the
  // AddUnboundGraph message gives to the attached copy.
  store->UnboundGraph().Set("SyncGraph", platform::graph::ReadGraph(kGraph));
  w.hub->SetUnboundGraphs(store);
  w.hub->EnableProcessNetMessages();
  auto task = [](const std::string& id, int32_t run, int32_t health) {
    return boost::json::value(
        boost::json::object{{"ID", "SendTaskMessage"},
                            {"TaskId", id},
                            {"GraphId", "g-7"},
                            {"OwnerLivingId", 50},
                            {"RunCount", run},
                            {"Message", {{"ID", "UpdatePlayer"}, {"LivingID", 2}, {"Health", health}}}});
  };
  const boost::json::value pass{{"ID", "SendNodeMessage"},
                                {"OwnerLivingId", 50},
                                {"GraphId", "g-7"},
                                {"NodeIndex", 1},
                                {"Results", {true}}};
  // The runs set health to 20 and 19, then 18, then 17. The last value comes from task-a alone, so
  // a final 17 shows that its missing run 2 did not throw off run 3.
  const boost::json::array runs[] = {
      {pass, task("task-a", 1, 20), task("task-b", 1, 19)},
      {pass, task("task-b", 2, 18)},
      {pass, task("task-a", 3, 17)},
  };
  int32_t index = 0;
  w.Receive("InitializePlayer", index++, {{"PlayerLivingID", 1}});
  w.Receive("CreatePlayer", index++, {{"PlayerLivingID", 1}, {"Health", 25}});
  w.Receive("CreatePlayer", index++, {{"PlayerLivingID", 2}, {"Health", 25}});
  w.Receive("SpawnPawn", index++, {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
  w.Receive("AddUnboundGraph", index++,
            {{"TargetLivingID", 50},
             {"GraphId", "g-7"},
             {"UnboundGraphName", "SyncGraph"},
             {"GraphTrigger", "TestCardTrigger"}});
  for (const boost::json::array& nested : runs) {
    // The index doubles as the value of "Runs", so every run has a map that can be told apart. The
    // five messages before use 0 to 4, the runs get 5, 6 and 7, and the closing message gets 8.
    const int32_t at = index++;
    w.Receive("PlayClientGraph", at,
              {{"LivingID", 50},
               {"GraphTrigger", "TestCardTrigger"},
               {"BBVariables", {{"VariablesMap", {{"Runs", at}}}}},
               {"SerializedTaskMessages", nested}});
  }
  const int32_t last = index;
  w.Receive("UpdatePlayer", index++, {{"LivingID", 1}, {"Health", 24}});
  // Waits for the index of the closing message instead of a health value, so that a stalled pump
  // is reported as such.
  for (int i = 0; i < 500 && w.hub->LastMessageReceived() < last; ++i) w.Frame();
  ASSERT_EQ(w.hub->LastMessageReceived(), last) << "the pump handled the whole stream";
  EXPECT_EQ(w.hub->NetState().FindNetObject<ClientPlayer>(2)->Health(), 17);
  EXPECT_EQ(w.hub->NetState().FindNetObject<ClientPlayer>(1)->Health(), 24);
  auto pawn = w.hub->NetState().FindNetObject<ClientPawn>(50);
  ASSERT_EQ(pawn->ProxyObject->Graphs.size(), 1u);
  EXPECT_EQ(pawn->ProxyObject->Graphs[0]->graph()->graphId, "g-7");
  // Here last is 8, so the map left on the pawn must hold 7, the index of the third run.
  EXPECT_EQ(pawn->BBVariables->GetValue<int32_t>("Runs"), last - 1) << "the last run's map";
  for (const auto& l : w.lines) EXPECT_NE(l.level, Tolvar::Log::Level::Warn) << l.message;
}

TEST(GraphSyncHandlersTest, AGraphRunKeepsTheClientsStatBuffs) {
  SyncWorld s;
  auto pawn = s.w.hub->NetState().FindNetObject<ClientPawn>(50);
  // Stands for the map the client has built up, with one buff in it, before the server's run
  // brings a map of its own.
  auto own = std::make_shared<BBVariables>();
  StatBuffExtensions::GetStatBuffs(*own)->push_back(std::make_shared<StatBuff>());
  pawn->BBVariables = own;
  // The message carries an empty "StatBuffs" list, which would wipe the client's buff if the new
  // map were taken over as it is. No graph has the trigger "Nothing", so the map is the only thing
  // that changes.
  s.w.RunToEnd("PlayClientGraph",
               {{"LivingID", 50},
                {"GraphTrigger", "Nothing"},
                {"BBVariables", {{"VariablesMap", {{"Runs", 4}, {"StatBuffs", boost::json::array{}}}}}}});
  ASSERT_NE(pawn->BBVariables, own) << "the map is the message's own";
  EXPECT_EQ(pawn->BBVariables->GetValue<int32_t>("Runs"), 4);
  EXPECT_EQ(StatBuffExtensions::GetStatBuffs(*pawn->BBVariables)->size(), 1u)
      << "the client's buff list stays";
}

TEST(GraphSyncHandlersTest, AnUnboundGraphIsAttachedOnlyWhileTheBattleRunsAndTheStoreHasIt) {
  struct Case {
    std::string name;
    bool over;
    std::string graph;
    std::string trigger;
    // Counts the graph SyncWorld attaches itself, so 1 means that nothing was added and 2 that the
    // message took effect.
    std::size_t graphs;
  };
  const std::vector<Case> cases{
      {"attached", false, "SyncGraph", "TestCardTrigger", 2},
      {"after the game over", true, "SyncGraph", "TestCardTrigger", 1},
      {"a name the store lacks", false, "Other", "TestCardTrigger", 1},
      {"a trigger of no owner class", false, "SyncGraph", "NoSuchTrigger", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncWorld s;
    engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
    store->UnboundGraph().Set("SyncGraph", platform::graph::ReadGraph(kGraph));
    s.w.hub->SetUnboundGraphs(store);
    // The phase changes before the message is handled, since that is when it has to count.
    if (c.over) s.w.hub->SetMainPhase(SharedConstants::MainStatePhase::GameOver);
    s.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", 50},
                                     {"GraphId", "g-2"},
                                     {"UnboundGraphName", c.graph},
                                     {"GraphTrigger", c.trigger}});
    engine::Ref<ClientProxy> proxy = s.w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
    ASSERT_EQ(proxy->Graphs.size(), c.graphs);
    // Further checks apply just where a graph was attached: it carries the id from the message,
    // not the stored one, and the proxy finds it by that id.
    if (c.graphs == 2) {
      EXPECT_EQ(proxy->Graphs[1]->graph()->graphId, "g-2");
      EXPECT_EQ(proxy->GraphWithId("g-2"), proxy->Graphs[1].get());
    }
  }
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

TEST(GraphSyncHandlersTest, GraphsAreRemovedAtOnceOrAtTheNextFinishedProcessingReport) {
  for (const bool immediately : {true, false}) {
    SCOPED_TRACE(immediately ? "immediately" : "deferred");
    SyncWorld s;
    engine::Ref<ClientProxy> proxy = s.w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
    // The reference turns false once its object is destroyed, which the raw owner pointer could
    // not show.
    const engine::Ref<CardBehaviourTree> first(s.owner);
    // A second graph, and an owner left without one.
    auto* second =
        dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    second->SetGraph(platform::graph::ReadGraph(R"({"graphId":"g-2"})"));
    proxy->Graphs.emplace_back(second);
    auto* empty = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    proxy->Graphs.emplace_back(empty);
    // "g-1" belongs to the first owner and "g-9" to none of them, so an unknown id in the list
    // must not get in the way of the others.
    s.w.RunToEnd(
        "RemoveGraphFromObject",
        {{"LivingId", 50}, {"GraphIdsToRemove", {"g-1", "g-9"}}, {"PerformImmediately", immediately}});
    // Removal at once takes the "g-1" owner and also the one without a graph, leaving 1 of 3. The
    // deferred form leaves all three in the list until the report.
    EXPECT_EQ(proxy->Graphs.size(), immediately ? 1u : 3u);
    if (!immediately) {
      EXPECT_TRUE(s.owner->markedForDeletion);
    }
    // In the immediate pass there is nothing left to remove, and this report must leave the "g-2"
    // owner in place.
    s.w.hub->Link().OnFinishedProcessingEvent(1, 0);
    ASSERT_EQ(proxy->Graphs.size(), 1u);
    EXPECT_EQ(proxy->Graphs[0]->graph()->graphId, "g-2");
    // The deferred removal ran once: a later report leaves a new empty owner.
    auto* later = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    proxy->Graphs.emplace_back(later);
    // An owner without a graph is swept out only along with a requested removal. With none
    // pending, the list keeps "g-2" and the new empty owner.
    s.w.hub->Link().OnFinishedProcessingEvent(1, 1);
    EXPECT_EQ(proxy->Graphs.size(), 2u);
    // Taking an owner off the list does not destroy it on the spot, so a frame has to pass before
    // the reference is checked.
    s.w.Frame();
    EXPECT_FALSE(first) << "the removed owner is destroyed";
    EXPECT_EQ(s.w.LinesAt(Tolvar::Log::Level::Assertion), 0);
  }
}

}  // namespace
}  // namespace Corvane

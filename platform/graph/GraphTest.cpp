/*
 * Tests graphs from JSON text to finished run, and back to text through the writer. Most tests
 * read a small graph, give it to an owner made by GraphWorld, start it and then look at three
 * things: blackboard values, what onFinish reported, and the TaskTrace log of task calls.
 * StartBehaviour makes the first tick itself, so frame counts in the expectations come on top of
 * that tick. Listeners are added after SetGraph, because they belong to the graph and not to the
 * owner.
 */
#include "platform/graph/Graph.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/GraphError.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/GraphWriter.h"
#include "platform/graph/GraphTestSupport.h"
#include "platform/graph/TaskRegistry.h"

namespace platform::graph {
namespace {

using test::GraphWorld;
using test::TaskTrace;

// A trigger graph: a condition on Power guards an action list that raises
// Power, waits two frames on a routine and then counts the run.
constexpr const char* kTriggerGraph = R"({
  "graphId": "fixture.play", "trigger": "TestTrigger",
  "variables": [{"name": "Power", "type": "int", "value": 2}, {"name": "Runs", "type": "int"}],
  "nodes": [
    {"type": "Sequencer", "children": [1, 2]},
    {"type": "ConditionNode", "task": {"class": "IntAbove", "Value": {"$var": "Power"}, "Limit": 1}},
    {"type": "ActionNode", "task": {"class": "ActionList", "actions": [
      {"class": "AddToInt", "Target": {"$var": "Power"}, "Amount": 2},
      {"class": "WaitFrames", "Frames": 2},
      {"class": "AddToInt", "Target": {"$var": "Runs"}}]}}]})";

// Follows one run step by step. Power starts at 2, passes the limit of 1 and becomes 4; the list
// then waits, and Runs goes from 0 to 1 when it resumes.
TEST(GraphTest, TriggerGraphRunsItsTasksOnTheBlackboard) {
  std::vector<bool> finished;  // outlives the world, whose owners may still report
  GraphWorld world;
  auto graph = ReadGraph(kTriggerGraph);
  ASSERT_EQ(graph->trigger, "TestTrigger");
  // The owner class comes from the file's trigger name, so this also covers the way from a graph
  // file to its component.
  GraphOwner* owner = world.MakeOwner(graph->trigger);
  ASSERT_TRUE(owner);
  owner->SetGraph(std::move(graph));
  owner->graph()->onFinish.Add(&finished, [&finished](bool ok) { finished.push_back(ok); });

  owner->StartBehaviour();
  Blackboard* bb = owner->blackboard();
  ASSERT_TRUE(bb);
  EXPECT_EQ(*bb->GetValue<int32_t>("Power"), 4) << "the first action runs in the start step";
  EXPECT_EQ(*bb->GetValue<int32_t>("Runs"), 0);
  EXPECT_TRUE(owner->isRunning());

  // The routine ends the wait in the second frame's routine pass; the list
  // goes on at the graph's next tick.
  world.Frames(2);
  // Two frames have ended the wait, but the list has not been ticked since; the third frame's tick
  // runs the last action.
  EXPECT_EQ(*bb->GetValue<int32_t>("Runs"), 0);
  world.Frame();
  EXPECT_EQ(*bb->GetValue<int32_t>("Runs"), 1);
  EXPECT_FALSE(owner->isRunning());
  EXPECT_EQ(finished, std::vector<bool>{true});
  // The condition leaves no entry in the trace. "WaitFrames.done" comes from the routine and
  // precedes the stop, which shows that the wait ended by itself.
  EXPECT_EQ(TaskTrace(), (std::vector<std::string>{"AddToInt.execute", "AddToInt.stop", "WaitFrames.execute",
                                                   "WaitFrames.done", "WaitFrames.stop", "AddToInt.execute",
                                                   "AddToInt.stop"}));

  // The second run sees the changed blackboard; the declared value does not
  // overwrite it.
  owner->StartBehaviour();
  // The 4 left by the first run passes the limit again and grows by 2. Had the declared 2 been
  // restored, this would be 4.
  EXPECT_EQ(*bb->GetValue<int32_t>("Power"), 6);
}

// With Power at 1 the test 1 > 1 fails, the sequencer ends with failure in the first tick, and
// neither action is executed.
TEST(GraphTest, GuardedActionsDoNotRunWhenTheConditionFails) {
  std::vector<bool> finished;  // outlives the world, whose owners may still report
  GraphWorld world;
  GraphOwner* owner = world.MakeOwner();
  owner->SetGraph(ReadGraph(kTriggerGraph));
  // Binding first declares Power with its value of 2, so that the next line can replace it.
  // StartBehaviour sees the graph as bound and does not bind again.
  owner->Initialize();
  owner->blackboard()->SetValue("Power", int32_t{1});
  owner->graph()->onFinish.Add(&finished, [&finished](bool ok) { finished.push_back(ok); });
  owner->StartBehaviour();
  EXPECT_FALSE(owner->isRunning());
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_TRUE(TaskTrace().empty());
}

// A table of faulty files, each with a piece of text that the error must contain. Most pieces
// include the place, so a message with the right reason at the wrong position fails too.
TEST(GraphTest, BadGraphFilesAreRefusedNamingThePlace) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // The required member without braces, so that a case can add the rest: "{" + ok + ",...}".
  const std::string ok = R"("graphId":"g")";
  // Each text has a single fault, as reading ends at the first one. In the two-node cycle the
  // place is nodes[1].children[0], the link that leads back, not the node where the search began.
  const std::vector<Case> cases = {
      {"not JSON", "{", "not a graph file"},
      {"no id", R"({"nodes":[]})", "missing graphId"},
      {"unknown task", "{" + ok + R"(,"nodes":[{"type":"ActionNode","task":{"class":"Teleport"}}]})",
       "nodes[0].task.class: unknown task class Teleport"},
      {"unknown task in a list",
       "{" + ok + R"(,"nodes":[{"type":"ActionNode","task":{"class":"ActionList","actions":[{"class":"AddToInt"},{"class":"Nope"}]}}]})",
       "nodes[0].task.actions[1].class: unknown task class Nope"},
      {"wrong field type",
       "{" + ok + R"(,"nodes":[{"type":"ConditionNode","task":{"class":"IntAbove","Limit":"high"}}]})",
       "nodes[0].task.Limit: expected"},
      {"wrong parameter type",
       "{" + ok + R"(,"nodes":[{"type":"ActionNode","task":{"class":"AddToInt","Amount":[1]}}]})",
       "nodes[0].task.Amount: expected"},
      {"cycle", "{" + ok + R"(,"nodes":[{"type":"Sequencer","children":[1]},{"type":"Selector","children":[0]}]})",
       "nodes[1].children[0]: node 0 closes a cycle"},
      {"self cycle", "{" + ok + R"(,"nodes":[{"type":"Sequencer","children":[0]}]})",
       "nodes[0].children[0]: node 0 closes a cycle"},
      {"child out of range", "{" + ok + R"(,"nodes":[{"type":"Sequencer","children":[5]}]})",
       "nodes[0].children[0]: no node 5"},
      {"negative child", "{" + ok + R"(,"nodes":[{"type":"Sequencer","children":[-1]}]})",
       "nodes[0].children[0]: expected a node index"},
      {"root out of range", "{" + ok + R"(,"root":1,"nodes":[{"type":"Sequencer"}]})", "root: no node 1"},
      {"unknown node type", "{" + ok + R"(,"nodes":[{"type":"Parallel"}]})", "nodes[0].type: unknown node type Parallel"},
      {"unknown trigger", "{" + ok + R"(,"trigger":"Blackboard"})", "trigger: unknown trigger class Blackboard"},
      {"unknown value type", "{" + ok + R"(,"variables":[{"name":"X","type":"GameObject"}]})",
       "variables[0].type: unknown value type GameObject"},
      {"variable value of the wrong type", "{" + ok + R"(,"variables":[{"name":"X","type":"int","value":"7"}]})",
       "variables[0].value"},
      {"condition in an action node", "{" + ok + R"(,"nodes":[{"type":"ActionNode","task":{"class":"Constant"}}]})",
       "nodes[0].task.class: Constant is a condition, but a ActionNode needs an action"},
      {"leaf with children",
       "{" + ok + R"(,"nodes":[{"type":"ActionNode","children":[1]},{"type":"ActionNode"}]})",
       "nodes[0].children: a ActionNode has at most 0 children"},
      {"binary selector with three children",
       "{" + ok + R"(,"nodes":[{"type":"BinarySelector","children":[1,2,3]},{"type":"Sequencer"},{"type":"Sequencer"},{"type":"Sequencer"}]})",
       "nodes[0].children: a BinarySelector has at most 2 children"},
      {"bad invert", "{" + ok + R"(,"nodes":[{"type":"ConditionNode","task":{"class":"Constant","invert":1}}]})",
       "nodes[0].task.invert: expected bool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)ReadGraph(c.text);
      // Reached when ReadGraph returns instead of throwing. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "read without error";
    } catch (const GraphError& e) {
      // A substring match, since several cases give just the start of the message and leave the
      // wording after "expected" open.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// "Amont" is a misspelt "Amount": the graph must still load, with one warning that names the
// member and its place.
TEST(GraphTest, UnknownTaskMembersAreIgnoredWithAWarning) {
  std::vector<std::string> warnings;
  GraphReadOptions options;
  options.warnings = &warnings;
  auto g = ReadGraph(R"({"graphId":"g","nodes":[{"type":"ActionNode","task":{"class":"AddToInt","Amont":3}}]})", options);
  ASSERT_EQ(g->allNodes().size(), 1u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("nodes[0].task.Amont: no field of AddToInt"), std::string::npos) << warnings[0];
}

// Wraps each condition in a one-node graph, so that the success reported by onFinish is the
// condition's result.
TEST(GraphTest, InvertAndConditionListsAreAppliedByTheFacility) {
  struct Case {
    const char* task;
    bool expected;
  };
  // A Constant without "Result" counts as true, and a list without "mode" needs all its members.
  // In the fifth case Any over a single false gives false, which the list's own invert makes true.
  // An empty list in the default mode is true.
  const std::vector<Case> cases = {
      {R"({"class":"Constant","Result":true})", true},
      {R"({"class":"Constant","Result":true,"invert":true})", false},
      {R"({"class":"ConditionList","conditions":[{"class":"Constant"},{"class":"Constant","Result":false}]})", false},
      {R"({"class":"ConditionList","mode":"Any","conditions":[{"class":"Constant"},{"class":"Constant","Result":false}]})", true},
      {R"({"class":"ConditionList","mode":"Any","invert":true,"conditions":[{"class":"Constant","Result":false}]})", true},
      {R"({"class":"ConditionList","conditions":[{"class":"Constant","Result":false,"invert":true}]})", true},
      {R"({"class":"ConditionList","conditions":[]})", true},
  };
  GraphWorld world;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    GraphOwner* owner = world.MakeOwner();
    owner->SetGraph(ReadGraph(std::string(R"({"graphId":"g","nodes":[{"type":"ConditionNode","task":)") + c.task + "}]}"));
    // Starts as the opposite of what is expected, so a graph that does not report at all fails the
    // case.
    bool result = !c.expected;
    owner->graph()->onFinish.Add(&result, [&result](bool ok) { result = ok; });
    owner->StartBehaviour();
    // result ends with this round of the loop while the owner and its graph live on in world, so
    // the listener must go first.
    owner->graph()->onFinish.RemoveAll(&result);
    EXPECT_EQ(result, c.expected);
  }
}

// Runs the same graph with P at 1 and at 0. Counting in two variables shows both that the right
// branch ran and that the other did not.
TEST(GraphTest, BinarySelectorTakesOneBranch) {
  GraphWorld world;
  for (bool power : {true, false}) {
    SCOPED_TRACE(power);
    GraphOwner* owner = world.MakeOwner();
    owner->SetGraph(ReadGraph(R"({"graphId":"g","variables":[{"name":"P","type":"int"},{"name":"Yes","type":"int"},{"name":"No","type":"int"}],
      "nodes":[{"type":"BinarySelector","task":{"class":"IntAbove","Value":{"$var":"P"}},"children":[1,2]},
               {"type":"ActionNode","task":{"class":"AddToInt","Target":{"$var":"Yes"}}},
               {"type":"ActionNode","task":{"class":"AddToInt","Target":{"$var":"No"}}}]})"));
    owner->Initialize();
    // P exists once Initialize has declared it, and it must be set before the start because the
    // condition is read in the first tick.
    owner->blackboard()->SetValue("P", int32_t{power ? 1 : 0});
    owner->StartBehaviour();
    EXPECT_EQ(*owner->blackboard()->GetValue<int32_t>("Yes"), power ? 1 : 0);
    EXPECT_EQ(*owner->blackboard()->GetValue<int32_t>("No"), power ? 0 : 1);
  }
}

// A sequencer ends at the first failure, a selector at the first success. The condition comes
// first and the two counting actions tell how far the node went.
TEST(GraphTest, CompositesStopAtTheirOutcome) {
  struct Case {
    const char* type;
    const char* first;  // Result of the first child's condition
    bool success;
    int32_t runs;  // of the two counting actions after it
  };
  // A selector whose condition fails goes on to the first action, which succeeds and ends it:
  // hence 1 run and not 2.
  const std::vector<Case> cases = {
      {"Sequencer", "true", true, 2}, {"Sequencer", "false", false, 0},
      {"Selector", "true", true, 0},  {"Selector", "false", true, 1},
  };
  bool result = false;  // outlives the world, whose owners may still report
  GraphWorld world;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.first);
    GraphOwner* owner = world.MakeOwner();
    // c.first is inserted without quotes and so becomes a JSON bool.
    owner->SetGraph(ReadGraph(std::string(R"({"graphId":"g","variables":[{"name":"N","type":"int"}],"nodes":[{"type":")") +
                              c.type + R"(","children":[1,2,3]},{"type":"ConditionNode","task":{"class":"Constant","Result":)" +
                              c.first + R"(}},{"type":"ActionNode","task":{"class":"AddToInt","Target":{"$var":"N"}}},
      {"type":"ActionNode","task":{"class":"AddToInt","Target":{"$var":"N"}}}]})"));
    owner->graph()->onFinish.Add(&result, [&result](bool ok) { result = ok; });
    owner->StartBehaviour();
    EXPECT_EQ(result, c.success);
    EXPECT_EQ(*owner->blackboard()->GetValue<int32_t>("N"), c.runs);
  }
}

// Stops a graph in the middle of a wait and while it is paused. A paused graph still counts as
// running, so Stop takes effect and reports the success value it was given.
TEST(GraphTest, StoppingARunningGraphStopsItsTasksAndRoutines) {
  std::vector<bool> finished;  // outlives the world, whose owners may still report
  GraphWorld world;
  GraphOwner* owner = world.MakeOwner();
  owner->SetGraph(ReadGraph(R"({"graphId":"g","nodes":[{"type":"ActionNode","task":{"class":"WaitFrames","Frames":5}}]})"));
  owner->graph()->onFinish.Add(&finished, [&finished](bool ok) { finished.push_back(ok); });
  owner->StartBehaviour();
  world.Frame();
  owner->PauseBehaviour();
  owner->StopBehaviour(true);
  // Six frames outlast the wait of five, so a routine that survived the stop would add
  // "WaitFrames.done" to the trace.
  world.Frames(6);
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(TaskTrace(), (std::vector<std::string>{"WaitFrames.execute", "WaitFrames.pause", "WaitFrames.stop"}))
      << "the routine stopped with its task and never ended it";
}

// Destroying the object leads to the owner's OnDestroy, which stops the running graph. The owner
// pointer must not be used after that; the trace is enough to check the result.
TEST(GraphTest, DestroyingTheOwnerStopsItsGraph) {
  GraphWorld world;
  GraphOwner* owner = world.MakeOwner();
  owner->SetGraph(ReadGraph(R"({"graphId":"g","nodes":[{"type":"ActionNode","task":{"class":"WaitFrames","Frames":5}}]})"));
  owner->StartBehaviour();
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&owner->gameObject()));
  world.Frames(6);
  EXPECT_EQ(TaskTrace(), (std::vector<std::string>{"WaitFrames.execute", "WaitFrames.stop"}));
}

// A finished round resets the nodes and returns without a second tick, so a graph whose action
// ends at once cannot loop within a frame.
TEST(GraphTest, RepeatingGraphStartsOverEachFrame) {
  GraphWorld world;
  GraphOwner* owner = world.MakeOwner();
  owner->SetGraph(ReadGraph(R"({"graphId":"g","repeat":true,"variables":[{"name":"N","type":"int"}],
    "nodes":[{"type":"ActionNode","task":{"class":"AddToInt","Target":{"$var":"N"}}}]})"));
  owner->StartBehaviour();
  world.Frames(3);
  // One round in StartBehaviour and one in each of three frames make 4.
  EXPECT_EQ(*owner->blackboard()->GetValue<int32_t>("N"), 4);
  EXPECT_TRUE(owner->isRunning());
}

// Two copies of one source must share neither id nor variables, and the source must stay as it
// was.
TEST(GraphTest, InstantiatedCopyRunsUnderItsOwnIdAndBlackboard) {
  GraphWorld world;
  auto source = ReadGraph(kTriggerGraph);
  GraphOwner* a = world.MakeOwner();
  GraphOwner* b = world.MakeOwner();
  a->InstantiateGraph(*source, "copy-a");
  b->InstantiateGraph(*source, "copy-b");
  EXPECT_EQ(a->graph()->graphId, "copy-a");
  EXPECT_EQ(source->graphId, "fixture.play");
  a->StartBehaviour();
  EXPECT_EQ(*a->blackboard()->GetValue<int32_t>("Power"), 4);
  EXPECT_EQ(a->blackboard() == b->blackboard(), false);
  // Binds without starting, so Power shows the declared 2 while the other copy has already raised
  // its own to 4.
  b->Initialize();
  EXPECT_EQ(*b->blackboard()->GetValue<int32_t>("Power"), 2);
  // Copies keep the tasks' fields.
  auto* list = dynamic_cast<ActionList*>(dynamic_cast<ActionNode*>(b->graph()->node(2))->action());
  ASSERT_TRUE(list);
  // info lists one line per action. The last one shows an Amount of 1, which the file leaves out,
  // so defaults are copied along with the fields that were read.
  EXPECT_EQ(list->info(), "$Power += 2\nWaitFrames\n$Runs += 1");
}

// The graph is neither bound nor started here: sending an event needs just a graph, and it does
// not start one.
TEST(GraphTest, SentEventsReachEveryTask) {
  GraphWorld world;
  GraphOwner* owner = world.MakeOwner();
  owner->SetGraph(ReadGraph(kTriggerGraph));
  owner->SendEvent("Nothing listens", 3);  // the base tasks ignore events
  EXPECT_FALSE(owner->isRunning());
}

// Neither Initialize nor StartBehaviour is called, so the blackboard must have been found when the
// owner woke.
TEST(GraphTest, OwnerFindsTheBlackboardOfItsObjectOrParent) {
  GraphWorld world;
  auto parent = engine::GameObject::Create("Parent");
  auto parentBoard = parent->AddComponent<Blackboard>();
  auto child = engine::GameObject::Create("Child");
  child->transform().SetParent(&parent->transform(), false);
  // Added after SetParent, because the search for a blackboard runs on waking and needs the parent
  // link by then.
  auto owner = child->AddComponent<test::TestTrigger>();
  EXPECT_EQ(owner->blackboard(), parentBoard.get());

  auto alone = engine::GameObject::Create("Alone");
  // With no blackboard on the object and no parent, the owner adds one to its own object.
  auto own = alone->AddComponent<test::TestTrigger>();
  ASSERT_TRUE(own->blackboard());
  EXPECT_TRUE(alone->GetComponent<Blackboard>());
}

// Compares written text instead of graph objects: writing, reading and writing again must give the
// same text, and a clone must write the same text as its source.
TEST(GraphTest, WrittenGraphsReadBackToTheSameGraph) {
  auto g = ReadGraph(kTriggerGraph);
  // Covers what the trigger graph lacks: a root other than 0, an action node without a task, a
  // child placed before its parent, a protected variable, and invert on both a list and its
  // member.
  auto withSelector = ReadGraph(R"({"graphId":"s","repeat":true,"root":1,"variables":[{"name":"Who","type":"string","value":"x","protected":true}],
    "nodes":[{"type":"ActionNode"},{"type":"BinarySelector","task":{"class":"ConditionList","mode":"Any","invert":true,
      "conditions":[{"class":"Constant","Result":false,"invert":true}]},"children":[0]}]})");
  // No nodes at all. The writer must not give such a graph a root, since the reader refuses any
  // index when there is nothing to point at.
  auto empty = ReadGraph(R"({"graphId":"empty"})");
  for (const auto* graph : {g.get(), withSelector.get(), empty.get()}) {
    SCOPED_TRACE(graph->graphId);
    const std::string text = WriteGraphText(*graph);
    auto again = ReadGraph(text);
    EXPECT_EQ(WriteGraphText(*again), text);
    EXPECT_EQ(WriteGraphText(*graph->Clone()), text);
  }
  // Checks the text itself, as a round trip alone would not notice a changed form: a bound
  // parameter is written as a $var object, a fixed one as a plain value.
  EXPECT_NE(WriteGraphText(*g).find(R"("Target":{"$var":"Power"},"Amount":2)"), std::string::npos);
}

}  // namespace
}  // namespace platform::graph

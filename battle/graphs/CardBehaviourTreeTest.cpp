/*
 * Checks graph owners on their own: the repeat flag, ordering by run order, blackboard variables
 * and keyword grants, one full run and its time bound, the clearing of condition results, task
 * enumeration, and the export record and graph dictionary. Each test builds its own GraphsWorld,
 * takes an owner from it and gives it a graph read from inline JSON where one is needed. Runs go
 * through StartCoroutine, and only the time-bound test has to step the world with Frame(). Several
 * tests call an operation before a graph or variable exists, to pin down that it then does
 * nothing.
 */
#include "battle/graphs/CardBehaviourTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/CustomGraphSerializationData.h"
#include "battle/graphs/GraphAssetsByNameDict.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/state/KeywordExtensions.h"
#include "common/CardEnums.h"
#include "platform/graph/GraphReader.h"

namespace Corvane {
namespace {

using platform::graph::ReadGraph;

// The owner's repeat() and the graph's own repeat flag are separate. SetRepeat(true) changes the
// second, while the first still reads false.
TEST(CardBehaviourTreeTest, RepeatReadsFalseAndSetsTheGraphsFlag) {
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  ASSERT_TRUE(owner);
  owner->SetRepeat(true);  // no graph: nothing happens
  owner->SetGraph(ReadGraph(R"({"graphId":"g"})"));
  owner->SetRepeat(true);
  EXPECT_FALSE(owner->repeat());
  EXPECT_TRUE(owner->graph()->repeat);
}

// The orders 2, 0.5, NaN, 1 must come out as NaN, 0.5, 1, 2.
TEST(CardBehaviourTreeTest, OwnersSortByRunOrder) {
  Corvane::Test::GraphsWorld world;
  std::vector<CardBehaviourTree*> owners;
  for (float order : {2.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(), 1.0f}) {
    owners.push_back(world.NewOwner());
    owners.back()->SetRunOrder(order);
  }
  // std::sort needs a strict weak ordering, which plain < on floats does not give once a NaN is
  // present. CompareTo ranks NaN below the numbers and equal to itself, so the sort stays well
  // defined.
  std::sort(owners.begin(), owners.end(), [](auto* a, auto* b) { return a->CompareTo(b) < 0; });
  EXPECT_TRUE(std::isnan(owners[0]->RunOrder())) << "NaN sorts before every number";
  EXPECT_EQ(owners[1]->RunOrder(), 0.5f);
  EXPECT_EQ(owners[2]->RunOrder(), 1.0f);
  EXPECT_EQ(owners[3]->RunOrder(), 2.0f);
  EXPECT_EQ(owners[0]->CompareTo(nullptr), 1);
  // After the sort owners[0] is the NaN owner, so this also checks that NaN compares equal to NaN.
  EXPECT_EQ(owners[0]->CompareTo(owners[0]), 0);
}

TEST(CardBehaviourTreeTest, SafeVariableOperations) {
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  platform::graph::Blackboard* bb = owner->blackboard();
  ASSERT_TRUE(bb);

  // Removing an absent name reports false and must not create the variable as a side effect.
  EXPECT_FALSE(owner->SafeRemoveVariable("Missing"));
  EXPECT_EQ(bb->size(), 0u);
  auto damage = owner->SafeCreateVariable<int32_t>("DamageBeingModified", 0);
  damage->SetValue(int32_t{6});
  // The second call asks for 0 but gets the same variable back, still holding the 6 set above. The
  // value argument counts only when the variable is created.
  EXPECT_EQ(owner->SafeCreateVariable<int32_t>("DamageBeingModified", 0), damage);
  EXPECT_EQ(*bb->GetValue<int32_t>("DamageBeingModified"), 6) << "the existing variable keeps its value";
  // A ValueType argument picks the non-template overload, which looks up by name alone. So asking
  // for a bool still returns the int32_t variable.
  EXPECT_EQ(owner->SafeCreateVariable("DamageBeingModified", *platform::graph::ValueTypes::Of<bool>()),
            damage)
      << "by name, whatever its type";
  EXPECT_TRUE(owner->SafeRemoveVariable("DamageBeingModified"));
  EXPECT_FALSE(bb->GetVariable("DamageBeingModified"));
}

// Covers both shapes a keyword declaration can take, on two blackboards: the owner's own, reached
// by passing null, and a separate one passed explicitly.
TEST(CardBehaviourTreeTest, KeywordDeclarations) {
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  platform::graph::Blackboard* bb = owner->blackboard();

  auto plain = owner->SafeCreateVariableAndAddKeyword("KeyWords", SharedConstants::KeyWords::Debut, nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain->As<SharedConstants::KeyWords>(), SharedConstants::KeyWords::Debut)
      << "without a grant list, the keyword value itself";

  // This blackboard already has a variable of the same name holding a grant list, so the keyword
  // is added to the list and the call returns the existing variable.
  platform::graph::Blackboard& other = world.NewBlackboard();
  auto listVar = other.AddVariable("KeyWords", *platform::graph::ValueTypes::Find("list<KeywordModel>"));
  EXPECT_EQ(owner->SafeCreateVariableAndAddKeyword("KeyWords", SharedConstants::KeyWords::Debut, &other),
            listVar);
  auto list = *listVar->As<KeywordListRef>();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front()->Keyword, SharedConstants::KeyWords::Debut);
  EXPECT_EQ(list->front()->Timer, -1);
  EXPECT_EQ(list->front()->Source, -1);
  EXPECT_EQ(static_cast<int>(list->front()->TimerTickType), 3);

  // Debut was the only entry, so the list becomes empty and its variable goes too.
  owner->SafeRemoveKeyword("KeyWords", SharedConstants::KeyWords::Debut, &other);
  EXPECT_FALSE(other.GetVariable("KeyWords")) << "the last keyword takes the variable along";
  // Null falls back to the owner's own blackboard, where KeyWords holds a bare keyword value from
  // the first declaration. Removal touches grant lists only, so that variable stays.
  owner->SafeRemoveKeyword("KeyWords", SharedConstants::KeyWords::Debut, nullptr);
  EXPECT_TRUE(bb->GetVariable("KeyWords")) << "not a grant list: nothing";
}

TEST(CardBehaviourTreeTest, OneRunEndsWithAStopWithSuccess) {
  std::vector<bool> finished;  // outlives the world, whose owners may still report
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  // The graph data asks for repeat, so the run itself has to switch it off. Otherwise the graph
  // could start over and the run would not end.
  owner->SetGraph(ReadGraph(
      R"({"graphId":"g","repeat":true,"nodes":[{"type":"ActionNode","task":{"class":"ProxyAction"}}]})"));
  owner->graph()->onFinish.Add(&finished, [&finished](bool ok) { finished.push_back(ok); });
  engine::RoutineHandle run = owner->StartCoroutine(owner->PlayBehaviourTree());
  // StartCoroutine carries the routine to its first wait. ProxyAction finishes at once, so the
  // handle is already done without a call to Frame().
  EXPECT_TRUE(run.done()) << "a graph that finishes during its start costs no frame";
  EXPECT_FALSE(owner->graph()->repeat);
  // A single true entry shows both that the graph reported its finish once and that the stop
  // counted as a success.
  EXPECT_EQ(finished, std::vector<bool>{true});
}

// The battle's frames wait for a run: one that would never end is stopped
// after its bound, and the graph with it.
TEST(CardBehaviourTreeTest, ARunThatWouldNeverEndIsStoppedAfterItsBound) {
  // The Record task asks for 2000000000 frames, far beyond the bound, so only the time limit can
  // end this run.
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  owner->SetGraph(ReadGraph(R"({"graphId":"g-long","nodes":[{"type":"ActionNode",)"
                            R"("task":{"class":"Record","Label":"x","Frames":2000000000}}]})"));
  engine::RoutineHandle run = owner->StartCoroutine(owner->PlayBehaviourTree());
  // With a frame taken as 0.02 seconds, 200 / 0.02 gives 10000 frames.
  const int bound = static_cast<int>(CardBehaviourTree::kMaxRunSeconds / 0.02f);
  int frames = 0;
  // The extra 100 frames keep the test finite when the bound fails to act: the loop then leaves at
  // 10100 with the run still going, and the next check reports it.
  for (; frames < bound + 100 && run.running(); ++frames) world.Frame();
  EXPECT_FALSE(run.running()) << "the run holds the battle for good";
  // One frame of slack allows for rounding in the summed game time, so 9999 frames still pass.
  EXPECT_GE(frames, bound - 1) << "stopped before its bound";
  EXPECT_FALSE(owner->isRunning());
}

// Synchronised conditions can sit inside a condition list or directly on a binary selector, and
// clearing has to reach both places.
TEST(CardBehaviourTreeTest, ClearingResultsEmptiesEverySynchronisedCondition) {
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  owner->ClearConditionResults();  // no graph: nothing
  owner->SetGraph(ReadGraph(R"({"graphId":"g","nodes":[
    {"type":"ConditionNode","task":{"class":"ConditionList","conditions":[
      {"class":"ProxySyncedCondition"},{"class":"ProxySyncedCondition"},{"class":"ProxySyncedCondition"}]}},
    {"type":"BinarySelector","task":{"class":"ProxySyncedCondition"}},
    {"type":"ActionNode","task":{"class":"ProxyAction"}}]})"));
  owner->ClearConditionResults();
  std::vector<int> cleared;
  // ForEachTask also visits the members of a list, so the three nested conditions are seen one by
  // one. The cast skips the list itself and the action.
  owner->graph()->ForEachTask([&](platform::graph::Task& t) {
    if (auto* c = dynamic_cast<Corvane::Test::ProxySyncedCondition*>(&t)) cleared.push_back(c->cleared);
  });
  // Three conditions from the list and one from the selector, each cleared exactly once. A 2 would
  // mean that a condition was reached twice.
  EXPECT_EQ(cleared, (std::vector<int>{1, 1, 1, 1}));
}

TEST(CardBehaviourTreeTest, AllActionTasksYieldsProxyTasksInNodeOrder) {
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  // Without a graph begin() is a default iterator, whose current task is null just like that of
  // end(), so the range is empty.
  EXPECT_EQ(owner->AllActionTasks().begin(), owner->AllActionTasks().end());
  owner->SetGraph(ReadGraph(R"({"graphId":"g","nodes":[
    {"type":"ActionNode","task":{"class":"ProxyAction"}},
    {"type":"ActionNode","task":{"class":"ActionList","actions":[
      {"class":"ProxyAction"},{"class":"AnyAgentAction"},{"class":"ProxyAction"}]}},
    {"type":"ConditionNode"},
    {"type":"ActionNode","task":{"class":"AnyAgentAction"}},
    {"type":"ActionNode","task":{"class":"ProxyAction"}}]})"));
  const auto& nodes = owner->graph()->allNodes();
  auto* list = dynamic_cast<platform::graph::ActionList*>(nodes[1]->task());
  ASSERT_TRUE(list);
  // Of the five nodes, node 0 gives its task, node 1 gives list members 0 and 2, and node 4 gives
  // its task. The list itself, the AnyAgentAction tasks and the condition node without a task are
  // left out.
  const std::vector<platform::graph::ActionTask*> expected = {
      dynamic_cast<platform::graph::ActionTask*>(nodes[0]->task()), list->actions[0].get(),
      list->actions[2].get(), dynamic_cast<platform::graph::ActionTask*>(nodes[4]->task())};
  for (int pass = 0; pass < 2; ++pass) {  // each enumeration starts afresh
    // begin() and end() come from two separate temporaries. That works because an iterator keeps
    // the graph pointer rather than its enumerable, and equality compares only the current task,
    // which is null at the end.
    std::vector<platform::graph::ActionTask*> got(owner->AllActionTasks().begin(),
                                                  owner->AllActionTasks().end());
    EXPECT_EQ(got, expected);
  }
}

// An export record of an owner without a graph carries a JSON null, while one with a graph carries
// the owner's trigger name, the index passed in and the written graph.
TEST(CardBehaviourTreeTest, ExportRecordsAndGraphDictionaries) {
  Corvane::Test::GraphsWorld world;
  CardBehaviourTree* owner = world.NewOwner();
  CustomGraphSerializationData empty(*owner, 0);
  EXPECT_TRUE(empty.graph.is_null());
  owner->SetGraph(
      ReadGraph(R"({"graphId":"g7","nodes":[{"type":"ActionNode","task":{"class":"ProxyAction"}}]})"));
  CustomGraphSerializationData data(*owner, 2);
  EXPECT_EQ(data.ownerTrigger, "TestCardTrigger");
  EXPECT_EQ(data.graphIndex, 2);
  EXPECT_EQ(data.graph.at("graphId"), boost::json::value("g7"));

  GraphAssetsByNameDict dict;
  std::shared_ptr<const platform::graph::Graph> a = ReadGraph(R"({"graphId":"a"})");
  std::shared_ptr<const platform::graph::Graph> b = ReadGraph(R"({"graphId":"b"})");
  // The names are set out of alphabetical order on purpose, so the check on the copy tells
  // insertion order from sorted order.
  dict.Set("Second", b);
  dict.Set("First", a);
  GraphAssetsByNameDict copy(dict);
  std::vector<std::string> names;
  for (const auto& [name, graph] : copy) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Second", "First"}));
  // Equal shared pointers mean that the copied dictionary refers to the same graph object and does
  // not clone it.
  EXPECT_EQ(copy.Find("First"), a);
  EXPECT_FALSE(copy.Find("Third"));
}

}  // namespace
}  // namespace Corvane

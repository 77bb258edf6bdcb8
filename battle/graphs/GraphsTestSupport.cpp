/*
 * Builds trigger owners for graph tests and implements the small tasks their graphs run. The tasks
 * report through GraphTrace or the blackboard, and the registrations at the end let graph text and
 * AddComponent find the classes by name.
 */
#include "battle/graphs/GraphsTestSupport.h"

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/TaskRegistration.h"

namespace Corvane::Test {

// Null when AddComponent gives nothing for the name or the component is not a CardBehaviourTree.
CardBehaviourTree* GraphsWorld::NewOwner(const std::string& triggerClass) {
  auto g = engine::GameObject::Create("Proxy");
  g->AddComponent<AgentProxy>();
  auto c = g->AddComponent(triggerClass);
  return c ? dynamic_cast<CardBehaviourTree*>(c.get()) : nullptr;
}

void RaiseInt::OnExecute() {
  Target.SetValue(Target.value() + Amount.value());
  EndAction(true);
}

std::vector<std::string>& GraphTrace() {
  static std::vector<std::string> trace;
  return trace;
}

// The id and label go into the JSON unescaped, so they must hold no quotes or backslashes.
std::string RecordGraph(const std::string& id, const std::string& label, int32_t frames) {
  return R"({"graphId":")" + id + R"(","nodes":[{"type":"ActionNode","task":{"class":"Record","Label":")" +
         label + R"(","Frames":)" + std::to_string(frames) + "}}]}";
}

void Record::OnExecute() {
  GraphTrace().push_back(Label);
  // With Frames 2 the task stays running here, the first update leaves 1 and the second ends it;
  // with 0 it ends at once.
  _left = Frames;
  if (_left <= 0) EndAction(true);
}

void Record::OnUpdate() {
  if (--_left <= 0) EndAction(true);
}

BOOST_DESCRIBE_STRUCT(RaiseInt, (), (Target, Amount))
BOOST_DESCRIBE_STRUCT(Record, (), (Label, Frames))
BOOST_DESCRIBE_STRUCT(IntAtLeast, (), (Value, Limit))
BOOST_DESCRIBE_STRUCT(SyncedProxyAction, (), (TaskId))

bool ProxySyncedCondition::OnCheck() {
  if (results.empty()) return true;
  const bool r = results.front();
  results.erase(results.begin());
  return r;
}

}  // namespace Corvane::Test

GRAPH_TASK(Corvane::Test::RaiseInt);
GRAPH_TASK(Corvane::Test::IntAtLeast);
GRAPH_TASK(Corvane::Test::ProxyAction);
GRAPH_TASK(Corvane::Test::AnyAgentAction);
GRAPH_TASK(Corvane::Test::ProxySyncedCondition);
GRAPH_TASK(Corvane::Test::SyncedProxyAction);
GRAPH_TASK(Corvane::Test::SyncedProxyCondition);
GRAPH_TASK(Corvane::Test::Record);
ENGINE_TYPE(Corvane::Test::TestCardTrigger, Corvane::CardBehaviourTree);
ENGINE_TYPE(Corvane::Test::OtherTestTrigger, Corvane::CardBehaviourTree);
ENGINE_TYPE(Corvane::Test::DerivedTestTrigger, Corvane::Test::TestCardTrigger);

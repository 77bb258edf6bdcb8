#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/graphs/BlackboardTestWorld.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/ConditionResultStore.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "platform/graph/BBParameter.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Task.h"

namespace Corvane::Test {

// The blackboard world, with owners of graph triggers.
class GraphsWorld : public BlackboardTestWorld {
 public:
  // A new object with a graph proxy and an owner of the named trigger class.
  CardBehaviourTree* NewOwner(const std::string& triggerClass = "TestCardTrigger");
};

// Trigger types for tests, described so that templates set their run order
// and graph.
class TestCardTrigger : public CardBehaviourTree {
  BOOST_DESCRIBE_CLASS(TestCardTrigger, (CardBehaviourTree), (), (), ())
};
class OtherTestTrigger : public CardBehaviourTree {
  BOOST_DESCRIBE_CLASS(OtherTestTrigger, (CardBehaviourTree), (), (), ())
};
// Derives from a test trigger: a run of TestCardTrigger does not play it.
class DerivedTestTrigger : public TestCardTrigger {
  BOOST_DESCRIBE_CLASS(DerivedTestTrigger, (TestCardTrigger), (), (), ())
};

// The labels the Record tasks have run, oldest first (cleared by the test).
std::vector<std::string>& GraphTrace();
// The text of a graph with one Record task of the label and frames.
std::string RecordGraph(const std::string& id, const std::string& label, int32_t frames = 0);
// Appends its label to GraphTrace and stays running for Frames further
// ticks before it ends.
class Record : public platform::graph::ActionTaskOf<ClientProxy> {
 public:
  std::string Label;
  int32_t Frames = 0;

 protected:
  void OnExecute() override;
  void OnUpdate() override;

 private:
  int32_t _left = 0;
};

// Target += Amount on the blackboard, then ends.
class RaiseInt : public platform::graph::ActionTaskOf<ClientProxy> {
 public:
  platform::graph::BBParameter<int32_t> Target;
  platform::graph::BBParameter<int32_t> Amount{1};

 protected:
  void OnExecute() override;
};
// Value >= Limit.
class IntAtLeast : public platform::graph::ConditionTaskOf<ClientProxy> {
 public:
  platform::graph::BBParameter<int32_t> Value;
  int32_t Limit = 0;

 protected:
  bool OnCheck() override { return Value.value() >= Limit; }
};

// An action on the graph proxy that ends at once.
class ProxyAction : public platform::graph::ActionTaskOf<ClientProxy> {};
// An action on any agent.
class AnyAgentAction : public platform::graph::ActionTask {};
// A condition on the graph proxy holding server results: it answers the
// next one (true when none) and counts how often its results were emptied.
class ProxySyncedCondition : public platform::graph::ConditionTaskOf<ClientProxy>,
                             public ConditionResultStore {
 public:
  std::vector<bool> results;
  int cleared = 0;
  void ClearResults() override {
    results.clear();
    ++cleared;
  }

 protected:
  bool OnCheck() override;
};

// The synchronised bases as graph files name them.
class SyncedProxyAction : public SyncedActionTask<ClientProxy> {};
class SyncedProxyCondition : public SyncedConditionTask<ClientProxy> {};

}  // namespace Corvane::Test

/*
 * Gives graph tests an engine to run in and tasks whose calls can be checked. A GraphWorld empties
 * the shared trace and starts an engine on virtual time; the test actions then push a line into
 * that trace from their hooks as frames are stepped.
 */
#include "platform/graph/GraphTestSupport.h"

#include <boost/describe/class.hpp>

#include "engine/Clock.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/graph/TaskRegistration.h"

namespace platform::graph::test {

std::vector<std::string>& TaskTrace() {
  static std::vector<std::string> trace;
  return trace;
}

GraphWorld::GraphWorld() {
  // The trace is a function static that outlives a world, so entries from an earlier test would
  // otherwise show up in this one.
  TaskTrace().clear();
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  engine_->StepFrame(0.0f);
}

GraphWorld::~GraphWorld() = default;

GraphOwner* MakeOwnerOn(engine::GameObject& g, const std::string& ownerClass) {
  auto c = g.AddComponent(ownerClass);
  // Null means that no component was added or that it is not a GraphOwner; in the second case it
  // stays on g.
  return c ? dynamic_cast<GraphOwner*>(c.get()) : nullptr;
}

GraphOwner* GraphWorld::MakeOwner(const std::string& ownerClass) {
  auto g = engine::GameObject::Create("GraphHost");
  return MakeOwnerOn(*g, ownerClass);
}

void AddToInt::OnExecute() {
  TaskTrace().push_back("AddToInt.execute");
  Target.SetValue(Target.value() + Amount.value());
  // Calls OnStop before returning, so one tick traces AddToInt.execute, AddToInt.stop.
  EndAction(true);
}

void AddToInt::OnStop() { TaskTrace().push_back("AddToInt.stop"); }

void WaitFrames::OnExecute() {
  TaskTrace().push_back("WaitFrames.execute");
  StartCoroutine(Wait());
}

engine::Routine WaitFrames::Wait() {
  co_await engine::Frames{Frames};
  // Pushed before EndAction, which calls OnStop: a full wait traces execute, done, stop.
  TaskTrace().push_back("WaitFrames.done");
  EndAction(Succeed);
}

void WaitFrames::OnStop() { TaskTrace().push_back("WaitFrames.stop"); }
void WaitFrames::OnPause() { TaskTrace().push_back("WaitFrames.pause"); }

BOOST_DESCRIBE_STRUCT(AddToInt, (), (Target, Amount))
BOOST_DESCRIBE_STRUCT(WaitFrames, (), (Frames, Succeed))
BOOST_DESCRIBE_STRUCT(IntAbove, (), (Value, Limit))
BOOST_DESCRIBE_STRUCT(Constant, (), (Result))

}  // namespace platform::graph::test

GRAPH_TASK(platform::graph::test::AddToInt);
GRAPH_TASK(platform::graph::test::WaitFrames);
GRAPH_TASK(platform::graph::test::IntAbove);
GRAPH_TASK(platform::graph::test::Constant);
ENGINE_TYPE(platform::graph::test::TestTrigger, platform::graph::GraphOwner);

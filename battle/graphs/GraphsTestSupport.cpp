#include "battle/graphs/GraphsTestSupport.h"

#include <thread>

#include <boost/describe/class.hpp>

#include "app/Log.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/TaskRegistration.h"

namespace Corvane::Test {

GraphsWorld::GraphsWorld() {
  Tolvar::Log::ResetForTesting();
  Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
      this, [this](Tolvar::Log::Level level, const std::string&, const std::string& message) {
        if (level == Tolvar::Log::Level::Assertion) assertions_.push_back(message);
      }));
  Tolvar::Log::Initialize(std::this_thread::get_id());
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  engine_->StepFrame(0.0f);
}

GraphsWorld::~GraphsWorld() {
  engine_.reset();
  Tolvar::Log::ResetForTesting();
}

void GraphsWorld::Frame() { engine_->StepFrame(0.02f); }

platform::graph::Blackboard& GraphsWorld::NewBlackboard() {
  return *engine::GameObject::Create("Board")->AddComponent<platform::graph::Blackboard>();
}

CardBehaviourTree* GraphsWorld::NewOwner(const std::string& triggerClass) {
  auto g = engine::GameObject::Create("Proxy");
  g->AddComponent<ClientProxy>();
  auto c = g->AddComponent(triggerClass);
  return c ? dynamic_cast<CardBehaviourTree*>(c.get()) : nullptr;
}

void RaiseInt::OnExecute() {
  Target.SetValue(Target.value() + Amount.value());
  EndAction(true);
}

BOOST_DESCRIBE_STRUCT(RaiseInt, (), (Target, Amount))
BOOST_DESCRIBE_STRUCT(IntAtLeast, (), (Value, Limit))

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
ENGINE_TYPE(Corvane::Test::TestCardTrigger, Corvane::CardBehaviourTree);

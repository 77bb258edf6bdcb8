/*
 * Ties a graph to a scene object: it finds or adds a blackboard, binds the graph on first start
 * and ticks it from Update. bound_ records whether the current pair of graph and blackboard has
 * been bound; replacing either clears it, and the next StartBehaviour binds again. Without a
 * graph, the run controls do nothing.
 */
#include "platform/graph/GraphOwner.h"

#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/Blackboard.h"

namespace platform::graph {

GraphOwner::~GraphOwner() = default;

void GraphOwner::SetGraph(std::unique_ptr<Graph> g) {
  // Stopping first lets the old graph's tasks end and its onFinish report failure while it still
  // exists.
  if (graph_ && graph_->isRunning()) graph_->Stop(false);
  graph_ = std::move(g);
  bound_ = false;
}

Blackboard* GraphOwner::blackboard() const { return blackboard_ ? blackboard_.get() : nullptr; }

void GraphOwner::SetBlackboard(Blackboard* bb) {
  blackboard_ = engine::Ref<Blackboard>(bb);
  bound_ = false;
}

void GraphOwner::Awake() {
  if (!blackboard_) FindBlackboard();
}

void GraphOwner::FindBlackboard() {
  auto own = gameObject().GetComponent<Blackboard>();
  if (!own) {
    // Looks one level up; a grandparent's blackboard is not found.
    if (engine::Transform* parent = transform().parent()) own = parent->gameObject().GetComponent<Blackboard>();
  }
  if (!own) own = gameObject().AddComponent<Blackboard>();
  blackboard_ = own;
}

void GraphOwner::Initialize() {
  if (!graph_) return;
  if (!blackboard_) FindBlackboard();
  graph_->Bind(this, &gameObject(), blackboard());
  bound_ = true;
}

void GraphOwner::StartBehaviour() {
  if (!graph_) return;
  // Keeps the binding of an earlier Initialize, after which a caller may have set blackboard
  // values for this run.
  if (!bound_) Initialize();
  graph_->Start();
}

void GraphOwner::StopBehaviour(bool success) {
  if (graph_) graph_->Stop(success);
}

void GraphOwner::PauseBehaviour() {
  if (graph_) graph_->Pause();
}

void GraphOwner::SendEvent(std::string_view name, const std::any& value) {
  if (graph_) graph_->SendEvent(name, value);
}

Graph* GraphOwner::InstantiateGraph(const Graph& source, std::string graphId) {
  auto copy = source.Clone();
  copy->graphId = std::move(graphId);
  SetGraph(std::move(copy));
  return graph_.get();
}

void GraphOwner::Update() {
  if (graph_ && graph_->isRunning()) graph_->UpdateGraph();
}

void GraphOwner::OnDestroy() {
  if (graph_ && graph_->isRunning()) graph_->Stop(false);
}

ENGINE_TYPE(platform::graph::GraphOwner, engine::Behaviour);

}  // namespace platform::graph

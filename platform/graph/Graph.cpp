/*
 * Drives a node graph from start to finish through two flags, running_ and paused_. Start resets
 * the nodes and makes the first tick; UpdateGraph takes the root's result either to a reset for
 * the next round or to Stop, which raises onFinish. Bind gives the tasks their owner and
 * blackboard beforehand.
 */
#include "platform/graph/Graph.h"

#include "platform/graph/Blackboard.h"
#include "platform/graph/GraphOwner.h"

namespace platform::graph {

std::size_t Graph::AddNode(std::unique_ptr<Node> n) {
  nodes_.push_back(std::move(n));
  return nodes_.size() - 1;
}

void Graph::Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb) {
  owner_ = owner;
  blackboard_ = bb;
  if (bb)
    for (const auto& d : variables)
      if (d.type && !bb->GetVariable(d.name)) {
        auto v = bb->AddVariable(d.name, *d.type, d.isProtected);
        if (d.value.has_value()) v->SetValue(d.value);
      }
  ForEachTask([&](Task& t) { t.Bind(owner, agentObject, bb); });
}

void Graph::Start() {
  if (running_) return;
  ResetNodes();
  running_ = true;
  paused_ = false;
  UpdateGraph();
}

void Graph::UpdateGraph() {
  if (!running_ || paused_) return;
  Node* r = root();
  if (!r) {
    Stop(true);
    return;
  }
  const Status s = r->Tick(*this);
  // A task may stop the graph during the tick; Stop has then already reset the nodes and reported.
  if (s == Status::Running || !running_) return;
  if (repeat) {
    ResetNodes();
    return;
  }
  Stop(s == Status::Success);
}

void Graph::Stop(bool success) {
  if (!running_) return;
  // Cleared before nodes stop and listeners run, so a nested Stop returns at once and a listener
  // may call Start.
  running_ = false;
  paused_ = false;
  for (auto& n : nodes_) n->Stop();
  ResetNodes();
  onFinish(success);
}

void Graph::Pause() {
  if (!running_ || paused_) return;
  paused_ = true;
  for (auto& n : nodes_) n->Pause();
}

void Graph::SendEvent(std::string_view name, const std::any& value) {
  for (auto& n : nodes_)
    if (Task* t = n->task()) t->OnGraphEvent(name, value);
}

void Graph::ResetNodes() {
  for (auto& n : nodes_) n->Reset();
}

std::unique_ptr<Graph> Graph::Clone() const {
  auto g = std::make_unique<Graph>();
  g->graphId = graphId;
  g->repeat = repeat;
  g->trigger = trigger;
  g->variables = variables;
  g->root_ = root_;
  g->nodes_.reserve(nodes_.size());
  for (const auto& n : nodes_) g->nodes_.push_back(n->Clone());
  return g;
}

}  // namespace platform::graph

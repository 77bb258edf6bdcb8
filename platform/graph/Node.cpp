/*
 * Runs the nodes of a graph tick by tick. A parent looks up its children through the graph by
 * index and calls Tick, which hands over to OnTick until the node has finished. Selectors and
 * sequencers keep their place between ticks in branch_ or current_, and Reset clears it along with
 * the status. Clones get copied tasks and the same child indices but start resting.
 */
#include "platform/graph/Node.h"

#include "platform/graph/Graph.h"

namespace platform::graph {
namespace {

template <class T>
std::unique_ptr<T> CloneTask(const T* t) {
  if (!t) return nullptr;
  // The cast relies on a task's clone having the class of its source.
  return std::unique_ptr<T>(static_cast<T*>(t->Clone().release()));
}

}  // namespace

Status Node::Tick(Graph& graph) {
  if (status_ == Status::Success || status_ == Status::Failure) return status_;
  status_ = OnTick(graph);
  return status_;
}

void Node::Reset() { status_ = Status::Resting; }

Status ActionNode::OnTick(Graph&) {
  if (!action_) return Status::Success;
  return action_->ExecuteAction();
}

void ActionNode::Reset() {
  Node::Reset();
  // Resetting a running action also stops it, so its OnStop runs.
  if (action_) action_->Reset();
}

void ActionNode::Stop() {
  if (action_) action_->Stop();
}

void ActionNode::Pause() {
  if (action_) action_->Pause();
}

std::unique_ptr<Node> ActionNode::Clone() const {
  auto n = std::make_unique<ActionNode>(CloneTask(action_.get()));
  n->SetChildren(children());
  return n;
}

Status ConditionNode::OnTick(Graph&) {
  if (!condition_) return Status::Success;
  return condition_->CheckCondition() ? Status::Success : Status::Failure;
}

std::unique_ptr<Node> ConditionNode::Clone() const {
  auto n = std::make_unique<ConditionNode>(CloneTask(condition_.get()));
  n->SetChildren(children());
  return n;
}

Status BinarySelector::OnTick(Graph& graph) {
  // Decided once and kept, so a child that runs over several ticks is not dropped when the
  // condition changes. With one child and a failed condition, branch_ is 1, no child is found and
  // the answer is Failure.
  if (branch_ < 0) branch_ = (!condition_ || condition_->CheckCondition()) ? 0 : 1;
  const auto& c = children();
  Node* child = static_cast<std::size_t>(branch_) < c.size() ? graph.node(c[static_cast<std::size_t>(branch_)]) : nullptr;
  if (!child) return branch_ == 0 ? Status::Success : Status::Failure;
  return child->Tick(graph);
}

void BinarySelector::Reset() {
  Node::Reset();
  branch_ = -1;
}

std::unique_ptr<Node> BinarySelector::Clone() const {
  auto n = std::make_unique<BinarySelector>(CloneTask(condition_.get()));
  n->SetChildren(children());
  return n;
}

Status OrderedComposite::OnTick(Graph& graph) {
  const auto& c = children();
  for (; current_ < c.size(); ++current_) {
    Node* child = graph.node(c[current_]);
    if (!child) continue;
    const Status s = child->Tick(graph);
    // current_ is not advanced on this path, so the next tick goes straight back to a child that
    // is still running.
    if (s == Status::Running || s == stopOn_) return s;
  }
  // Reached at once when there are no children: a Sequencer then succeeds and a Selector fails.
  return stopOn_ == Status::Failure ? Status::Success : Status::Failure;
}

void OrderedComposite::Reset() {
  Node::Reset();
  current_ = 0;
}

}  // namespace platform::graph

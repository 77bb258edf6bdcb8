#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "platform/graph/Node.h"

namespace engine {
class GameObject;
}

namespace platform::graph {

class Blackboard;
class GraphOwner;
struct ValueType;

// A variable that a graph declares: added to the blackboard it is bound to
// when the blackboard has none of that name.
struct DeclaredVariable {
  std::string name;
  const ValueType* type = nullptr;
  std::any value;  // empty: the type's default
  bool isProtected = false;
};

// A behaviour graph: an ordered list of nodes with a root, a repeat flag and
// a string id. Started by its owner, the graph ticks its root once at start
// and then once a frame until the root finishes; it then starts over when it
// repeats, or stops and raises onFinish with the root's success.
//
// Nodes reach their children by position; the reader guarantees positions in
// range and no cycles, so a tick always ends.
class Graph {
 public:
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  std::string graphId;
  bool repeat = false;
  // The name of the owner class (trigger type) the graph was written for;
  // empty: any owner.
  std::string trigger;
  std::vector<DeclaredVariable> variables;

  const std::vector<std::unique_ptr<Node>>& allNodes() const { return nodes_; }
  std::size_t AddNode(std::unique_ptr<Node> n);
  Node* root() const { return root_ < nodes_.size() ? nodes_[root_].get() : nullptr; }
  void SetRoot(std::size_t index) { root_ = index; }
  std::size_t rootIndex() const { return root_; }
  Node* node(std::size_t index) const { return index < nodes_.size() ? nodes_[index].get() : nullptr; }

  bool isRunning() const { return running_; }
  bool isPaused() const { return paused_; }
  GraphOwner* owner() const { return owner_; }
  Blackboard* blackboard() const { return blackboard_; }

  // Binds every task to the owner, the agent object and the blackboard, and
  // declares the graph's variables on the blackboard.
  void Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb);
  // Starts (bound) and ticks once. Starting a running graph does nothing.
  void Start();
  // One tick of the root while running (and not paused).
  void UpdateGraph();
  // Stops a running graph: running tasks stop, nodes reset, onFinish(success).
  void Stop(bool success);
  void Pause();
  void Resume() { paused_ = false; }
  // Sends an event to every task.
  void SendEvent(std::string_view name, const std::any& value);

  // Every task of the graph, list members included, in node order.
  template <class F>
  void ForEachTask(F&& f) const;

  // A deep copy under the same id, unbound and resting.
  std::unique_ptr<Graph> Clone() const;

  engine::Event<bool> onFinish;

 private:
  void ResetNodes();
  std::vector<std::unique_ptr<Node>> nodes_;
  std::size_t root_ = 0;
  bool running_ = false;
  bool paused_ = false;
  GraphOwner* owner_ = nullptr;
  Blackboard* blackboard_ = nullptr;
};

namespace detail {
template <class F>
void VisitTask(Task* t, F& f) {
  if (!t) return;
  f(*t);
  if (auto* list = dynamic_cast<ActionList*>(t))
    for (auto& a : list->actions) VisitTask(a.get(), f);
  else if (auto* conditions = dynamic_cast<ConditionList*>(t))
    for (auto& c : conditions->conditions) VisitTask(c.get(), f);
}
}  // namespace detail

template <class F>
void Graph::ForEachTask(F&& f) const {
  for (const auto& n : nodes_) detail::VisitTask(n->task(), f);
}

}  // namespace platform::graph

#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "platform/graph/Graph.h"

namespace platform::graph {

class Blackboard;

// The component that owns one graph and one blackboard and runs the graph on
// its scene object. Subclasses are the trigger types: a graph file may name
// the owner class it belongs to, and only registered owner classes (engine
// type registry, deriving from GraphOwner) are accepted.
//
// The blackboard is found when the owner wakes: its own object's, else its
// parent's, else a new one on its own object. Tasks take their agents from
// the owner's object. A running graph ticks once a frame in Update and stops
// (failure) when the owner is destroyed. Main thread only.
class GraphOwner : public engine::Behaviour {
 public:
  GraphOwner() = default;
  ~GraphOwner() override;

  Graph* graph() const { return graph_.get(); }
  void SetGraph(std::unique_ptr<Graph> g);
  Blackboard* blackboard() const;
  void SetBlackboard(Blackboard* bb);

  // Binds the graph to this owner, its object and the blackboard.
  void Initialize();
  // Initializes when needed and starts the graph (one tick at once).
  void StartBehaviour();
  void StopBehaviour(bool success = true);
  bool isRunning() const { return graph_ && graph_->isRunning(); }
  void PauseBehaviour();
  void SendEvent(std::string_view name, const std::any& value = {});
  // Makes this owner's graph a copy of `source` under `graphId`; the copy
  // replaces (and stops) the graph the owner had.
  Graph* InstantiateGraph(const Graph& source, std::string graphId);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindBlackboard();
  std::unique_ptr<Graph> graph_;
  engine::Ref<Blackboard> blackboard_;
  bool bound_ = false;
};

}  // namespace platform::graph

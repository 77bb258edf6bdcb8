#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph/Task.h"

namespace platform::graph {

class Graph;

// One node of a graph. A node is ticked by its parent (the root by the
// graph) and answers with its status; children are other nodes of the same
// graph, by position in its node list. A finished node keeps its status
// until the graph resets it.
class Node {
 public:
  virtual ~Node() = default;

  // The node's kind as graph files name it ("ActionNode").
  virtual std::string_view kind() const = 0;
  Status status() const { return status_; }
  const std::vector<std::size_t>& children() const { return children_; }
  void SetChildren(std::vector<std::size_t> c) { children_ = std::move(c); }

  // One tick; the status after it.
  Status Tick(Graph& graph);
  virtual void Reset();
  // The node's tasks, when the graph stops or pauses.
  virtual void Stop() {}
  virtual void Pause() {}
  // The task of the node (action or condition), null when it has none.
  virtual Task* task() const { return nullptr; }

  virtual std::unique_ptr<Node> Clone() const = 0;

 protected:
  Node() = default;
  Node(const Node& other) : children_(other.children_) {}
  virtual Status OnTick(Graph& graph) = 0;

 private:
  std::vector<std::size_t> children_;
  Status status_ = Status::Resting;
};

// Runs its action task (an action or an action list).
class ActionNode final : public Node {
 public:
  explicit ActionNode(std::unique_ptr<ActionTask> action = nullptr) : action_(std::move(action)) {}
  std::string_view kind() const override { return "ActionNode"; }
  ActionTask* action() const { return action_.get(); }
  Task* task() const override { return action_.get(); }
  void Reset() override;
  void Stop() override;
  void Pause() override;
  std::unique_ptr<Node> Clone() const override;

 protected:
  Status OnTick(Graph& graph) override;

 private:
  std::unique_ptr<ActionTask> action_;
};

// Success when its condition (a condition or a condition list) holds,
// failure otherwise; success without a condition.
class ConditionNode final : public Node {
 public:
  explicit ConditionNode(std::unique_ptr<ConditionTask> c = nullptr) : condition_(std::move(c)) {}
  std::string_view kind() const override { return "ConditionNode"; }
  ConditionTask* condition() const { return condition_.get(); }
  Task* task() const override { return condition_.get(); }
  std::unique_ptr<Node> Clone() const override;

 protected:
  Status OnTick(Graph& graph) override;

 private:
  std::unique_ptr<ConditionTask> condition_;
};

// Checks its condition once when reached, then runs its first child when it
// held and its second otherwise, answering with that child's status. A
// missing child answers with the condition's result.
class BinarySelector final : public Node {
 public:
  explicit BinarySelector(std::unique_ptr<ConditionTask> c = nullptr) : condition_(std::move(c)) {}
  std::string_view kind() const override { return "BinarySelector"; }
  ConditionTask* condition() const { return condition_.get(); }
  Task* task() const override { return condition_.get(); }
  void Reset() override;
  std::unique_ptr<Node> Clone() const override;

 protected:
  Status OnTick(Graph& graph) override;

 private:
  std::unique_ptr<ConditionTask> condition_;
  int8_t branch_ = -1;  // -1: not checked yet; 0: true branch; 1: false branch
};

// Runs its children in order until one answers `stopOn`, which it then
// answers itself; after the last child it answers the other outcome.
class OrderedComposite : public Node {
 public:
  void Reset() override;

 protected:
  explicit OrderedComposite(Status stopOn) : stopOn_(stopOn) {}
  OrderedComposite(const OrderedComposite& other) : Node(other), stopOn_(other.stopOn_) {}
  Status OnTick(Graph& graph) override;

 private:
  Status stopOn_;
  std::size_t current_ = 0;
};

// Fails at the first failing child, succeeds after the last.
class Sequencer final : public OrderedComposite {
 public:
  Sequencer() : OrderedComposite(Status::Failure) {}
  std::string_view kind() const override { return "Sequencer"; }
  std::unique_ptr<Node> Clone() const override { return std::make_unique<Sequencer>(*this); }
};

// Succeeds at the first succeeding child, fails after the last.
class Selector final : public OrderedComposite {
 public:
  Selector() : OrderedComposite(Status::Success) {}
  std::string_view kind() const override { return "Selector"; }
  std::unique_ptr<Node> Clone() const override { return std::make_unique<Selector>(*this); }
};

}  // namespace platform::graph

#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace platform::graph {

class Blackboard;
class GraphOwner;
struct TaskClass;

// How a task or a node stands.
enum class Status { Resting, Running, Success, Failure };

// The work of a graph node. A task is bound before it runs: to its agent
// (a component of the owner's scene object, of the type the task asks for),
// to its owner system (the graph owner) and to a blackboard. Tasks are made
// by the task registry from a graph file and copied with their graph.
class Task {
 public:
  virtual ~Task() = default;

  // The component type the task works on; Component: any (the owner itself).
  virtual const std::type_info& agentType() const { return typeid(engine::Component); }
  engine::Component* agentComponent() const { return agent_ ? agent_.get() : nullptr; }
  GraphOwner* ownerSystem() const { return owner_; }
  Blackboard* blackboard() const { return blackboard_; }

  // A text built from the parameters each time it is read; the class name
  // by default.
  virtual std::string info() const;
  // The registered class of this task (null for a task made by hand).
  const TaskClass* taskClass() const { return class_; }
  std::string_view className() const;

  // Binds the task (and its sub-tasks) to an owner, the owner's scene object
  // for the agent, and a blackboard.
  virtual void Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb);
  // An event sent to the graph ("OnDamage" with its value).
  virtual void OnGraphEvent(std::string_view /*name*/, const std::any& /*value*/) {}

  // A copy with equal fields, unbound and resting.
  std::unique_ptr<Task> Clone() const;
  // Editing a graph: a copy of this task for another place in a graph of
  // owner (Clone by default; a task may renew itself as the source), and
  // the step after the task is newly made in a graph of owner.
  virtual std::unique_ptr<Task> DuplicateInto(GraphOwner* /*owner*/) { return Clone(); }
  virtual void OnCreate(GraphOwner* /*owner*/) {}

 protected:
  Task() = default;
  Task(const Task& other) : class_(other.class_) {}
  Task& operator=(const Task&) = delete;
  // Finds the agent on the owner's object; typed tasks look for their type.
  virtual void BindAgent(engine::GameObject* agentObject);

  engine::Ref<engine::Component> agent_;

 private:
  friend class TaskRegistry;
  friend class ActionTask;
  GraphOwner* owner_ = nullptr;
  Blackboard* blackboard_ = nullptr;
  const TaskClass* class_ = nullptr;
};

// A task that acts: executed by its node, updated once a frame while it
// runs, until it ends with success or failure.
//
// OnExecute runs when the node reaches the task; a task that does not call
// EndAction there runs on, and OnUpdate is called on each later tick. OnStop
// runs once when the task ends or is stopped from outside; OnPause when its
// graph pauses. Routines started with StartCoroutine run on the owner and
// are stopped when the task ends or is stopped.
class ActionTask : public Task {
 public:
  Status status() const { return status_; }
  bool isRunning() const { return status_ == Status::Running; }

  // One tick of the task: starts it when resting, updates it when running;
  // returns the status after the tick.
  Status ExecuteAction();
  // Ends a running task (success or failure) and calls OnStop.
  void EndAction(bool success = true);
  // Stops a running task from outside (its graph stopped): OnStop, then resting.
  void Stop();
  void Pause();
  // Back to resting (a finished task may run again).
  virtual void Reset();

 protected:
  ActionTask() = default;
  ActionTask(const ActionTask& other) : Task(other) {}

  virtual void OnExecute() { EndAction(true); }
  virtual void OnUpdate() {}
  virtual void OnStop() {}
  virtual void OnPause() {}

  // Runs r on the owner (GraphOwner); refused (empty handle) without one.
  engine::RoutineHandle StartCoroutine(engine::Routine r);

 private:
  void StopRoutines();
  Status status_ = Status::Resting;
  std::vector<engine::RoutineHandle> routines_;
};

// A task that answers a question. The facility applies `invert`.
class ConditionTask : public Task {
 public:
  bool invert = false;

  // OnCheck, inverted when `invert` is set.
  bool CheckCondition() { return OnCheck() != invert; }
  std::string info() const override;

 protected:
  ConditionTask() = default;
  ConditionTask(const ConditionTask& other) : Task(other), invert(other.invert) {}
  virtual bool OnCheck() { return true; }
};

// Typed forms: the agent is the first component of TAgent on the owner's
// scene object (absent when there is none).
template <class Base, class TAgent>
class AgentTask : public Base {
 public:
  const std::type_info& agentType() const override { return typeid(TAgent); }
  engine::Ref<TAgent> agent() const { return agentT_; }

 protected:
  AgentTask() = default;
  AgentTask(const AgentTask& other) : Base(other) {}
  void BindAgent(engine::GameObject* agentObject) override {
    agentT_ = agentObject ? agentObject->GetComponent<TAgent>() : engine::Ref<TAgent>();
    this->agent_ = engine::Ref<engine::Component>(agentT_);
  }

 private:
  engine::Ref<TAgent> agentT_;
};
template <class TAgent>
using ActionTaskOf = AgentTask<ActionTask, TAgent>;
template <class TAgent>
using ConditionTaskOf = AgentTask<ConditionTask, TAgent>;

// An ordered list of actions run one after the other: a failing action ends
// the list with failure, the list succeeds after its last action.
class ActionList final : public ActionTask {
 public:
  ActionList() = default;
  ActionList(const ActionList& other);

  std::vector<std::unique_ptr<ActionTask>> actions;

  std::string info() const override;
  void Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb) override;
  void OnGraphEvent(std::string_view name, const std::any& value) override;
  void Reset() override;

 protected:
  void OnExecute() override;
  void OnUpdate() override;
  void OnStop() override;
  void OnPause() override;

 private:
  void RunFrom(std::size_t index);
  std::size_t current_ = 0;
};

// An ordered list of conditions: all must hold, or (Any) one must.
class ConditionList final : public ConditionTask {
 public:
  enum class Mode { All, Any };
  ConditionList() = default;
  ConditionList(const ConditionList& other);

  Mode mode = Mode::All;
  std::vector<std::unique_ptr<ConditionTask>> conditions;

  std::string info() const override;
  void Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb) override;
  void OnGraphEvent(std::string_view name, const std::any& value) override;

 protected:
  bool OnCheck() override;
};

}  // namespace platform::graph

/*
 * Carries out actions, conditions and lists of them. ExecuteAction takes an action from resting to
 * running and calls its OnExecute or OnUpdate hook; EndAction or Stop takes it out of running,
 * stops its routines and then calls OnStop. Lists are tasks themselves and drive their members
 * through the same public calls, so a list can hold another list. Copying goes through the class
 * entry that class_ points to.
 */
#include "platform/graph/Task.h"

#include "engine/Behaviour.h"
#include "platform/graph/GraphError.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/TaskRegistry.h"

namespace platform::graph {

std::string Task::info() const { return std::string(className()); }

std::string_view Task::className() const { return class_ ? std::string_view(class_->name) : "Task"; }

void Task::Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb) {
  owner_ = owner;
  blackboard_ = bb;
  // owner_ must be set by now, since the default BindAgent reads it.
  BindAgent(agentObject);
  if (class_ && class_->bindParameters) class_->bindParameters(*this, bb);
}

void Task::BindAgent(engine::GameObject* agentObject) {
  agent_ = owner_ ? engine::Ref<engine::Component>(owner_) : engine::Ref<engine::Component>();
  (void)agentObject;
}

std::unique_ptr<Task> Task::Clone() const {
  if (!class_ || !class_->clone) throw GraphError("a task of no registered class cannot be copied");
  return class_->clone(*this);
}

Status ActionTask::ExecuteAction() {
  if (status_ == Status::Running) {
    OnUpdate();
    return status_;
  }
  // A finished action repeats its result without running again until Reset or Stop returns it to
  // resting.
  if (status_ != Status::Resting) return status_;
  // Set before OnExecute because EndAction ignores a task that is not running, so an action ending
  // inside OnExecute would have its result dropped.
  status_ = Status::Running;
  OnExecute();
  return status_;
}

void ActionTask::EndAction(bool success) {
  if (status_ != Status::Running) return;
  // The status changes before OnStop runs, so a further EndAction from inside OnStop does nothing.
  status_ = success ? Status::Success : Status::Failure;
  StopRoutines();
  OnStop();
}

void ActionTask::Stop() {
  if (status_ != Status::Running) {
    // A finished action already had its OnStop from EndAction, so it is not called again here.
    status_ = Status::Resting;
    return;
  }
  status_ = Status::Resting;
  StopRoutines();
  OnStop();
}

void ActionTask::Pause() {
  if (status_ == Status::Running) OnPause();
}

void ActionTask::Reset() {
  if (status_ == Status::Running) Stop();
  status_ = Status::Resting;
}

engine::RoutineHandle ActionTask::StartCoroutine(engine::Routine r) {
  GraphOwner* owner = ownerSystem();
  if (!owner) return {};
  engine::RoutineHandle h = owner->StartCoroutine(std::move(r));
  if (h && h.running()) routines_.push_back(h);
  return h;
}

void ActionTask::StopRoutines() {
  // Works on a local vector, so a Stop that leads back into this task cannot change the one being
  // walked.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& h : routines)
    if (h.running()) h.Stop();
}

std::string ConditionTask::info() const {
  return invert ? "NOT " + std::string(className()) : std::string(className());
}

ActionList::ActionList(const ActionList& other) : ActionTask(other) {
  // With the room reserved, emplace_back does not allocate while the released pointer has no
  // owner.
  actions.reserve(other.actions.size());
  for (const auto& a : other.actions) {
    auto copy = a->Clone();
    actions.emplace_back(static_cast<ActionTask*>(copy.release()));
  }
}

std::string ActionList::info() const {
  std::string text;
  for (const auto& a : actions) {
    if (!text.empty()) text += "\n";
    text += a->info();
  }
  return text.empty() ? "No Actions" : text;
}

void ActionList::Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb) {
  ActionTask::Bind(owner, agentObject, bb);
  for (auto& a : actions) a->Bind(owner, agentObject, bb);
}

void ActionList::OnGraphEvent(std::string_view name, const std::any& value) {
  // Actions that are finished or not yet started get the event too, not just the current one.
  for (auto& a : actions) a->OnGraphEvent(name, value);
}

void ActionList::Reset() {
  ActionTask::Reset();
  for (auto& a : actions) a->Reset();
  current_ = 0;
}

void ActionList::OnExecute() {
  // Stopping a list leaves its finished actions with their old status, and RunFrom would pass over
  // them. If the first of two had succeeded before the stop, a rerun without this loop would begin
  // at the second.
  for (auto& a : actions) a->Reset();
  RunFrom(0);
}

void ActionList::OnUpdate() { RunFrom(current_); }

void ActionList::RunFrom(std::size_t index) {
  // Finished actions are passed in the same tick, and a running one holds the index. For AddToInt,
  // WaitFrames, AddToInt the first tick adds and stops at index 1; once the wait has succeeded,
  // the next tick reads that status, moves to index 2, adds and ends the list. An empty list
  // succeeds at once.
  for (current_ = index; current_ < actions.size(); ++current_) {
    const Status s = actions[current_]->ExecuteAction();
    if (s == Status::Running) return;
    if (s == Status::Failure) {
      EndAction(false);
      return;
    }
  }
  EndAction(true);
}

void ActionList::OnStop() {
  for (auto& a : actions)
    if (a->isRunning()) a->Stop();
}

void ActionList::OnPause() {
  for (auto& a : actions) a->Pause();
}

ConditionList::ConditionList(const ConditionList& other) : ConditionTask(other), mode(other.mode) {
  conditions.reserve(other.conditions.size());
  for (const auto& c : other.conditions) {
    auto copy = c->Clone();
    conditions.emplace_back(static_cast<ConditionTask*>(copy.release()));
  }
}

std::string ConditionList::info() const {
  std::string text;
  for (const auto& c : conditions) {
    if (!text.empty()) text += mode == Mode::All ? "\nAND " : "\nOR ";
    text += c->info();
  }
  if (text.empty()) text = "No Conditions";
  // The brackets show that invert covers the whole list, as in "NOT (A\nOR B)".
  return invert ? "NOT (" + text + ")" : text;
}

void ConditionList::Bind(GraphOwner* owner, engine::GameObject* agentObject, Blackboard* bb) {
  ConditionTask::Bind(owner, agentObject, bb);
  for (auto& c : conditions) c->Bind(owner, agentObject, bb);
}

void ConditionList::OnGraphEvent(std::string_view name, const std::any& value) {
  for (auto& c : conditions) c->OnGraphEvent(name, value);
}

// Checking stops at the first condition that settles the answer, so later ones may not be called.
// An empty list holds in mode All and fails in mode Any, before CheckCondition applies the list's
// own invert.
bool ConditionList::OnCheck() {
  if (mode == Mode::All) {
    for (auto& c : conditions)
      if (!c->CheckCondition()) return false;
    return true;
  }
  for (auto& c : conditions)
    if (c->CheckCondition()) return true;
  return false;
}

}  // namespace platform::graph

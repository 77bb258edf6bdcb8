/*
 * Runs a card's graph to its end as a routine and gives access to the parts of it that concern the
 * ClientProxy agent. PlayBehaviourTree first builds the graph from its serialized form if none is
 * set, starts it, then waits frame by frame until it stops or its time is up. The blackboard
 * helpers add and remove variables without failing when there is no blackboard. Walking the action
 * tasks and clearing condition results both go through the graph's nodes and skip tasks of other
 * agents.
 */
#include "battle/graphs/CardBehaviourTree.h"

#include <cmath>

#include <fmt/format.h>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/ConditionResultStore.h"
#include "battle/state/KeywordExtensions.h"
#include "common/Log.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"

namespace Corvane {
namespace {

using platform::graph::ActionList;
using platform::graph::ActionNode;
using platform::graph::ActionTask;
using platform::graph::BinarySelector;
using platform::graph::ConditionList;
using platform::graph::ConditionNode;
using platform::graph::ConditionTask;

// An exact type match: a task whose agent type is derived from ClientProxy does not count.
bool OnProxy(const platform::graph::Task& t) { return t.agentType() == typeid(ClientProxy); }

void ClearOne(ConditionTask* c) {
  if (!c || !OnProxy(*c)) return;
  if (auto* store = dynamic_cast<ConditionResultStore*>(c)) store->ClearResults();
}

}  // namespace

// Resumes where the last call stopped, at _node and _member. In a list with two matching tasks,
// the first call returns task 0 with _member at 1, the second returns task 1, and the third moves
// to the next node. For a lone task _member serves as a mark: 1 means already returned. At the end
// _graph becomes null, so further calls stay at the end.
void AllActionTaskEnumerable::Iterator::Advance() {
  _current = nullptr;
  if (!_graph) return;
  const auto& nodes = _graph->allNodes();
  while (_node < nodes.size()) {
    const auto* n = dynamic_cast<const ActionNode*>(nodes[_node].get());
    ActionTask* task = n ? n->action() : nullptr;
    if (auto* list = dynamic_cast<ActionList*>(task)) {
      while (_member < list->actions.size()) {
        ActionTask* a = list->actions[_member++].get();
        if (a && OnProxy(*a)) {
          _current = a;
          return;
        }
      }
    } else if (task && _member == 0 && OnProxy(*task)) {
      _member = 1;
      _current = task;
      return;
    }
    ++_node;
    _member = 0;
  }
  _graph = nullptr;
}

void CardBehaviourTree::SetRepeat(bool value) {
  if (graph()) graph()->repeat = value;
}

// NaN needs its own rule, since it compares false with everything and would upset a sort: it
// equals NaN and comes before every number. A null tree comes before any tree.
int CardBehaviourTree::CompareTo(const CardBehaviourTree* other) const {
  if (!other) return 1;
  const float a = _runOrder, b = other->_runOrder;
  if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
  if (std::isnan(b)) return 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}

std::shared_ptr<platform::graph::Variable> CardBehaviourTree::SafeCreateVariable(
    std::string_view varName, const platform::graph::ValueType& type) {
  platform::graph::Blackboard* bb = blackboard();
  if (!bb) return nullptr;
  // A variable found by name is returned as it is; the type matters only when a new one is added.
  if (auto v = bb->GetVariable(varName)) return v;
  return bb->AddVariable(std::string(varName), type);
}

bool CardBehaviourTree::SafeRemoveVariable(std::string_view varName) {
  platform::graph::Blackboard* bb = blackboard();
  return bb && bb->RemoveVariable(varName);
}

std::shared_ptr<platform::graph::Variable> CardBehaviourTree::SafeCreateVariableAndAddKeyword(
    std::string_view varName, SharedConstants::KeyWords value, platform::graph::Blackboard* bb) {
  if (!bb) bb = blackboard();
  if (!bb) return nullptr;
  if (auto v = bb->GetVariable<KeywordListRef>(varName)) {
    if (auto* list = v->As<KeywordListRef>(); list && *list)
      KeywordExtensions::Add(**list, value, false, false, -1, SharedConstants::PlayerType::None,
                             SharedConstants::TurnBoundary::Beginning, 0, -1, false, false);
    return v;
  }
  return bb->AddVariable(std::string(varName), std::any(value));
}

void CardBehaviourTree::SafeRemoveKeyword(std::string_view varName, SharedConstants::KeyWords value,
                                          platform::graph::Blackboard* bb) {
  if (!bb) bb = blackboard();
  if (!bb) return;
  auto v = bb->GetVariable<KeywordListRef>(varName);
  if (!v) return;
  auto* list = v->As<KeywordListRef>();
  if (!list || !*list) return;
  KeywordExtensions::Remove(**list, value);
  // Removing the last keyword removes the variable too, so an empty list is not left behind.
  if ((*list)->empty()) bb->RemoveVariable(varName);
}

void CardBehaviourTree::EnsureGraph() {
  if (graph() || !_serializedGraph.is_object()) return;
  try {
    SetGraph(platform::graph::ReadGraphValue(_serializedGraph));
  } catch (const std::exception& e) {
    // A failed read leaves the graph unset, so the next call tries again.
    Tolvar::Log::Error("Graphs", "The graph of " + gameObject().name() + " (" + type().name +
                                     ") does not read: " + e.what());
  }
}

engine::Routine CardBehaviourTree::PlayBehaviourTree() {
  // The routine may be awaited by a routine hosted elsewhere, so after each
  // wait it reaches the owner only through a handle that reads as absent
  // once the owner is destroyed.
  engine::Ref<CardBehaviourTree> self(this);
  EnsureGraph();
  // A repeating graph would not end by itself, and the loop below waits for its end.
  SetRepeat(false);
  StartBehaviour();
  float ran = 0.0f;
  // The handle is tested first, as the owner may have been destroyed during the wait.
  while (self && self->isRunning()) {
    if (ran >= kMaxRunSeconds) {
      Tolvar::Log::Warn("Graphs", fmt::format("The graph {} of {} still runs after {} s; it is stopped",
                                              self->graph() ? self->graph()->graphId : std::string("(none)"),
                                              self->gameObject().name(), kMaxRunSeconds));
      break;
    }
    co_await engine::NextFrame{};
    ran += engine::Time::deltaTime;
  }
  // Reached after a normal end as well as after the time limit; only a destroyed owner is skipped.
  if (self) self->StopBehaviour(true);
}

void CardBehaviourTree::ClearResults(const platform::graph::Node& node) {
  ConditionTask* task = nullptr;
  if (const auto* c = dynamic_cast<const ConditionNode*>(&node))
    task = c->condition();
  else if (const auto* s = dynamic_cast<const BinarySelector*>(&node))
    task = s->condition();
  else
    return;
  if (!task) return;
  // A list is cleared member by member, because each member keeps its own results.
  if (auto* list = dynamic_cast<ConditionList*>(task)) {
    for (auto& c : list->conditions) ClearOne(c.get());
    return;
  }
  ClearOne(task);
}

void CardBehaviourTree::ClearConditionResults() {
  if (!graph()) return;
  for (const auto& n : graph()->allNodes()) ClearResults(*n);
}

ENGINE_TYPE(Corvane::CardBehaviourTree, platform::graph::GraphOwner);

}  // namespace Corvane

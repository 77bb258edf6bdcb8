#pragma once

#include <any>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/CardEnums.h"
#include "engine/routine/Routine.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {

class CardBehaviourTree;

// The action tasks of an owner's graph that work on the graph proxy, in
// node order (an action list's members in list order), produced lazily: each
// begin() walks the node list afresh.
class AllActionTaskEnumerable {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = platform::graph::ActionTask*;
    using difference_type = std::ptrdiff_t;
    using pointer = value_type*;
    using reference = value_type;

    Iterator() = default;
    explicit Iterator(const platform::graph::Graph* g) : _graph(g) { Advance(); }
    platform::graph::ActionTask* operator*() const { return _current; }
    Iterator& operator++() {
      Advance();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      Advance();
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a._current == b._current; }

   private:
    void Advance();
    const platform::graph::Graph* _graph = nullptr;
    std::size_t _node = 0;
    std::size_t _member = 0;  // next member of the node's action list
    platform::graph::ActionTask* _current = nullptr;
  };

  explicit AllActionTaskEnumerable(const platform::graph::Graph* g) : _graph(g) {}
  Iterator begin() const { return _graph ? Iterator(_graph) : Iterator(); }
  Iterator end() const { return Iterator(); }

 private:
  const platform::graph::Graph* _graph;
};

// The graph owner of cards, pawns, artifacts, lands, enchantments and
// heroes; its concrete class is the graph's trigger type. Owners of one
// object run by their run order. A run (PlayBehaviourTree) runs the graph
// once, repeat off, and always ends with a stop with success.
//
// The Safe... operations and the keyword declarations work on the owner's
// blackboard (the keyword ones on a given one when there is one); missing
// blackboards, graphs and tasks make them do nothing.
//
// In template data an owner carries its run order and its graph in the
// graph file format ("_runOrder", "_serializedGraph"); the graph is built
// from it when first needed (EnsureGraph), so each copy of a template builds
// its own. A trigger type describes itself with
// BOOST_DESCRIBE_CLASS(Type, (CardBehaviourTree), (), (), ()) so that
// templates can set and copy these fields on it. Main thread only.
class CardBehaviourTree : public platform::graph::GraphOwner {
 public:
  float RunOrder() const { return _runOrder; }
  void SetRunOrder(float v) { _runOrder = v; }
  // Set when the server removes this graph; a marked owner takes no graph id.
  bool markedForDeletion = false;

  // Always false: a graph host never repeats its graph.
  virtual bool repeat() const { return false; }
  // Sets the graph's own repeat flag (nothing without a graph).
  virtual void SetRepeat(bool value);
  // Run order: after none (1); NaN before every number, NaN equal to NaN.
  virtual int CompareTo(const CardBehaviourTree* other) const;
  virtual void TraceExecution(std::string_view /*format*/) {}
  // A trigger type's declarations of its keyword and variables; nothing here.
  virtual void RemoveKeyword(platform::graph::Blackboard* /*blackboard*/) {}
  virtual void AddKeyword(platform::graph::Blackboard* /*blackboard*/) {}
  virtual void AddVariables(platform::graph::Blackboard* /*blackboard*/) {}
  virtual void RemoveVariables(platform::graph::Blackboard* /*blackboard*/) {}
  virtual bool RunValidation() { return true; }

  // The variable of that name whatever its type; else a new one of `type`.
  std::shared_ptr<platform::graph::Variable> SafeCreateVariable(std::string_view varName,
                                                                const platform::graph::ValueType& type);
  // The variable of that name when it holds a T; else a new one holding
  // value. Null without a blackboard.
  template <class T>
  std::shared_ptr<platform::graph::Variable> SafeCreateVariable(std::string_view varName, T value) {
    platform::graph::Blackboard* bb = blackboard();
    if (!bb) return nullptr;
    if (auto v = bb->GetVariable<T>(varName)) return v;
    return bb->AddVariable(std::string(varName), std::any(std::move(value)));
  }
  // True when a variable of that name was removed.
  bool SafeRemoveVariable(std::string_view varName);
  // Adds the keyword to a keyword-grant list of that name (a plain grant:
  // timer -1, tick type None, Beginning, magnitude 0, source -1), or makes a
  // variable holding the keyword value itself.
  std::shared_ptr<platform::graph::Variable> SafeCreateVariableAndAddKeyword(std::string_view varName,
                                                                             SharedConstants::KeyWords value,
                                                                             platform::graph::Blackboard* bb);
  // Removes the keyword from a keyword-grant list of that name, and the
  // variable when the list is then empty.
  void SafeRemoveKeyword(std::string_view varName, SharedConstants::KeyWords value,
                         platform::graph::Blackboard* bb);

  // Builds the graph from the template's serialised graph when the owner
  // has none yet; a serialised graph that does not read is logged and
  // leaves the owner without a graph.
  void EnsureGraph();
  const boost::json::value& SerializedGraph() const { return _serializedGraph; }
  void SetSerializedGraph(boost::json::value v) { _serializedGraph = std::move(v); }

  // One run of the graph to its end; no frame when it ends during its start.
  // A run still going after kMaxRunSeconds of game time is stopped with one
  // warning line naming the graph: the battle's frames wait for the run.
  engine::Routine PlayBehaviourTree();
  static constexpr float kMaxRunSeconds = 200.0f;

  // Empties the server results of the synchronised conditions of one
  // condition node or binary selector (other nodes: nothing).
  static void ClearResults(const platform::graph::Node& node);
  void ClearConditionResults();

  AllActionTaskEnumerable AllActionTasks() const { return AllActionTaskEnumerable(graph()); }

 protected:
  // Template data; protected so that the trigger types' descriptions take
  // them in.
  float _runOrder = 0.0f;
  // The graph in the graph file format; null when the template gives none.
  boost::json::value _serializedGraph;

  BOOST_DESCRIBE_CLASS(CardBehaviourTree, (), (), (_runOrder, _serializedGraph), ())
};

}  // namespace Corvane

/*
 * Builds one TaskClass entry per task type, so that code which holds only a Task& can create,
 * copy, read, write and bind it. Each operation is a lambda without captures, stored as a plain
 * function pointer, with the type T compiled in. GRAPH_TASK runs RegisterTask while statics are
 * initialised, and the finished entry goes to TaskRegistry::Add.
 */
#pragma once

// Registration of a task class with the graph facility, in its .cpp:
//   GRAPH_TASK(Corvane::SetPower);
// The class is registered under its simple name. Its fields are those of its
// Boost.Describe description (public members); parameter fields are
// BBParameter<T>. The class must be default-constructible and copyable.

#include <type_traits>

#include <boost/describe/members.hpp>
#include <boost/json/object.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/graph/BBParameter.h"
#include "platform/graph/Task.h"
#include "platform/graph/TaskRegistry.h"
#include "platform/json/Json.h"

namespace platform::graph {

namespace detail {
std::string SimpleName(const char* fullName);
}

template <class T>
const TaskClass* RegisterTask(const char* fullName) {
  static_assert(std::is_base_of_v<Task, T>, "a task class derives from ActionTask or ConditionTask");
  TaskClass c;
  c.name = detail::SimpleName(fullName);
  // A class that does not derive from ConditionTask counts as an Action.
  c.kind = std::is_base_of_v<ConditionTask, T> ? TaskClass::Kind::Condition : TaskClass::Kind::Action;
  c.create = []() -> std::unique_ptr<Task> { return std::make_unique<T>(); };
  // The cast is unchecked, here and in the operations below: the caller must pass a task whose
  // class is exactly this entry's.
  c.clone = [](const Task& t) -> std::unique_ptr<Task> { return std::make_unique<T>(static_cast<const T&>(t)); };
  c.read = [](const boost::json::object& o, Task& t, std::vector<std::string>& unknown) {
    T& task = static_cast<T&>(t);
    if constexpr (boost::describe::has_describe_members<T>::value) {
      using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
      for (const auto& member : o) {
        // Reserved names are skipped before the fields are compared, so a field named "mode" or
        // "invert" is never filled from a file.
        if (TaskRegistry::IsReserved(member.key())) continue;
        bool known = false;
        boost::mp11::mp_for_each<Members>([&](auto D) {
          // mp_for_each cannot stop early, so once a field has matched, the remaining ones return
          // here.
          if (known || member.key() != std::string_view(D.name)) return;
          known = true;
          try {
            platform::json::ReadInto(member.value(), task.*D.pointer);
          } catch (platform::json::JsonError& e) {
            e.PrefixMember(D.name);
            throw;
          }
        });
        // A name without a field is collected rather than thrown, and reading goes on with the
        // next member.
        if (!known) unknown.emplace_back(member.key());
      }
    } else {
      for (const auto& member : o)
        if (!TaskRegistry::IsReserved(member.key())) unknown.emplace_back(member.key());
    }
  };
  c.write = [](const Task& t, boost::json::object& o) {
    if constexpr (boost::describe::has_describe_members<T>::value) {
      const T& task = static_cast<const T&>(t);
      boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
          [&](auto D) { o[D.name] = platform::json::ToValue(task.*D.pointer); });
    }
  };
  c.bindParameters = [](Task& t, Blackboard* bb) {
    if constexpr (boost::describe::has_describe_members<T>::value) {
      T& task = static_cast<T&>(t);
      boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
        using M = std::remove_cvref_t<decltype(task.*D.pointer)>;
        // Decided per field at compile time; fields that are not parameters generate no code.
        if constexpr (std::is_base_of_v<BBParameterBase, M>) (task.*D.pointer).SetBlackboard(bb);
      });
    }
  };
  return TaskRegistry::Add(std::move(c));
}

}  // namespace platform::graph

// Two steps are needed because ## does not expand its operands: the outer macro first turns
// __COUNTER__ into a number, giving a name such as graphTaskReg_7.
#define GRAPH_TASK_CAT2(a, b) a##b
#define GRAPH_TASK_CAT(a, b) GRAPH_TASK_CAT2(a, b)
#define GRAPH_TASK(Type)                                                                           \
  [[maybe_unused]] static const ::platform::graph::TaskClass* GRAPH_TASK_CAT(graphTaskReg_, __COUNTER__) = \
      ::platform::graph::RegisterTask<Type>(#Type)

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

namespace platform::graph {

class Task;
class Blackboard;

// One registered task class: how graph files make, read and copy it.
struct TaskClass {
  enum class Kind { Action, Condition };
  std::string name;  // the class name graph files give ("SetPower")
  Kind kind = Kind::Action;
  std::unique_ptr<Task> (*create)() = nullptr;
  std::unique_ptr<Task> (*clone)(const Task& t) = nullptr;
  // Reads the task's fields from its object in a graph file (JsonError with
  // the field's path on a wrong type); members that name no field, other
  // than `reserved` ones, are added to `unknown`.
  void (*read)(const boost::json::object& o, Task& t, std::vector<std::string>& unknown) = nullptr;
  // Writes the task's fields into its object of a graph file.
  void (*write)(const Task& t, boost::json::object& o) = nullptr;
  // Points every parameter field at the blackboard.
  void (*bindParameters)(Task& t, Blackboard* bb) = nullptr;
};

// The closed set of task classes that graph files may name. Classes register
// themselves (GRAPH_TASK in their .cpp); no name from a file ever makes any
// other type.
class TaskRegistry {
 public:
  static const TaskClass* Find(std::string_view name);
  // A new task of a registered class; null for an unknown name.
  static std::unique_ptr<Task> Create(std::string_view name);
  static std::vector<const TaskClass*> All();
  // Used by GRAPH_TASK; a second class of a name is refused with an error line.
  static const TaskClass* Add(TaskClass c);
  // The members of a task object that are the facility's, not fields.
  static bool IsReserved(std::string_view member);

 private:
  friend class Task;
  static void Stamp(Task& t, const TaskClass* c);
};

}  // namespace platform::graph

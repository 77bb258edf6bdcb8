/*
 * Keeps the process-wide table of task classes, filled by Add and searched by name through Find,
 * Create and All. One mutex guards the table. Entries are never removed, so the pointers handed
 * out stay usable after the lock is released.
 */
#include "platform/graph/TaskRegistry.h"

#include <map>
#include <mutex>

#include "engine/Debug.h"
#include "platform/graph/Task.h"
#include "platform/graph/TaskRegistration.h"

namespace platform::graph {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::unique_ptr<TaskClass>> classes;
  // std::less<> lets a string_view be looked up without building a std::string.
  std::map<std::string, const TaskClass*, std::less<>> byName;
};

// Built on first use, since registrations in other .cpp files may run before this file's own
// statics are initialised.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

namespace detail {
std::string SimpleName(const char* fullName) {
  std::string_view n(fullName);
  // The last "::" counts: "Corvane::SetPower" gives "SetPower", and a name without one is kept
  // whole.
  const auto at = n.rfind("::");
  return std::string(at == std::string_view::npos ? n : n.substr(at + 2));
}
}  // namespace detail

const TaskClass* TaskRegistry::Find(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

std::unique_ptr<Task> TaskRegistry::Create(std::string_view name) {
  const TaskClass* c = Find(name);
  if (!c) return nullptr;
  auto t = c->create();
  // Ties the new task to its entry before the caller sees it.
  Stamp(*t, c);
  return t;
}

std::vector<const TaskClass*> TaskRegistry::All() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<const TaskClass*> out;
  for (const auto& [name, c] : r.byName) out.push_back(c);
  return out;
}

const TaskClass* TaskRegistry::Add(TaskClass c) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.byName.find(c.name); it != r.byName.end()) {
    engine::Debug::LogError("graph task class " + c.name + " is registered twice; the first stands");
    return it->second;
  }
  auto owned = std::make_unique<TaskClass>(std::move(c));
  const TaskClass* out = owned.get();
  // The map's pointer stays valid when the vector grows, as each entry has its own heap
  // allocation.
  r.byName.emplace(out->name, out);
  r.classes.push_back(std::move(owned));
  return out;
}

bool TaskRegistry::IsReserved(std::string_view member) {
  return member == "class" || member == "invert" || member == "actions" || member == "conditions" ||
         member == "mode";
}

void TaskRegistry::Stamp(Task& t, const TaskClass* c) { t.class_ = c; }

GRAPH_TASK(platform::graph::ActionList);
GRAPH_TASK(platform::graph::ConditionList);

}  // namespace platform::graph

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/graphs/tasks/SyncedActionTask.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace platform::graph {
class Graph;
class GraphOwner;
}  // namespace platform::graph

namespace Corvane {

class ClientStateBehaviour;
class NetMessage;

// A routine the battle hub runs before or after each message of one class.
using MessageHookProc =
    std::function<engine::Routine(ClientStateBehaviour& state, std::shared_ptr<NetMessage> message)>;

// A message class that a task hooks, as the hub keeps it: by its type, with
// the hub's typed installation (which refuses a class that is not a client
// message, with the hub's assertion).
struct HookedMessageType {
  std::type_index id{typeid(void)};
  void (*add)(ClientStateBehaviour& state, bool atStart, const void* key, MessageHookProc proc) = nullptr;

  // Instantiated where the hub is a complete type (the concrete task's
  // source).
  template <class M, class State = ClientStateBehaviour>
  static HookedMessageType Of() {
    return {typeid(M), [](ClientStateBehaviour& state, bool atStart, const void* key, MessageHookProc proc) {
              static_cast<State&>(state).template AddMessageOverride<M>(atStart, key, std::move(proc));
            }};
  }
};

// The message hooks of one task, apart from its agent type.
//
// Hooks are installed at most once until they are removed: from the task's
// execution (RegisterOverrides) to the end of its graph's run (the graph's
// finish, OnGraphFinished), so every run installs them again. They are
// installed on the hub of the task's graph proxy, under the task as key, a
// pre hook and a post hook for each type, in the types' order. The hub
// runs them around every hooked message, from its pump or from a replay. A
// task that goes while its hooks are installed takes them away. Main
// thread only.
class OverrideMessageTaskBase {
 public:
  OverrideMessageTaskBase(const OverrideMessageTaskBase&) = delete;
  OverrideMessageTaskBase& operator=(const OverrideMessageTaskBase&) = delete;
  virtual ~OverrideMessageTaskBase();

  // The hooked types while hooks are installed; none otherwise.
  const std::optional<std::vector<std::type_index>>& RegisteredTypes() const { return _registeredTypes; }
  // Removes the hooks (the graph's finish event; success is not read).
  void OnGraphFinished(bool success);

  // Run before a hooked message; nothing in the base.
  virtual engine::Routine PreProcessMessage(ClientStateBehaviour& /*state*/,
                                            std::shared_ptr<NetMessage> /*m*/) {
    return {};
  }
  // Run after a hooked message; nothing in the base.
  virtual engine::Routine PostProcessMessage(ClientStateBehaviour& /*state*/,
                                             std::shared_ptr<NetMessage> /*m*/) {
    return {};
  }

 protected:
  OverrideMessageTaskBase() = default;
  // A copy of a task starts without hooks.
  explicit OverrideMessageTaskBase(int /*copy*/) {}

  // Installs the hooks on `state` unless they are installed, or the task is
  // not in a graph.
  void InstallOverrides(const std::vector<HookedMessageType>& types, engine::Ref<ClientStateBehaviour> state,
                        platform::graph::GraphOwner* owner);

 private:
  void RemoveOverrides();

  std::optional<std::vector<std::type_index>> _registeredTypes;
  engine::Ref<ClientStateBehaviour> _hookedState;
  // The graph whose finish removes the hooks; it owns this task, so it
  // outlives it.
  platform::graph::Graph* _hookedGraph = nullptr;
};

// A synchronised action that runs routines around the battle messages of
// chosen classes while its graph runs. Concrete tasks call RegisterOverrides
// at the start of their execution and then this class's execution, which
// replays the filed messages with the hooks in place. T is the agent type
// (the graph proxy).
template <class T>
class OverrideMessageTask : public SyncedActionTask<T>, public OverrideMessageTaskBase {
 public:
  void RegisterOverrides(const HookedMessageType& type) {
    RegisterOverrides(std::vector<HookedMessageType>{type});
  }
  void RegisterOverrides(const std::vector<HookedMessageType>& types) {
    engine::Ref<T> proxy = this->agent();
    InstallOverrides(types, proxy ? proxy->ClientState() : engine::Ref<ClientStateBehaviour>(),
                     this->ownerSystem());
  }

 protected:
  OverrideMessageTask() = default;
  OverrideMessageTask(const OverrideMessageTask& other)
      : SyncedActionTask<T>(other), OverrideMessageTaskBase(0) {}
};

}  // namespace Corvane

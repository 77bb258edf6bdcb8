/*
 * Ties a task's message hooks to one run of its graph. InstallOverrides adds a hook before and one
 * after for each type and subscribes to the graph's finish, which leads to RemoveOverrides and so
 * lets the next run install again. The presence of _registeredTypes is the shared mark that an
 * installation is in force.
 */
#include "battle/graphs/tasks/OverrideMessageTask.h"

#include "battle/link/ClientStateBehaviour.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {

OverrideMessageTaskBase::~OverrideMessageTaskBase() {
  // The hooks call into this task: they must not outlive it. The graph that
  // raised the finish event is not touched here, since it may be the one
  // destroying this task.
  if (_registeredTypes && _hookedState)
    for (std::type_index type : *_registeredTypes) _hookedState->RemoveMessageOverride(type, true, this);
}

void OverrideMessageTaskBase::InstallOverrides(const std::vector<HookedMessageType>& types,
                                               engine::Ref<ClientStateBehaviour> state,
                                               platform::graph::GraphOwner* owner) {
  if (_registeredTypes || !owner || !owner->graph()) return;
  _registeredTypes.emplace();
  _hookedState = state;
  for (const HookedMessageType& type : types) {
    // Recorded even without a hub or an add function, so a repeated call is still turned away.
    _registeredTypes->push_back(type.id);
    if (!state || !type.add) continue;
    type.add(*state, true, this, [this](ClientStateBehaviour& hub, std::shared_ptr<NetMessage> message) {
      return PreProcessMessage(hub, std::move(message));
    });
    type.add(*state, false, this, [this](ClientStateBehaviour& hub, std::shared_ptr<NetMessage> message) {
      return PostProcessMessage(hub, std::move(message));
    });
  }
  // Reached without a hub too: the finish then resets the list for the next run.
  _hookedGraph = owner->graph();
  _hookedGraph->onFinish.Add(this, [this](bool success) { OnGraphFinished(success); });
}

void OverrideMessageTaskBase::OnGraphFinished(bool) {
  if (_hookedGraph) _hookedGraph->onFinish.RemoveAll(this);
  _hookedGraph = nullptr;
  RemoveOverrides();
}

void OverrideMessageTaskBase::RemoveOverrides() {
  if (_registeredTypes && _hookedState)
    for (std::type_index type : *_registeredTypes) _hookedState->RemoveMessageOverride(type, true, this);
  _registeredTypes.reset();
  _hookedState = {};
}

}  // namespace Corvane

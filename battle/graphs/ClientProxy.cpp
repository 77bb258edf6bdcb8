#include "battle/graphs/ClientProxy.h"

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/link/ClientStateBehaviour.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

CardBehaviourTree* ClientProxy::GraphWithId(std::string_view graphId) const {
  for (const engine::Ref<CardBehaviourTree>& owner : Graphs)
    if (owner && owner->graph() && owner->graph()->graphId == graphId) return owner.get();
  return nullptr;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ClientProxy, engine::Behaviour);
ENGINE_TYPE(Corvane::AgentProxy, Corvane::ClientProxy);

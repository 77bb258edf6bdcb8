#include "battle/graphs/ClientProxy.h"

#include "app/Utils.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/link/ClientStateBehaviour.h"
#include "engine/GameObject.h"
#include "engine/TypeInfo.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

CardBehaviourTree* ClientProxy::GraphWithId(std::string_view graphId) const {
  for (const engine::Ref<CardBehaviourTree>& owner : Graphs)
    if (owner && owner->graph() && owner->graph()->graphId == graphId) return owner.get();
  return nullptr;
}

engine::Routine ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy> proxy, std::string graphType) {
  if (!proxy) co_return;
  // A copy: a graph's run may attach or remove graphs of the proxy.
  const std::vector<engine::Ref<CardBehaviourTree>> graphs = proxy->Graphs;
  std::vector<engine::Ref<CardBehaviourTree>> ran;
  for (const engine::Ref<CardBehaviourTree>& owner : graphs) {
    if (!owner || owner->type().name != graphType) continue;
    ran.push_back(owner);
    engine::Routine run = owner->PlayBehaviourTree();
    co_await run;
    if (!proxy) co_return;
  }
  for (const engine::Ref<CardBehaviourTree>& owner : ran)
    if (owner) owner->ClearConditionResults();
}

CardBehaviourTree* ClientProxy::AddGraphOwner(engine::GameObject& object, std::string_view trigger) {
  for (std::string_view name : {Utils::GetGraphType(trigger).value_or(trigger), trigger}) {
    const engine::TypeInfo* type = engine::TypeRegistry::find(name);
    if (!type || !type->add || !type->is_a(engine::type_of<CardBehaviourTree>())) continue;
    engine::Ref<engine::Component> added = object.AddComponent(*type);
    if (auto* owner = dynamic_cast<CardBehaviourTree*>(added.get())) return owner;
  }
  return nullptr;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ClientProxy, engine::Behaviour);
ENGINE_TYPE(Corvane::AgentProxy, Corvane::ClientProxy);

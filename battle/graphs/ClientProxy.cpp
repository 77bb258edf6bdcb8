/*
 * Collects the graph owners found under a battle object, gives them the server's graph ids and
 * plays those of one trigger class in sequence. Graphs is the state most of it shares:
 * AssignGraphs fills it, the id, lookup and validation methods read it, and a trigger run takes
 * its owners from it. Runs are static coroutines that hold the proxy by Ref and test it again
 * after each wait, because a graph may destroy the proxy or its owners while it plays. AgentProxy
 * adds the identity values, preferring the bound playable over what Bind stored.
 */
#include "battle/graphs/ClientProxy.h"

#include <algorithm>
#include <unordered_map>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IPlayable.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeInfo.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

// Only a successful lookup is cached. While the handle is empty each call searches again, so a
// blackboard added later is still found.
platform::graph::Blackboard* ClientProxy::Blackboard() {
  if (!_blackboard) _blackboard = gameObject().GetComponent<platform::graph::Blackboard>();
  return _blackboard ? _blackboard.get() : nullptr;
}

namespace {

std::vector<engine::Ref<CardBehaviourTree>> OwnersInRunOrder(const engine::GameObject& object) {
  std::vector<engine::Ref<CardBehaviourTree>> owners =
      object.GetComponentsInChildren<CardBehaviourTree>(false);
  // CompareTo places NaN run orders first and equal to each other, which keeps the strict weak
  // ordering std::sort relies on.
  std::sort(owners.begin(), owners.end(),
            [](const engine::Ref<CardBehaviourTree>& a, const engine::Ref<CardBehaviourTree>& b) {
              return a->CompareTo(b.get()) < 0;
            });
  return owners;
}

}  // namespace

// Replaces the whole list, so owners that were appended or placed by hand fall back to their run
// order.
void ClientProxy::AssignGraphs() { Graphs = OwnersInRunOrder(gameObject()); }

std::vector<engine::Ref<CardBehaviourTree>> ClientProxy::TemplateGraphs() const {
  return Graphs.empty() ? OwnersInRunOrder(gameObject()) : Graphs;
}

// With three owners of which one is marked, two ids fit and go to the two unmarked owners in
// order; three ids would leave the method at the count check. The list is collected again even
// when no ids are given.
void ClientProxy::AssignGraphIds(const std::vector<std::string>& graphIds) {
  AssignGraphs();
  if (graphIds.empty()) return;
  std::vector<CardBehaviourTree*> unmarked;
  for (const engine::Ref<CardBehaviourTree>& owner : Graphs)
    if (owner && !owner->markedForDeletion) unmarked.push_back(owner.get());
  if (unmarked.size() != graphIds.size()) return;
  platform::graph::Blackboard* bb = Blackboard();
  for (CardBehaviourTree* owner : unmarked) {
    // The owner may so far hold only its serialised graph. It is built first so that there is a
    // graph to bind here and to receive an id below.
    owner->EnsureGraph();
    if (bb) owner->SetBlackboard(bb);
    owner->Initialize();
  }
  // The position advances even for an owner without a graph. With ids "a" and "b" and no graph on
  // the first owner, the second still gets "b".
  std::size_t i = 0;
  for (CardBehaviourTree* owner : unmarked) {
    if (platform::graph::Graph* g = owner->graph(); g && g->graphId != graphIds[i]) g->graphId = graphIds[i];
    ++i;
  }
}

void ClientProxy::RemoveAllGraphs() {
  // Destroys the owner components themselves, not the scene objects that carry them.
  for (const engine::Ref<CardBehaviourTree>& owner : Graphs)
    if (owner) engine::Object::Destroy(engine::Ref<engine::Object>(owner.get()));
  Graphs.clear();
}

// Results are emptied before the callbacks run, and this happens even when nobody subscribed.
// Owners destroyed since they played are skipped.
void ClientProxy::RunGraphComplete(const std::vector<engine::Ref<CardBehaviourTree>>& graphsCompleted) {
  for (const engine::Ref<CardBehaviourTree>& owner : graphsCompleted)
    if (owner) owner->ClearConditionResults();
  if (OnGraphComplete.empty()) return;
  // Every callback is called; the routine of the last one is the one that
  // starts, and the subscriptions end with this run.
  std::optional<engine::Routine> routine = OnGraphComplete(ClientState());
  UnsubscribeOnGraphComplete();
  // Starting comes after the subscriptions are dropped, so a callback that this routine subscribes
  // is kept for the next run.
  if (routine) StartCoroutine(std::move(*routine));
}

bool ClientProxy::AreGraphTaskIDsValid(std::vector<int32_t>& graphIndex) const {
  graphIndex.clear();
  bool result = true;
  for (std::size_t i = 0; i < Graphs.size(); ++i) {
    const engine::Ref<CardBehaviourTree>& owner = Graphs[i];
    if (!owner || !owner->graph()) continue;
    // The counts are made anew for each owner, so the same id in two different graphs is no
    // duplicate.
    std::unordered_map<std::string, int32_t> counts;
    bool duplicate = false;
    for (platform::graph::ActionTask* task : owner->AllActionTasks())
      if (auto* synced = dynamic_cast<SyncedActionTaskBase*>(task))
        duplicate |= ++counts[synced->SyncedTaskId()] > 1;
    if (duplicate) {
      graphIndex.push_back(static_cast<int32_t>(i));
      result = false;
    }
  }
  return result;
}

CardBehaviourTree* ClientProxy::GraphWithId(std::string_view graphId) const {
  for (const engine::Ref<CardBehaviourTree>& owner : Graphs)
    if (owner && owner->graph() && owner->graph()->graphId == graphId) return owner.get();
  return nullptr;
}

// The proxy and the text are taken by value because the coroutine frame outlives the call. Being
// static with a Ref, it can notice that the proxy is gone, which a raw this could not show.
engine::Routine ClientProxy::RunTrigger(engine::Ref<ClientProxy> proxy, const engine::TypeInfo* type,
                                        std::string assertText) {
  if (!proxy) co_return;
  Tolvar::Log::AssertNotNull(type, assertText, proxy->LivingID());
  engine::Routine run = RunGraphsOfType(proxy, type);
  co_await run;
}

// Types are compared by address, so an owner of a class derived from the trigger class does not
// match.
engine::Routine ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy> proxy, const engine::TypeInfo* type) {
  if (!proxy) co_return;
  // Taken once: a graph's run may attach or remove graphs of the proxy.
  std::vector<engine::Ref<CardBehaviourTree>> graphs;
  if (type)
    for (const engine::Ref<CardBehaviourTree>& owner : proxy->Graphs)
      if (owner && &owner->type() == type) graphs.push_back(owner);
  for (const engine::Ref<CardBehaviourTree>& owner : graphs) {
    // The handles were taken before the first run, so an earlier graph may have destroyed this
    // owner in the meantime.
    if (!owner) continue;
    engine::Routine run = owner->PlayBehaviourTree();
    co_await run;
    // If the proxy went away during the wait, the run ends here: the remaining owners do not play
    // and the completion step is not reached.
    if (!proxy) co_return;
  }
  // Reached with an empty list as well, so a trigger that no owner listens to still serves the
  // OnGraphComplete callbacks.
  proxy->RunGraphComplete(graphs);
}

const engine::TypeInfo* ClientProxy::GraphTypeOf(std::string_view trigger) {
  return TriggerTypes::GetGraphType(trigger);
}

// Returns null for an unknown trigger name and for a type that has no add function, in both cases
// before the object is touched.
CardBehaviourTree* ClientProxy::AddGraphOwner(engine::GameObject& object, std::string_view trigger) {
  const engine::TypeInfo* type = GraphTypeOf(trigger);
  if (!type || !type->add) return nullptr;
  engine::Ref<engine::Component> added = object.AddComponent(*type);
  return dynamic_cast<CardBehaviourTree*>(added.get());
}

engine::Ref<ClientStateBehaviour> ClientProxy::PlayableClientState() const {
  std::shared_ptr<IPlayable> playable = ClientPlayable();
  return playable ? playable->ClientState() : engine::Ref<ClientStateBehaviour>();
}

// Gives -1 both when no battle object is bound and when the bound one has no player.
int32_t ClientProxy::PlayableOwnerLivingID() const {
  std::shared_ptr<IPlayable> playable = ClientPlayable();
  return playable && playable->Player() ? playable->Player()->LivingID() : -1;
}

int32_t ClientProxy::PlayableLivingID() const {
  std::shared_ptr<IPlayable> playable = ClientPlayable();
  return playable ? playable->LivingID() : -1;
}

// ---- AgentProxy ----

engine::Ref<ClientStateBehaviour> AgentProxy::ClientState() const {
  // The choice is made on each call, so the values given to Bind count until a playable is set,
  // and again once the weakly held playable has expired.
  return ClientPlayable() ? PlayableClientState() : _state;
}

int32_t AgentProxy::PlayerLivingID() const {
  return ClientPlayable() ? PlayableOwnerLivingID() : _playerLivingID;
}

int32_t AgentProxy::LivingID() const { return ClientPlayable() ? PlayableLivingID() : _livingID; }

std::optional<GameConstants::CardSet> AgentProxy::AdditionalSet() const {
  if (UseOverrideIcon) return OverrideSet;
  return std::nullopt;
}

std::optional<GameConstants::Rarity> AgentProxy::AdditionalRarity() const {
  if (UseOverrideIcon) return OverrideRarity;
  return std::nullopt;
}

// Missing renderers are skipped and a material shared by several renderers appears once for each
// use, so positions in the result do not match renderer indices.
std::vector<engine::Ref<engine::Material>> AgentProxy::GetMaterialsHelper(
    const std::vector<engine::Ref<engine::MeshRenderer>>& renderers) {
  std::vector<engine::Ref<engine::Material>> out;
  for (const engine::Ref<engine::MeshRenderer>& r : renderers) {
    if (!r) continue;
    const std::vector<engine::Ref<engine::Material>>& m = r->sharedMaterials();
    out.insert(out.end(), m.begin(), m.end());
  }
  return out;
}

// Wraps this in a Ref so that the routine can detect the proxy's destruction. The {0} in the text
// stands for the living id that RunTrigger passes along.
engine::Routine AgentProxy::RunBehaviourTree(const engine::TypeInfo* type) {
  return RunTrigger(engine::Ref<ClientProxy>(this), type, "Null Trigger Received for card {0}");
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ClientProxy, engine::Behaviour);
ENGINE_TYPE(Corvane::AgentProxy, Corvane::ClientProxy);

// Only AgentProxy is instantiated, as ClientProxy has pure virtual methods and serves as a base.
// This pairs with the extern declaration in the header.
ENGINE_TYPE_INSTANTIATE(Corvane::AgentProxy);

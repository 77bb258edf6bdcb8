// Client handlers of the messages that keep the client's graph copies in
// step with the server's runs: task messages filed under a synchronised
// action's run, condition results stored in synchronised conditions. Both
// only file; the graph runs replay and consume. A message whose address
// (object, graph host, graph, node, task) names nothing is logged and
// dropped, and the pump goes on.
#include <algorithm>
#include <string>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/GraphHandlerLog.h"
#include "battle/protocol/messages/AddUnboundGraph.h"
#include "battle/protocol/messages/PlayClientGraph.h"
#include "battle/protocol/messages/PlayWayriderAuraGraph.h"
#include "battle/protocol/messages/RemoveGraphFromObject.h"
#include "battle/protocol/messages/SendNodeMessage.h"
#include "battle/protocol/messages/SendTaskMessage.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/Node.h"

namespace Corvane {
namespace {

using platform::graph::ActionList;
using platform::graph::ActionNode;
using platform::graph::BinarySelector;
using platform::graph::ConditionList;
using platform::graph::ConditionNode;
using platform::graph::ConditionTask;
using platform::graph::Task;

using GraphHandlerLog::Quote;
using GraphHandlerLog::Skip;

SyncedActionTaskBase* SyncedAction(Task* task, const std::string& taskId) {
  auto* synced = dynamic_cast<SyncedActionTaskBase*>(task);
  return synced && task->agentType() == typeid(ClientProxy) && synced->SyncedTaskId() == taskId ? synced
                                                                                                : nullptr;
}

SyncedConditionResults* SyncedCondition(ConditionTask* task) {
  if (!task || task->agentType() != typeid(ClientProxy)) return nullptr;
  return dynamic_cast<SyncedConditionResults*>(task);
}

// `what` followed by `why`. Compiler fault (g++ 12, -O2): a temporary made
// as std::string(what) + " literal" is taken to be written past its
// small-string buffer (-Warray-bounds, a false positive in the inlined
// append). Safe form: reserve the whole length, then append both parts.
std::string Joined(std::string_view what, std::string_view why) {
  std::string text;
  text.reserve(what.size() + why.size());
  text.append(what).append(why);
  return text;
}

// The graph owner a graph message addresses; a miss is logged, naming what
// was missing.
CardBehaviourTree* FindGraph(const ClientStateBehaviour& state, int32_t ownerId, const std::string& graphId,
                             std::string_view what) {
  if (!state.NetState().FindNetObject(ownerId)) {
    Skip(Joined(what, " for an unknown object"), graphId, ownerId);
    return nullptr;
  }
  engine::Ref<ClientProxy> proxy = ActionUtilities::ProxyOfNetObject(ownerId, state);
  CardBehaviourTree* owner = proxy ? proxy->GraphWithId(graphId) : nullptr;
  if (!owner) Skip(Joined(what, " for an unknown graph"), graphId, ownerId);
  return owner;
}

// The status-icon effect of the trigger a pawn's graphs run for; the
// keyword trigger effects play only on multi-keyword icons.
void PlayStatusIconEffect(ClientStateBehaviour& state, ClientPawn& pawn, const std::string& trigger) {
  using KeyWords = SharedConstants::KeyWords;
  BattlePresentation& show = state.Presentation();
  if (trigger == "OnSpellCastBehaviour") {
    show.Board().RunStatusIconActivateVFX(pawn, KeyWords::Spellcast);
    return;
  }
  if (!show.Board().UsesMultiKeywordIcons()) return;
  if (trigger == "FinaleBehaviour") {
    show.Board().RunStatusIconTriggerVFX(pawn, KeyWords::Finale);
  } else if (trigger == "RelentlessBehaviour") {
    show.Board().RunStatusIconTriggerVFX(pawn, KeyWords::Undead);
  } else if (trigger == "OnAttackersConfirmedBehaviour") {
    const auto& net = state.NetState();
    const int32_t turn = net.CurrTurnPlayerIndex;
    const NetPlayer* current =
        turn >= 0 && static_cast<std::size_t>(turn) < net.Players.size() ? net.Players[turn].get() : nullptr;
    if (current && pawn.Player() == current) show.Board().RunStatusIconTriggerVFX(pawn, KeyWords::Attack);
  }
}

}  // namespace

engine::Routine SendTaskMessage::ProcessMessageClient(ClientStateBehaviour& state) {
  CardBehaviourTree* owner = FindGraph(state, OwnerLivingId, GraphId, "Task message");
  if (!owner) co_return;
  std::shared_ptr<NetMessage> message;
  try {
    message = NetMessage::DeSerialize(Message);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(GraphHandlerLog::kTag, std::string("Task message unreadable: ") + e.what());
    co_return;
  }
  if (!message || !dynamic_cast<IClientMessage*>(message.get())) {
    Skip("Task message without a client message", GraphId, OwnerLivingId);
    co_return;
  }
  SyncedActionTaskBase* target = nullptr;
  for (const auto& node : owner->graph()->allNodes()) {
    auto* action = dynamic_cast<ActionNode*>(node.get());
    if (!action || !action->action()) continue;
    if (auto* list = dynamic_cast<ActionList*>(action->action())) {
      // The first action of the list with the id is the one; another kind
      // of task under that id sends the search on to the next node.
      for (const auto& member : list->actions) {
        auto* synced = dynamic_cast<ISyncedTask*>(member.get());
        if (!synced || synced->SyncedTaskId() != TaskId) continue;
        target = SyncedAction(member.get(), TaskId);
        break;
      }
    } else {
      target = SyncedAction(action->action(), TaskId);
    }
    if (target) break;
  }
  if (!target) {
    Skip("Task message for an unknown task " + Quote(TaskId), GraphId, OwnerLivingId);
    co_return;
  }
  if (!target->AddLinkedMessage(std::move(message), RunCount)) {
    Skip("Task message for run " + std::to_string(RunCount) + ", older than the held runs,", GraphId,
         OwnerLivingId);
  }
}

engine::Routine SendNodeMessage::ProcessMessageClient(ClientStateBehaviour& state) {
  CardBehaviourTree* owner = FindGraph(state, OwnerLivingId, GraphId, "Node results");
  if (!owner) co_return;
  platform::graph::Node* node =
      NodeIndex < 0 ? nullptr : owner->graph()->node(static_cast<std::size_t>(NodeIndex));
  if (!node) {
    Skip("Node results for an unknown node " + std::to_string(NodeIndex), GraphId, OwnerLivingId);
    co_return;
  }
  // Graphs that pick targets decide on the client.
  if (owner->type().name == SharedConstants::UpdateTargetableObjects) co_return;
  ConditionTask* task = nullptr;
  if (auto* c = dynamic_cast<ConditionNode*>(node))
    task = c->condition();
  else if (auto* s = dynamic_cast<BinarySelector*>(node))
    task = s->condition();
  else
    co_return;
  if (auto* list = dynamic_cast<ConditionList*>(task)) {
    for (const auto& member : list->conditions)
      if (SyncedConditionResults* store = SyncedCondition(member.get())) store->ReceiveResults(Results);
    co_return;
  }
  if (SyncedConditionResults* store = SyncedCondition(task)) store->ReceiveResults(Results);
}

engine::Routine PlayClientGraph::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<NetObject> object = state.NetState().FindNetObject(LivingID);
  if (!object) {
    Skip("Graph run of " + Quote(GraphTrigger) + " for an unknown object", "", LivingID);
    co_return;
  }
  ActionUtilities::ReplaceKeepingStatBuffs(*object, BBVariables);
  if (auto* player = dynamic_cast<ClientPlayer*>(object.get())) {
    if (engine::Ref<platform::graph::Blackboard> bb = player->Blackboard())
      ActionUtilities::SetBlackboardVal(*bb, BBVariables);
    // The blocking run goes beside the following messages.
    if (GraphTrigger == "OnBlockingCompleteBehaviour") {
      state.StartTrackedCoroutine(player->RunBehaviourTree(GraphTrigger));
      co_return;
    }
    engine::Routine run = player->RunBehaviourTree(GraphTrigger);
    co_await run;
    co_return;
  }
  // A pawn or a card runs through its graph proxy; a card without one (no
  // detail view) and the kinds without proxies run nothing.
  engine::Ref<ClientProxy> proxy;
  auto* pawn = dynamic_cast<ClientPawn*>(object.get());
  if (pawn)
    proxy = pawn->ProxyObject;
  else if (auto* card = dynamic_cast<ClientCard*>(object.get()))
    proxy = card->ProxyObject;
  if (!proxy) co_return;
  if (platform::graph::Blackboard* bb = proxy->Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  if (pawn) {
    // The status icons are checked first, except for the triggers that run
    // while the pawn dies.
    const auto& dying = GameConstants::TriggerNamesOnPawnDying;
    if (std::find(dying.begin(), dying.end(), GraphTrigger) == dying.end()) {
      engine::Routine check = state.Presentation().Board().CheckPawnStatus(*pawn);
      co_await check;
      if (!proxy) co_return;
    }
    PlayStatusIconEffect(state, *pawn, GraphTrigger);
  }
  engine::Routine run = ClientProxy::RunTrigger(proxy, ClientProxy::GraphTypeOf(GraphTrigger),
                                                "Null Trigger Received for card {0}");
  co_await run;
}

engine::Routine PlayWayriderAuraGraph::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player;
  if (!state.NetState().TryFindNetObject<ClientPlayer>(LivingID, player)) {
    Skip("Hero power run for an unknown player", "", LivingID);
    co_return;
  }
  // The sent map as it is: a hero power keeps no stat buffs of its own.
  player->BBVariables = BBVariables;
  if (engine::Ref<platform::graph::Blackboard> bb = player->Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  const bool local = state.LocalPlayer() && state.LocalPlayer()->LivingID() == LivingID;
  state.Presentation().Heroes().TriggerReaction(local ? "WayriderPower" : "OpponentPower");
  engine::Routine run = player->RunBehaviourTree("PlayWayriderAura");
  co_await run;
}

engine::Routine AddUnboundGraph::ProcessMessageClient(ClientStateBehaviour& state) {
  if (state.MainPhase() == SharedConstants::MainStatePhase::GameOver) co_return;
  engine::Ref<ClientProxy> proxy;
  if (state.NetState().FindNetObject(TargetLivingID))
    proxy = ActionUtilities::ProxyOfNetObject(TargetLivingID, state);
  engine::Ref<UnboundGraphTool> store = state.UnboundGraphs();
  std::shared_ptr<const platform::graph::Graph> graph =
      store ? store->UnboundGraph().Find(UnboundGraphName) : nullptr;
  if (!proxy || !graph) {
    Skip("Unbound graph " + Quote(UnboundGraphName) +
             " for an object without a graph host or a graph missing from "
             "the store",
         GraphId, TargetLivingID);
    co_return;
  }
  CardBehaviourTree* owner = ClientProxy::AddGraphOwner(proxy->gameObject(), GraphTrigger);
  if (!owner) {
    Skip("Unbound graph under the unknown trigger " + Quote(GraphTrigger), GraphId, TargetLivingID);
    co_return;
  }
  owner->InstantiateGraph(*graph, GraphId);
  proxy->Graphs.emplace_back(owner);
}

void RemoveGraphFromObject::RemoveSelectedGraphs(ClientProxy& proxyAgent) {
  std::vector<engine::Ref<CardBehaviourTree>> kept;
  for (const engine::Ref<CardBehaviourTree>& owner : proxyAgent.Graphs) {
    if (owner && owner->graph() && !owner->markedForDeletion) {
      kept.push_back(owner);
      continue;
    }
    if (owner) engine::Object::Destroy(engine::Ref<engine::Object>(owner.get()));
  }
  proxyAgent.Graphs = std::move(kept);
}

engine::Routine RemoveGraphFromObject::ProcessMessageClient(ClientStateBehaviour& state) {
  engine::Ref<ClientProxy> proxy;
  if (state.NetState().FindNetObject(LivingId)) {
    proxy = ActionUtilities::ProxyOfNetObject(LivingId, state);
    Tolvar::Log::Assert(static_cast<bool>(proxy), "Can't retrieve the agent/Client Proxy of the object {0}",
                        LivingId);
  } else {
    Skip("Graph removal for an unknown object", "", LivingId);
  }
  if (!proxy || proxy->Graphs.empty()) co_return;
  for (const engine::Ref<CardBehaviourTree>& owner : proxy->Graphs) {
    if (!owner || !owner->graph()) continue;
    for (const std::string& id : GraphIdsToRemove)
      if (owner->graph()->graphId == id) owner->markedForDeletion = true;
  }
  if (PerformImmediately) {
    RemoveSelectedGraphs(*proxy);
    co_return;
  }
  // Once, at the next finished-processing report; the handler removes
  // itself, and does nothing when the proxy is gone by then.
  engine::Event<>& finished = state.Link().FinishedProcessingEvent;
  auto token = std::make_shared<engine::EventToken>();
  *token = finished.Add([proxy, token, &finished]() {
    if (proxy) RemoveSelectedGraphs(*proxy);
    finished.Remove(*token);
  });
}

}  // namespace Corvane

// Client handlers of the messages that give a battle object further graphs:
// a template's graphs from the content bundles, one graph of a template, or
// a copy of another object's graph. Each new graph owner goes on the scene
// object of the target's blackboard and takes the server's graph id, and
// is appended to the target's graph host (CopyGraphToObject inserts it where
// the server says), so the host's graph order follows the server's.
//
// Templates load from the pawn bundle, else the card bundle, frame by frame;
// the target may be gone when the load ends, and nothing is then changed. A
// message whose object, template or graph is missing is logged and skipped.
#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/IGraphTemplateSource.h"
#include "battle/link/handlers/GraphHandlerLog.h"
#include "battle/protocol/messages/AddGraphToObject.h"
#include "battle/protocol/messages/CopyGraphFromBundle.h"
#include "battle/protocol/messages/CopyGraphToObject.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"

namespace Corvane {
namespace {

using GraphHandlerLog::Quote;
using GraphHandlerLog::Skip;
using TemplateRequest = std::shared_ptr<AssetRequest<engine::GameObject>>;
using Bundle = IGraphTemplateSource::Bundle;

// A started load of a template; none when the application has no loader or
// the bundle is not open (logged).
TemplateRequest StartLoad(Bundle bundle, const std::string& guid) {
  const std::shared_ptr<IGraphTemplateSource> loader = DynamicRef<>::FindShared<IGraphTemplateSource>();
  if (!loader) {
    Tolvar::Log::Warn(GraphHandlerLog::kTag, "No asset loader to load the graph template " + Quote(guid));
    return nullptr;
  }
  try {
    return loader->LoadTemplateAsync(bundle, guid);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(GraphHandlerLog::kTag, std::string(e.what()) + ": no graph template " + Quote(guid));
    return nullptr;
  }
}

// Waits frame by frame until the request is done; no frame when it is.
engine::Routine WaitFor(TemplateRequest request) {
  while (request && request->keepWaiting()) co_await engine::NextFrame{};
}

engine::Ref<engine::GameObject> ResultOf(const TemplateRequest& request) {
  return request ? request->Result() : engine::Ref<engine::GameObject>();
}

// The target's blackboard and graph host, when the object is known (an
// unknown one is logged).
struct GraphTarget {
  engine::Ref<platform::graph::Blackboard> blackboard;
  engine::Ref<ClientProxy> proxy;
  bool known = false;
};

GraphTarget TargetOf(const ClientStateBehaviour& state, int32_t livingId, std::string_view what) {
  GraphTarget t;
  if (!state.NetState().FindNetObject(livingId)) {
    Skip(std::string(what) + " for an unknown object", "", livingId);
    return t;
  }
  t.known = true;
  t.blackboard =
      engine::Ref<platform::graph::Blackboard>(ActionUtilities::GetBlackboardForLivingId(livingId, state));
  t.proxy = ActionUtilities::ProxyOfNetObject(livingId, state);
  return t;
}

// Puts a copy of the graph on the new owner under the id, on the target's
// blackboard.
void Install(CardBehaviourTree& owner, const platform::graph::Graph& graph, std::string graphId,
             platform::graph::Blackboard& blackboard) {
  owner.InstantiateGraph(graph, std::move(graphId));
  owner.SetBlackboard(&blackboard);
}

}  // namespace

engine::Routine AddGraphToObject::ProcessMessageClient(ClientStateBehaviour& state) {
  const GraphTarget target = TargetOf(state, TargetLivingID, "Graphs of template " + Quote(GUIDToCopyFrom));
  if (!target.known) co_return;
  TemplateRequest request = StartLoad(Bundle::Pawns, GUIDToCopyFrom);
  engine::Routine loading = WaitFor(request);
  co_await loading;
  engine::Ref<engine::GameObject> source = ResultOf(request);
  if (!source) {
    request = StartLoad(Bundle::Cards, GUIDToCopyFrom);
    engine::Routine again = WaitFor(request);
    co_await again;
    source = ResultOf(request);
  }
  engine::Ref<ClientProxy> host =
      source ? source->GetComponentInChildren<ClientProxy>() : engine::Ref<ClientProxy>();
  Tolvar::Log::Assert(static_cast<bool>(target.blackboard), "Couldn't receive Blackboard to copy to");
  if (!host) {
    Skip("Graphs of template " + Quote(GUIDToCopyFrom) + " (no such template with a graph host)", "",
         TargetLivingID);
    co_return;
  }
  if (!target.blackboard) co_return;
  // The first count graphs of the template, count being its host object's
  // owners.
  const std::size_t count = host->gameObject().GetComponents<CardBehaviourTree>().size();
  std::vector<const platform::graph::Graph*> copies;
  for (const engine::Ref<CardBehaviourTree>& owner : host->TemplateGraphs()) {
    if (copies.size() == count) break;
    if (owner) owner->EnsureGraph();
    copies.push_back(owner ? owner->graph() : nullptr);
  }
  for (std::size_t i = 0; i < graphTriggers.size(); ++i) {
    CardBehaviourTree* owner = ClientProxy::AddGraphOwner(target.blackboard->gameObject(), graphTriggers[i]);
    if (!owner) {
      Skip("Graph under the unknown trigger " + Quote(graphTriggers[i]),
           i < graphIDs.size() ? graphIDs[i] : "", TargetLivingID);
      continue;
    }
    if (i >= copies.size() || !copies[i] || i >= graphIDs.size() || !target.proxy) continue;
    Install(*owner, *copies[i], graphIDs[i], *target.blackboard);
    target.proxy->Graphs.emplace_back(owner);
  }
}

engine::Routine CopyGraphFromBundle::ProcessMessageClient(ClientStateBehaviour& state) {
  Tolvar::Log::AssertNotNull(GUIDToCopyFrom, "Cannot copy from an unspecified source on {0}", TargetLivingId);
  if (!GUIDToCopyFrom) co_return;
  const GraphTarget target =
      TargetOf(state, TargetLivingId, "Graph copy from template " + Quote(*GUIDToCopyFrom));
  if (!target.proxy) {
    if (target.known) Skip("Graph copy for an object without a graph host", GraphId, TargetLivingId);
    co_return;
  }
  Tolvar::Log::Assert(static_cast<bool>(target.blackboard), "Couldn't receive Blackboard to copy to");
  TemplateRequest pawns = StartLoad(Bundle::Pawns, *GUIDToCopyFrom);
  TemplateRequest cards = StartLoad(Bundle::Cards, *GUIDToCopyFrom);
  engine::Routine loading = WaitFor(pawns);
  co_await loading;
  engine::Ref<engine::GameObject> source = ResultOf(pawns);
  if (!source) {
    engine::Routine other = WaitFor(cards);
    co_await other;
    source = ResultOf(cards);
  }
  if (!source) {
    Skip("Graph copy from the unknown template " + Quote(*GUIDToCopyFrom), GraphId, TargetLivingId);
    co_return;
  }
  engine::Ref<ClientProxy> host = source->GetComponentInChildren<ClientProxy>();
  Tolvar::Log::Assert(static_cast<bool>(host), "The source doesn't have a proxy agent");
  if (!host) co_return;
  std::vector<CardBehaviourTree*> matching;
  for (const engine::Ref<CardBehaviourTree>& owner : host->TemplateGraphs())
    if (owner && owner->type().name == SourceTrigger) matching.push_back(owner.get());
  if (SourceGraphIndex < 0 || static_cast<std::size_t>(SourceGraphIndex) >= matching.size()) {
    Skip("Graph copy of " + Quote(SourceTrigger) + " graph " + std::to_string(SourceGraphIndex) +
             " of a template with " + std::to_string(matching.size()),
         GraphId, TargetLivingId);
    co_return;
  }
  CardBehaviourTree* from = matching[static_cast<std::size_t>(SourceGraphIndex)];
  from->EnsureGraph();
  if (!target.blackboard || !target.proxy) co_return;
  CardBehaviourTree* owner = ClientProxy::AddGraphOwner(target.blackboard->gameObject(), TargetTrigger);
  if (!owner) {
    Skip("Graph copy under the unknown trigger " + Quote(TargetTrigger), GraphId, TargetLivingId);
    co_return;
  }
  if (!from->graph()) co_return;
  Install(*owner, *from->graph(), GraphId, *target.blackboard);
  target.proxy->Graphs.emplace_back(owner);
}

engine::Routine CopyGraphToObject::ProcessMessageClient(ClientStateBehaviour& state) {
  const GraphTarget source = TargetOf(state, SourceLivingID, "Graph copy from an object");
  const GraphTarget target = TargetOf(state, TargetLivingID, "Graph copy to an object");
  if (!source.known || !target.known) co_return;
  Tolvar::Log::Assert(source.blackboard || target.blackboard, "Couldn't receive Blackboard to copy to/from");
  if (!source.proxy || !target.blackboard) {
    Skip("Graph copy between objects without a graph host or a blackboard", sourceId, SourceLivingID);
    co_return;
  }
  CardBehaviourTree* from = source.proxy->GraphWithId(sourceId);
  CardBehaviourTree* owner = ClientProxy::AddGraphOwner(target.blackboard->gameObject(), targetTrigger);
  if (!owner) {
    Skip("Graph copy under the unknown trigger " + Quote(targetTrigger), targetId, TargetLivingID);
    co_return;
  }
  if (!from || !target.proxy) {
    // The owner stays on the target's object without a graph, outside the
    // host's list.
    Skip("Graph copy of an unknown graph", sourceId, SourceLivingID);
    co_return;
  }
  Install(*owner, *from->graph(), targetId, *target.blackboard);
  owner->Initialize();
  std::vector<engine::Ref<CardBehaviourTree>>& graphs = target.proxy->Graphs;
  // A negative position names no place in the list: the copy goes to its
  // end, as one past the end does.
  if (targetIndex < 0) {
    Tolvar::Log::Warn(GraphHandlerLog::kTag,
                      "Graph copy " + Quote(targetId) + " of object " + std::to_string(TargetLivingID) +
                          " to the negative position " + std::to_string(targetIndex) + ": appended");
  }
  const std::size_t at =
      targetIndex < 0 ? graphs.size() : std::min(graphs.size(), static_cast<std::size_t>(targetIndex));
  graphs.insert(graphs.begin() + static_cast<std::ptrdiff_t>(at), engine::Ref<CardBehaviourTree>(owner));
}

}  // namespace Corvane

/*
 * Gives the graph tasks that show a battle their common path: from a task to the graph host it
 * runs on, from the host to the client state, and from there to players, scene nodes and particle
 * instances. A task passes the guards, which may end it, then copies a template, and either leaves
 * the copy to a routine that destroys it or holds it in an EffectWait polled frame by frame. Both
 * endings share one time bound, so a looping child can't keep an effect for ever. Lookups that
 * find nothing give null or empty results.
 */
#include "battle/graphs/tasks/PresentationTaskSupport.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientPlayer.h"
#include "common/BattleSceneVisibility.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/ValueType.h"

namespace Corvane::Presentation {

ClientProxy* Host(CatalogueTaskAccess& t) {
  engine::Component* agent = t.task().agentComponent();
  if (auto* proxy = dynamic_cast<ClientProxy*>(agent)) return proxy;
  // A task on any component works with the graph host of the same object.
  return agent ? agent->gameObject().GetComponent<ClientProxy>().get() : nullptr;
}

AgentProxy* CardHost(CatalogueTaskAccess& t) { return dynamic_cast<AgentProxy*>(Host(t)); }

ClientStateBehaviour* State(CatalogueTaskAccess& t) {
  ClientProxy* host = Host(t);
  return host ? host->ClientState().get() : nullptr;
}

bool SceneHidden() { return BattleSceneVisibility::FlagOff(); }

namespace {

// The host belongs to the local player.
bool HostIsLocal(const ClientProxy* host) {
  ClientStateBehaviour* state = host ? host->ClientState().get() : nullptr;
  // Until a local player is known no host counts as local, so owner-only effects stay off.
  if (!state || !state->LocalPlayer()) return false;
  return host->PlayerLivingID() == state->LocalPlayer()->LivingID();
}

}  // namespace

bool AgentIsLocal(CatalogueTaskAccess& t) { return HostIsLocal(Host(t)); }

bool PassGuards(CatalogueTaskAccess& t, std::string_view ownerField) {
  // The owner field is read only when one is named, and the host is looked up only when that field
  // is true. A task on the opponent's pawn with OnlyPlayForOwner set ends here with success, so
  // its graph goes on.
  if (SceneHidden() || (!ownerField.empty() && Param<bool>(t, ownerField) && !AgentIsLocal(t))) {
    t.End(true);
    return false;
  }
  return true;
}

std::shared_ptr<ClientPlayer> OwnerSide(CatalogueTaskAccess& t, bool opponent) {
  ClientProxy* host = Host(t);
  ClientStateBehaviour* state = State(t);
  if (!host || !state) return {};
  // The comparison is true for the host's own player, and != opponent turns it round: false picks
  // the own player, true the first other one.
  for (const std::shared_ptr<NetPlayer>& p : state->NetState().Players)
    if (p && (p->LivingID() == host->PlayerLivingID()) != opponent)
      return std::dynamic_pointer_cast<ClientPlayer>(p);
  return {};
}

bool SyncAccepted(ClientPlayer& player) {
  int32_t sync = 0;
  if (std::shared_ptr<BBVariables> vars = player.GetBBVariables()) {
    try {
      vars->TryGetValue("SyncIndex", sync);
    } catch (const std::exception&) {
      sync = 0;  // a value of another type counts as absent
    }
  }
  return player.TrySyncStep(sync);
}

void Tint(CatalogueTaskAccess& t, const engine::Ref<engine::ParticleSystem>& ps) {
  ClientProxy* host = Host(t);
  auto* card = dynamic_cast<AgentProxy*>(host);
  ClientStateBehaviour* state = host ? host->ClientState().get() : nullptr;
  if (ps && card && state && Param<bool>(t, "TintIfVfxContainsChangeColorUtil", true))
    state->Presentation().Board().TintEffect(ps, card->Color);
}

std::vector<int32_t> Ids(CatalogueTaskAccess& t, std::string_view field) {
  // The list is copied out, so later changes to the bound list don't reach the caller.
  auto list = Param<platform::graph::ListRef<int32_t>>(t, field);
  return list ? *list : std::vector<int32_t>{};
}

engine::Ref<engine::ParticleSystem> Template(CatalogueTaskAccess& t, std::string_view field) {
  return Param<engine::Ref<engine::ParticleSystem>>(t, field);
}

bool IsLooping(const engine::ParticleSystem& ps) { return ps.main().loop; }

engine::Transform* NodeOf(int32_t livingId, ClientStateBehaviour& state) {
  engine::Ref<ClientProxy> proxy = ActionUtilities::ProxyOfNetObject(livingId, state);
  return proxy ? &proxy->transform() : nullptr;
}

std::optional<engine::Vector3> PositionOf(int32_t livingId, ClientStateBehaviour& state) {
  engine::Transform* node = NodeOf(livingId, state);
  if (!node) return std::nullopt;
  return node->position();
}

engine::Transform* AgentNode(CatalogueTaskAccess& t) {
  ClientProxy* host = Host(t);
  return host ? &host->transform() : nullptr;
}

engine::Ref<engine::ParticleSystem> Spawn(const engine::ParticleSystem& tmpl, engine::Vector3 position,
                                          engine::Quaternion rotation, engine::Transform* parent) {
  engine::Ref<engine::ParticleSystem> ps = engine::Instantiate(tmpl, position, rotation, parent);
  if (ps) ps->Play(true);
  return ps;
}

namespace {

// Takes the reference by value because the coroutine outlives the call that started it; a
// reference parameter could dangle after the first suspension.
engine::Routine DestroyOnceDead(engine::Ref<engine::ParticleSystem> ps) {
  float waited = 0.0f;
  // The reference is tested again after each frame, since the instance may be destroyed elsewhere
  // while the routine is suspended.
  while (ps && ps->IsAlive(true)) {
    if (waited >= kMaxEffectWaitSeconds) {
      Tolvar::Log::Warn("Graphs", fmt::format("effect {} still alive after {} s: destroyed",
                                              ps->gameObject().name(), kMaxEffectWaitSeconds));
      break;
    }
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  }
  if (ps) engine::Destroy(engine::Ref<engine::Object>(&ps->gameObject()));
}

}  // namespace

void KillOnceDone(const engine::Ref<engine::ParticleSystem>& ps) {
  if (!ps) return;
  // The routine below runs on the instance itself, so an inactive instance is destroyed here
  // instead of being given one.
  if (!ps->gameObject().activeInHierarchy()) {
    engine::Destroy(engine::Ref<engine::Object>(&ps->gameObject()));
    return;
  }
  ps->StartCoroutine(DestroyOnceDead(ps));
}

void DestroyAll(std::vector<engine::Ref<engine::ParticleSystem>>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (*it) engine::Destroy(engine::Ref<engine::Object>(&(*it)->gameObject()));
  list.clear();
}

bool AnyAlive(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
  for (const auto& ps : list)
    if (ps && ps->IsAlive(true)) return true;
  return false;
}

engine::Quaternion ParticleRotation(CatalogueTaskAccess& t, const engine::ParticleSystem& tmpl, bool rotate) {
  engine::Quaternion rotation = tmpl.transform().rotation();
  if (!rotate) return rotation;
  // The host is looked up once: a task's agent is seldom the host itself.
  if (const ClientProxy* host = Host(t); !host || HostIsLocal(host)) return rotation;
  engine::Ref<engine::Camera> cam = engine::Camera::main();
  if (!cam) return rotation;
  const engine::Vector3 f = cam->transform().forward();
  engine::Vector3 e = rotation.eulerAngles();
  // Each axis gets its own share of the half turn: with a camera looking along (0, 0, 1), template
  // angles of (0, 30, 0) become (0, 30, 180).
  return engine::Quaternion::Euler(e.x + 180.0f * f.x, e.y + 180.0f * f.y, e.z + 180.0f * f.z);
}

bool EffectWait::Done(CatalogueTaskAccess& t) {
  // Meant to be called once per frame: each call that returns false adds that frame's time, so a
  // second call in the same frame would count it twice. At 0.1 s per frame the bound of 30 s is
  // reached after about 300 calls.
  if (AnyAlive(held) && waited < kMaxEffectWaitSeconds) {
    waited += engine::Time::deltaTime;
    return false;
  }
  // An effect still alive at this point means that the bound was reached, as the test above
  // returns in the other case.
  if (AnyAlive(held)) {
    const platform::graph::GraphOwner* owner = t.task().ownerSystem();
    Tolvar::Log::Warn(
        "Graphs",
        fmt::format("{} in graph {}: effects still alive after {} s, ended", t.task().className(),
                    owner && owner->graph() ? owner->graph()->graphId : "(none)", kMaxEffectWaitSeconds));
  }
  DestroyAll(held);
  // With the timer back at zero the same task object can hold a later run for the full bound.
  waited = 0.0f;
  return true;
}

}  // namespace Corvane::Presentation

// The effect tasks of card graphs: one-shot effects placed on the agent, a
// player, targets, the camera or a world point; looping effects kept on the
// graph's blackboard until a stop task or the pawn's death ends them; and the
// fixed sequences (shockwave, beams, death, armour, undead).
#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/BattleSounds.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/PresentationValues.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/SpellWardHelper.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/BBParameter.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

namespace P = Presentation;
using PS = engine::Ref<engine::ParticleSystem>;

// The effects a one-shot run holds while it waits for them.
struct OneShotState {
  // Emptied when a run starts, filled by Finish when the run waits, and polled by UpdateParticles
  // until the held effects are done.
  P::EffectWait wait;
};

// Power above which a pawn's impact is the powerful one.
constexpr int32_t kBigImpactPowerCutOff = 5;

namespace {

OneShotState& OneShot(CatalogueTaskAccess& t) { return t.StateAs<OneShotState>(); }

// Plays an instance made by a one-shot run: held while the run waits, else
// left to die on its own and the run ends.
void Finish(CatalogueTaskAccess& t, const PS& ps, bool endWhenNotWaiting = true) {
  // A spawn that gave nothing does not end the run here; with nothing held, the update step ends
  // it.
  if (!ps) return;
  P::Tint(t, ps);
  if (P::Param<bool>(t, "ShouldWaitForParticleSystemToEnd")) {
    OneShot(t).wait.held.push_back(ps);
    return;
  }
  P::KillOnceDone(ps);
  // A caller that spawns several effects passes false, so that the first one does not end the run
  // before the rest are made.
  if (endWhenNotWaiting) t.End(true);
}

// An agent without a node gives the origin, so callers need no check of their own.
engine::Vector3 AgentPosition(CatalogueTaskAccess& t) {
  engine::Transform* node = P::AgentNode(t);
  return node ? node->position() : engine::Vector3{};
}

// Whether the effect may play on a target: a pawn warded against the
// agent's non-creature card refuses it.
bool ParticlesCanBePlayed(CatalogueTaskAccess& t, int32_t id, ClientStateBehaviour& state) {
  // An id that finds nothing playable is refused before the ward rules are considered.
  if (!P::Find<IPlayable>(state.NetState(), id)) return false;
  auto pawn = P::Find<ClientPawn>(state.NetState(), id);
  ClientProxy* host = P::Host(t);
  auto card = host ? host->ClientPlayable() : nullptr;
  // The ward matters only when a card's own graph plays on a pawn. A target that is not a pawn, a
  // host without a card or that is no AgentProxy, and an agent that is itself a pawn all let the
  // effect play.
  if (!pawn || !card || !dynamic_cast<AgentProxy*>(host) ||
      P::Find<ClientPawn>(state.NetState(), host->LivingID()))
    return true;
  // Stays 0 when the card has no variables or no CardType among them, and 0 lets the effect play
  // whatever ward the target has.
  int32_t cardType = 0;
  if (auto vars = card->GetBBVariables()) vars->TryGetValue("CardType", cardType);
  if (cardType == 0) return true;
  return !SpellWardHelper::DoesTargetHaveSpellWard(*pawn, host->PlayerLivingID());
}

// The start step shared by the one-shot classes, which tells them apart by class name. Classes
// with rules of their own return early; the others only adjust the position, rotation or parent
// and fall through to the common spawn at the end.
bool PlayParticles(CatalogueTaskAccess& t) {
  // The state can still hold effects of an earlier run, and this run must not wait for those.
  OneShot(t).wait.Reset();
  if (!P::PassGuards(t, "OnlyPlayForOwner")) return false;
  const std::string_view cls = t.task().className();
  PS tmpl = P::Template(t, "ParticleSystem");
  ClientStateBehaviour* state = P::State(t);
  if (cls == "PlayPawnImpactVfx") {
    ClientProxy* host = P::Host(t);
    auto pawn = state && host ? P::Find<ClientPawn>(state->NetState(), host->LivingID()) : nullptr;
    // The cut-off itself still counts as ordinary: a pawn of power 5 keeps the normal effect and
    // one of power 6 gets the powerful one. The swap comes before the check below, so the powerful
    // template is also tested for being missing or looping.
    if (pawn && pawn->Power() > kBigImpactPowerCutOff) tmpl = P::Template(t, "PowerfulPawnImpactVfx");
  }
  // A looping effect does not finish by itself, so neither the wait nor the clean-up after it
  // would come to an end; such a template ends the run with nothing spawned.
  if (!tmpl || P::IsLooping(*tmpl)) {
    t.End(true);
    return false;
  }
  const bool rotate = P::Param<bool>(t, "RotateForOpponent", true);
  const bool attach = P::Param<bool>(t, "AnimateVFXWithTarget");
  if (cls == "PlayParticlesAtCombatantPosition") {
    auto targets = P::Param<platform::graph::ListRef<int32_t>>(t, "Target");
    if (!targets || !state) return false;  // the update step ends the run
    // Unplayable and warded targets are dropped before anything is spawned, so the loop below
    // meets only ids that may show the effect.
    std::erase_if(*targets, [&](int32_t id) { return !ParticlesCanBePlayed(t, id, *state); });
    bool made = false;
    for (int32_t id : *targets) {
      engine::Transform* node = P::NodeOf(id, *state);
      if (!node) continue;
      PS ps =
          P::Spawn(*tmpl, node->position(), P::ParticleRotation(t, *tmpl, rotate), attach ? node : nullptr);
      // Remembers that at least one spawn worked. If none did, the run is not ended here but in
      // the update step, which finds nothing held.
      made = made || ps;
      Finish(t, ps, false);
    }
    // Not waiting: every target has its effect in this frame and the run ends.
    if (made && !P::Param<bool>(t, "ShouldWaitForParticleSystemToEnd")) t.End(true);
    return false;
  }
  if (cls == "PlayParticlesAtNewPawnSlot") {
    if (state && P::Host(t)) {
      const bool opponent = P::Param<bool>(t, "PlayForOpponent");
      const int32_t side = opponent && state->RemotePlayer() ? state->RemotePlayer()->LivingID()
                                                             : P::Host(t)->PlayerLivingID();
      const engine::Vector3 at = state->Presentation().Board().PawnRowPosition(side);
      // Spawned without Finish, so this effect is neither tinted nor held, and the waiting option
      // does not keep the run open for it.
      P::KillOnceDone(P::Spawn(*tmpl, at, tmpl->transform().rotation()));
    }
    return false;  // ends in the update step
  }
  // The defaults for the classes below: at the agent, turned as the template and the options say,
  // with no parent. A branch changes only what differs.
  engine::Vector3 at = AgentPosition(t);
  engine::Quaternion rot = P::ParticleRotation(t, *tmpl, rotate);
  engine::Transform* parent = nullptr;
  if (cls == "PlayParticlesAtPlayer") {
    ClientProxy* host = P::Host(t);
    if (!host || !host->ClientPlayable()) {
      Tolvar::Log::Assert(false, fmt::format("{} is not a card or a pawn",
                                             host ? host->gameObject().name() : std::string("(none)")));
      t.End(true);
      return false;
    }
    int32_t player = host->PlayerLivingID();
    // The opponent is whichever player does not own the agent. With local player 1 and remote
    // player 2, an agent owned by 2 plays at 1 and an agent owned by 1 plays at 2.
    if (P::Param<bool>(t, "PlayAtOpponent") && state) {
      if (state->LocalPlayer() && state->LocalPlayer()->LivingID() != player)
        player = state->LocalPlayer()->LivingID();
      else if (state->RemotePlayer())
        player = state->RemotePlayer()->LivingID();
    }
    std::optional<engine::Vector3> p = state ? P::PositionOf(player, *state) : std::nullopt;
    if (!p) {
      t.End(true);
      return false;
    }
    at = *p;
  } else if (cls == "PlayParticlesAtBattleSceneComponents") {
    // The point of the player the graph's "Player" variable names.
    platform::graph::Blackboard* bb = t.task().blackboard();
    // The pointer is null when the graph has no such variable; then there is no point to play at,
    // and the run ends without an effect.
    const int32_t* player = bb ? bb->GetValue<int32_t>("Player") : nullptr;
    std::optional<engine::Vector3> p =
        state && player
            ? state->Presentation().Board().BattleScenePosition(
                  P::Param<SharedConstants::BattleSceneComponents>(t, "BattleSceneComponent"), *player)
            : std::nullopt;
    if (!p) {
      t.End(true);
      return false;
    }
    at = *p;
  } else if (cls == "PlayParticlesInCamCenter") {
    engine::Ref<engine::Camera> cam = engine::Camera::main();
    if (!cam) {
      t.End(true);
      return false;
    }
    const engine::Vector3 f = cam->transform().forward();
    // The template's own rotation applies first, then the turn that carries the down axis onto the
    // camera's view direction, so the effect is aligned to the view however the camera is tilted.
    rot = engine::Quaternion::FromToRotation(engine::Vector3::down(), f) * tmpl->transform().rotation();
    if (rotate) {
      const engine::Vector3 e = rot.eulerAngles();
      // The half turn is shared out over the angles by the parts of the view direction: a camera
      // looking along (0, 0, 1) adds 180 degrees to z and nothing to x or y.
      rot = engine::Quaternion::Euler(e.x + 180.0f * f.x, e.y + 180.0f * f.y, e.z + 180.0f * f.z);
    }
    // The distance is measured along the view direction, and its field allows negative values,
    // which place the effect behind the camera.
    at = cam->transform().position() + f * P::Param<float>(t, "DistanceFromCam");
    // As a child of the camera the effect keeps its place on the screen when the camera moves.
    parent = &cam->transform();
    Finish(t, P::Spawn(*tmpl, at, rot, parent));
    return false;
  } else if (cls == "PlayParticlesInWorldSpace") {
    // The two positions are separate settings, chosen by the agent's side; neither is computed by
    // mirroring the other.
    at = P::AgentIsLocal(t) ? P::Param<engine::Vector3>(t, "WorldSpaceSpawningPosition")
                            : P::Param<engine::Vector3>(t, "WorldSpaceSpawningPositionForOpponent");
    Finish(t, P::Spawn(*tmpl, at, rot));
    return false;
  } else if (cls == "PawnDeathVFX") {
    if (platform::graph::Blackboard* bb = P::Host(t) ? P::Host(t)->Blackboard() : nullptr)
      KillLoopingParticles(*bb);
    PS ps = P::Spawn(*tmpl, at, rot, attach ? P::AgentNode(t) : nullptr);
    Tolvar::Log::Assert(ps != nullptr, "Particle system for PawnDeathVFX is null, something went wrong");
    P::KillOnceDone(ps);
    // The host may be something other than a pawn, and only a pawn's status icons are switched
    // off.
    if (state && P::Host(t) && P::Find<ClientPawn>(state->NetState(), P::Host(t)->LivingID()))
      state->Presentation().Board().DisablePawnStatusIcons(P::Host(t)->LivingID());
    // The run ends at once whatever the waiting option says; the death effect finishes on its own.
    t.End(true);
    return false;
  } else if (cls == "UndeadVFX") {
    ClientProxy* host = P::Host(t);
    auto obj = host ? host->ClientPlayable() : nullptr;
    auto vars = obj ? obj->GetBBVariables() : nullptr;
    // Stays null when the object has no keywords, so the test below checks the reference before
    // searching it. Without the Undead keyword the run still ends normally, only with no effect.
    platform::graph::ListRef<SharedConstants::KeyWords> keywords;
    if (vars && vars->TryGetValue("KeyWords", keywords) && keywords &&
        std::find(keywords->begin(), keywords->end(), SharedConstants::KeyWords::Undead) != keywords->end())
      P::KillOnceDone(P::Spawn(*tmpl, at, rot));
    t.End(true);
    return false;
  } else if (attach) {
    // Reached only by classes with no branch above, so of the classes that share the spawn below,
    // those playing at a player or a scene component take no parent from this option.
    parent = P::AgentNode(t);
  }
  Finish(t, P::Spawn(*tmpl, at, rot, parent));
  return false;
}

// Runs after the start step and is also what ends a run whose start step returned without ending
// it: with nothing held, the wait is done at once.
bool UpdateParticles(CatalogueTaskAccess& t) {
  if (!OneShot(t).wait.Done(t)) return false;
  t.End(true);
  return false;
}

bool PlayFizzle(CatalogueTaskAccess& t) {
  ClientProxy* host = P::Host(t);
  ClientStateBehaviour* state = P::State(t);
  const int32_t id = host ? host->LivingID() : 0;
  // Stays empty both for an unsupported object and when there is no battle state. The error branch
  // therefore catches the missing state too, and the other branch can use it without a check.
  std::string kind;
  if (state) {
    auto& net = state->NetState();
    if (P::Find<ClientCard>(net, id))
      kind = "card";
    else if (P::Find<ClientPawn>(net, id))
      kind = "pawn";
    else if (P::Find<ClientArtifact>(net, id))
      kind = "artifact";
    else if (P::Find<ClientLand>(net, id))
      kind = "land";
  }
  if (kind.empty())
    Tolvar::Log::Error("Graphs", "Unsupported type for fizzle effects");
  else
    state->Presentation().Board().PlayFizzle(kind, id);
  t.End(true);
  return false;
}

// --- Looping effects ---

platform::graph::BBParameter<LoopableVFXList> LoopableParam(CatalogueTaskAccess& t) {
  // Comes back unbound when the field names no variable, and PlayLooping uses that to choose where
  // the new effect is kept.
  platform::graph::BBParameter<LoopableVFXList> p;
  const std::string name = t.fields().VariableName("LoopableVFX");
  if (!name.empty()) {
    p.BindTo(name);
    p.SetBlackboard(t.task().blackboard());
  }
  return p;
}

// Starts one looping effect per target and ends the run in the same step. The effects live on
// through the list they are added to, which is how StopLooping or KillLoopingParticles finds them
// later.
bool PlayLooping(CatalogueTaskAccess& t) {
  if (!P::PassGuards(t, "OnlyPlayForOwner")) return false;
  ClientStateBehaviour* state = P::State(t);
  PS tmpl = P::Template(t, "ParticleSystem");
  std::vector<int32_t> ids = P::Ids(t, "Target");
  // With no targets named, the effect plays on the agent itself.
  if (ids.empty() && P::Host(t)) ids.push_back(P::Host(t)->LivingID());
  auto loopable = LoopableParam(t);
  const bool attach = P::Param<bool>(t, "AnimateVFXWithTarget");
  for (int32_t id : ids) {
    engine::Transform* node = state ? P::NodeOf(id, *state) : nullptr;
    if (!node || !tmpl) continue;
    PS ps = engine::Instantiate(*tmpl, node->position(), engine::Quaternion::identity());
    if (!ps) continue;
    if (attach) {
      // The parent is set first and the local position cleared after it, because local values
      // count from the new parent; this puts the effect exactly on the node.
      ps->transform().SetParent(node, true);
      ps->transform().SetLocalPosition({});
    }
    // Rotation and scale are set after the parenting for the same reason. They replace whatever
    // the template or the parent change left, and the half turn for a remote agent is added on
    // top.
    ps->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    ps->transform().SetLocalScale(engine::Vector3::one());
    if (P::Param<bool>(t, "RotateForOpponent") && !P::AgentIsLocal(t))
      if (engine::Ref<engine::Camera> cam = engine::Camera::main())
        ps->transform().Rotate(cam->transform().forward(), 180.0f, engine::Space::Self);
    P::Tint(t, ps);
    ps->Play(true);
    // A bound parameter stores the effect in the graph's variable; otherwise it joins the list
    // held in the field. An effect recorded in neither place could not be stopped by a later task.
    if (loopable.isBound())
      ActionUtilities::AddLoopableVFXToBlackboard(ps, loopable, nullptr);
    else if (LoopableVFXList list = P::Param<LoopableVFXList>(t, "LoopableVFX"))
      list->push_back(ps);
  }
  t.End(true);
  return false;
}

// Effects that were told to stop but whose end the run still waits for; only StopKillAndHoldUpNode
// puts any here.
struct StopState {
  std::vector<PS> kept;
};

// The list is passed by value, so the routine holds its own reference across frames, even after
// the task's field has been given a new list.
engine::Routine StopLoopingRoutine(CatalogueTaskAccess* t, LoopableVFXList list) {
  auto& kept = t->StateAs<StopState>().kept;
  const VFXKillType kill = P::Param<VFXKillType>(*t, "KillType");
  const std::string sound = P::Param<std::string>(*t, "AudioToPlayOnStopping");
  for (const PS& ps : *list) {
    if (!ps) continue;
    // The sound is placed on the effect's object, so it has to be started before the object may be
    // destroyed below.
    if (!sound.empty())
      if (auto audio = DynamicRef<>::FindByType<BattleSounds>()) audio->PlaySound(sound, {&ps->gameObject()});
    if (kill == VFXKillType::KillImmediately) {
      engine::Destroy(engine::Ref<engine::Object>(&ps->gameObject()));
      continue;
    }
    // Stopping ends the emission but lets the particles already in the air live out their time,
    // which is why destruction is left to KillOnceDone or to the loop below.
    ps->Stop(true);
    if (kill == VFXKillType::StopKillAndHoldUpNode)
      kept.push_back(ps);
    else
      P::KillOnceDone(ps);
  }
  // The field gets a new empty list in place of the old one, so effects started from now on are
  // not mixed with those being stopped. It happens before the wait, while the old effects may
  // still be fading.
  t->Write("LoopableVFX", std::any(std::make_shared<std::vector<PS>>()));
  float waited = 0.0f;
  while (!kept.empty()) {
    for (auto it = kept.rbegin(); it != kept.rend();) {
      // The time bound covers all held effects together: once it has passed, those still alive are
      // destroyed too, so an effect that does not die cannot block the graph.
      if (*it && (*it)->IsAlive(true) && waited < P::kMaxEffectWaitSeconds) {
        ++it;
        continue;
      }
      if (*it) engine::Destroy(engine::Ref<engine::Object>(&(*it)->gameObject()));
      // Erasing through a reverse iterator needs the matching forward one. With a, b, c and the
      // iterator on b, std::next(it).base() points at b, erase returns c, and the reverse iterator
      // made from that stands on a, the next to be checked.
      it = decltype(it)(kept.erase(std::next(it).base()));
    }
    // Leaves before waiting, so the run ends in the frame in which the last effect went; with
    // nothing held the loop is not entered at all.
    if (kept.empty()) break;
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  }
  t->End(true);
}

bool StopLooping(CatalogueTaskAccess& t) {
  // Drops what an earlier run was still waiting for, so this run holds only the effects it stops
  // itself.
  t.StateAs<StopState>().kept.clear();
  LoopableVFXList list = P::Param<LoopableVFXList>(t, "LoopableVFX");
  if (!list) {
    t.End(true);
    return false;
  }
  t.StartOnTask(StopLoopingRoutine(&t, list));
  return false;
}

// --- Fixed sequences ---

// Every other pawn on the board reacts to a blast at the agent's pawn: the
// local row first, then the others' in player order; pawns without a view
// are counted but neither measured nor told.
bool Shockwave(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  ClientProxy* host = P::Host(t);
  // The blast needs a pawn with a view as its centre; any other agent ends the run without telling
  // the board.
  const auto source = state && host ? P::Find<ClientPawn>(state->NetState(), host->LivingID()) : nullptr;
  if (!source || !source->PawnBehavior) {
    t.End(true);
    return false;
  }
  // Holds pawns without a view as well, because its size is the count passed to the board.
  std::vector<std::shared_ptr<ClientPawn>> struck;
  auto collect = [&](const ClientPlayer& player) {
    for (const auto& p : player.PawnGround)
      if (auto pawn = std::dynamic_pointer_cast<ClientPawn>(p); pawn && pawn != source)
        struck.push_back(pawn);
  };
  const std::shared_ptr<ClientPlayer> local = state->LocalPlayer();
  if (local) collect(*local);
  // The local player is also in this list and was collected above, so it is skipped here to keep
  // its pawns from being struck twice.
  for (const std::shared_ptr<NetPlayer>& p : state->NetState().Players)
    if (auto player = std::dynamic_pointer_cast<ClientPlayer>(p); player && player != local) collect(*player);
  const engine::Vector3 at = source->PawnBehavior->transform().position();
  // The start values give way to the first pawn measured. If no struck pawn has a view, they stay
  // as they are but reach nobody, since the loop that tells the board skips the same pawns.
  float farthest = 0.0f, nearest = std::numeric_limits<float>::max();
  for (const auto& pawn : struck)
    if (pawn->PawnBehavior) {
      const float d = (pawn->PawnBehavior->transform().position() - at).magnitude();
      farthest = std::max(farthest, d);
      nearest = std::min(nearest, d);
    }
  IBattleBoardView& board = state->Presentation().Board();
  // A second pass is needed because each call carries the nearest and farthest distance of the
  // whole group, known only once all are measured.
  for (const auto& pawn : struck)
    if (pawn->PawnBehavior) {
      const engine::Vector3 position = pawn->PawnBehavior->transform().position();
      // The offset points from the struck pawn back to the source: a source at (0, 0, 4) and a
      // pawn at (3, 0, 4) give distance 3 and offset (-3, 0, 0).
      board.PawnShockwave(pawn->LivingID(), (position - at).magnitude(), at - position, farthest, nearest,
                          static_cast<int32_t>(struck.size()));
    }
  t.End(true);
  return false;
}

// Beams appear one after another, then the explosions all in one frame, and last the beams go
// together. The ids are passed by value because the routine outlives the call that starts it.
engine::Routine SundersweepRoutine(CatalogueTaskAccess* t, std::vector<int32_t> ids) {
  std::vector<PS> beams;
  ClientStateBehaviour* state = P::State(*t);
  PS beam = P::Template(*t, "BeamParticleSystem");
  PS explosion = P::Template(*t, "ExplosionLingeringParticleSystem");
  for (int32_t id : ids) {
    // Each pawn is looked up when its turn comes, since it may have left the board during the
    // waits. A skipped target costs no waiting time.
    if (!state || !P::Find<ClientPawn>(state->NetState(), id)) continue;
    engine::Transform* node = P::NodeOf(id, *state);
    if (!node) continue;
    if (beam) beams.push_back(P::Spawn(*beam, node->position(), beam->transform().rotation()));
    // The wait also follows the last beam: with three targets and 0.5 s the beams come at 0, 0.5
    // and 1.0 s and the explosions at 1.5 s.
    co_await engine::Seconds{P::Param<float>(*t, "WaitTimeBetweenBeams")};
  }
  for (int32_t id : ids) {
    // The lookup is repeated because a pawn that got a beam may be gone by now; it then gets no
    // explosion, but its beam is still removed below.
    if (!state || !explosion || !P::Find<ClientPawn>(state->NetState(), id)) continue;
    if (engine::Transform* node = P::NodeOf(id, *state))
      P::KillOnceDone(
          P::Spawn(*explosion, node->position(), (beam ? beam : explosion)->transform().rotation()));
  }
  co_await engine::Seconds{P::Param<float>(*t, "WaitTimeBetweenExplosionAndBeamDestruction")};
  P::DestroyAll(beams);
  t->End(true);
}

bool Sundersweep(CatalogueTaskAccess& t) {
  std::vector<int32_t> ids = P::Ids(t, "Target");
  if (ids.empty()) {
    t.End(true);
    return false;
  }
  t.StartOnTask(SundersweepRoutine(&t, std::move(ids)));
  return false;
}

// The state is held as an engine reference and tested again for every pawn, because it may be
// destroyed during a wait; the routine then stops quietly.
engine::Routine BreakArmorRoutine(engine::Ref<ClientStateBehaviour> state, std::vector<int32_t> ids) {
  for (int32_t id : ids) {
    if (!state) co_return;
    auto pawn = P::Find<ClientPawn>(state->NetState(), id);
    // Each pawn's status check is awaited before the next begins, so the pawns are handled one at
    // a time in target order.
    if (pawn) co_await state->Presentation().Board().CheckPawnStatus(*pawn);
  }
}

bool BreakArmor(CatalogueTaskAccess& t) {
  std::vector<int32_t> ids = P::Ids(t, "Target");
  // The routine is started on the host and not on the task, so it can go on after the run ends
  // just below. The graph does not wait for the armour checks.
  if (ClientProxy* host = P::Host(t); host && !ids.empty())
    host->StartCoroutine(BreakArmorRoutine(host->ClientState(), std::move(ids)));
  t.End(true);
  return false;
}

// The text ends without a separator, so a row that appends fields of its own begins them with ";
// ". RotateForOpponent defaults to true here, while the looping list gives it no default.
#define ONE_SHOT_FIELDS                                                                           \
  "ParticleSystem:ParticleSystem; ShouldWaitForParticleSystemToEnd:bool; OnlyPlayForOwner:bool; " \
  "RotateForOpponent:bool=true; Target:list<int>; TintIfVfxContainsChangeColorUtil:bool=true; "   \
  "TargetComponent:CardVisualComponents; AnimateVFXWithTarget:bool"

constexpr const char* kVfx = "! Mirelle Actions/VFX";

// The option is read as display text, so the comparison is with the word "True"; any other text
// describes the owner's location.
std::string AtPlayerInfo(const CatalogueFields& f) {
  return std::string("Play particle system at ") +
         (f.ValueText("PlayAtOpponent") == "True" ? "opponent" : "owner") + "'s location";
}

// Shares its name with the state accessor above and is told apart by its parameters. Each row
// built here runs PlayParticles and UpdateParticles, so a new class name without a branch in
// PlayParticles simply plays at the agent.
TaskRow OneShot(const char* name, const char* fields, const char* info) {
  return {name,    TaskBase::ClientRule, fields, kVfx, nullptr, info, &PlayParticles, nullptr, nullptr,
          nullptr, &UpdateParticles};
}

// PlayParticlesAtPlayer is written out in full because its description is computed by a function,
// a place the helper fills with null.
const TaskRow kOneShotRows[] = {
    OneShot("PlayParticlesAtPosition", ONE_SHOT_FIELDS, "Play particle system at current location"),
    {"PlayParticlesAtPlayer", TaskBase::ClientRule, ONE_SHOT_FIELDS "; PlayAtOpponent:bool", kVfx, nullptr,
     "", &PlayParticles, nullptr, nullptr, &AtPlayerInfo, &UpdateParticles},
    OneShot("PlayParticlesAtCombatantPosition", ONE_SHOT_FIELDS, "Play particle system at {Target}"),
    OneShot("PlayParticlesAtBattleSceneComponents",
            ONE_SHOT_FIELDS "; BattleSceneComponent:BattleSceneComponents",
            "Play particle system at {BattleSceneComponent.value}"),
    OneShot("PlayParticlesAtNewPawnSlot", ONE_SHOT_FIELDS "; PlayForOpponent:bool",
            "Play particle system at new pawn slot"),
    OneShot("PlayParticlesInCamCenter", ONE_SHOT_FIELDS "; DistanceFromCam:float[-1000,1000]",
            "Play Particle System In Camera Center"),
    OneShot("PlayParticlesInWorldSpace",
            ONE_SHOT_FIELDS
            "; WorldSpaceSpawningPosition:Vector3; WorldSpaceSpawningPositionForOpponent:Vector3",
            "Play particle system at position {WorldSpaceSpawningPosition}"),
    OneShot("PlayPawnImpactVfx", ONE_SHOT_FIELDS "; PowerfulPawnImpactVfx:ParticleSystem",
            "Play Impact Vfx on Pawn based on Power"),
    {"PlayFizzleVFX", TaskBase::ClientRule, "", kVfx, nullptr, "Play Fizzle VFX", &PlayFizzle},
};

#define LOOPING_FIELDS                                                                              \
  "ParticleSystem:ParticleSystem; LoopableVFX:list<ParticleSystem>!LoopableVFX; Target:list<int>; " \
  "TargetComponent:CardVisualComponents; BattleSceneComponent:BattleSceneComponents; "              \
  "AnimateVFXWithTarget:bool; OnlyPlayForOwner:bool; RotateForOpponent:bool; "                      \
  "TintIfVfxContainsChangeColorUtil:bool=true"

// The description takes the first that applies: a scene component other than "None", then a target
// that is bound to a variable or has a non-empty list, and "Self" when neither is set.
std::string LoopingInfo(const CatalogueFields& f) {
  std::string at = "Self";
  if (f.ValueText("BattleSceneComponent") != "None")
    at = f.ValueText("BattleSceneComponent");
  else if (std::optional<std::any> v = f.Value("Target");
           !f.VariableName("Target").empty() || (v && std::any_cast<platform::graph::ListRef<int32_t>>(&*v) &&
                                                 *std::any_cast<platform::graph::ListRef<int32_t>>(&*v)))
    at = f.DisplayText("Target");
  return "Play Looping Particle Systems At " + at;
}

// These rows share one start step that does not look at the class name, so they play alike and
// differ in the catalogue only by name.
TaskRow Looping(const char* name) {
  return {name, TaskBase::ClientRule, LOOPING_FIELDS, kVfx,    nullptr,
          "",   &PlayLooping,         nullptr,        nullptr, &LoopingInfo};
}

const TaskRow kLoopingRows[] = {
    Looping("PlayLoopingParticlesBase"),
    Looping("PlayLoopingParticlesAtBattleSceneComponent"),
    Looping("PlayLoopingParticlesAtPosition"),
    Looping("PlayLoopingParticlesAtTarget"),
    {"StopAndKillLoopingParticles", TaskBase::ClientRule,
     "LoopableVFX:list<ParticleSystem>!LoopableVFX; AudioToPlayOnStopping:string; KillType:VFXKillType", kVfx,
     nullptr, "Stop and kill {LoopableVFX}", &StopLooping},
};

// The death and undead effects use the one-shot helper and so have their branches in
// PlayParticles; the others have start steps of their own.
const TaskRow kFixedRows[] = {
    {"ShockwaveVFXOnPawns", TaskBase::ProxyRule, "", kVfx, nullptr, "Plays Shockwave VFX On Pawns",
     &Shockwave},
    {"SundersweepVFX", TaskBase::ProxyRule,
     "BeamParticleSystem:ParticleSystem; ExplosionLingeringParticleSystem:ParticleSystem; Target:list<int>; "
     "WaitTimeBetweenBeams:float[0,10]; WaitTimeBetweenExplosionAndBeamDestruction:float[0,10]",
     kVfx, nullptr, "Sundersweep VFX", &Sundersweep},
    OneShot("PawnDeathVFX", ONE_SHOT_FIELDS, "Pawn death VFX"),
    {"BreakArmorVFX", TaskBase::ProxyRule, "Target:list<int>", kVfx, nullptr, "Break armor VFX during combat",
     &BreakArmor},
    OneShot("UndeadVFX", ONE_SHOT_FIELDS, "Undead VFX"),
};

// Registration happens while the program's static objects are set up, and the constant exists only
// to trigger it. The calls are chained with &&, so one that returns false keeps those after it
// from running.
[[maybe_unused]] const bool kParticleTasksRegistered = TaskCatalogue::Register("particles", kOneShotRows) &&
                                                       TaskCatalogue::Register("looping", kLoopingRows) &&
                                                       TaskCatalogue::Register("fixed-effects", kFixedRows);

}  // namespace

void KillLoopingParticles(platform::graph::Blackboard& bb) {
  std::vector<std::string> names;
  // The names are copied first because variables are removed in the loop below, which would
  // disturb a walk over the blackboard's own collection.
  for (const auto& v : bb.variables()) names.push_back(v->name());
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // A match anywhere in the name is enough, so "LoopableVFX" and a longer name such as
    // "MyLoopableVFX2" are both taken.
    if (it->find("LoopableVFX") == std::string::npos) continue;
    auto var = bb.GetVariable<LoopableVFXList>(*it);
    // A variable with a fitting name but another type is left on the blackboard untouched.
    if (!var) continue;
    if (LoopableVFXList* list = var->As<LoopableVFXList>(); list && *list)
      for (const PS& ps : **list)
        if (ps) {
          ps->Stop(true);
          P::KillOnceDone(ps);
        }
    // Removed even when its list was null or empty, so no later task finds effects here that are
    // already on their way out.
    bb.RemoveVariable(*it);
  }
}

}  // namespace Corvane

#undef LOOPING_FIELDS
#undef ONE_SHOT_FIELDS

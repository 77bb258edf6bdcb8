// The projectile tasks of card graphs: volleys of effects that fly from
// sources to targets along a curved path on the frame clock, an impact where
// they land, and repeated volleys while the task holds its graph.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/TargetCurve.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/PresentationValues.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"

namespace Corvane {

namespace P = Presentation;
using PS = engine::Ref<engine::ParticleSystem>;

namespace {

// One effect in the air. The start and end are fixed when it is made, so a target that moves later
// does not bend the path.
struct Projectile {
  PS ps;
  engine::Vector3 start;
  engine::Vector3 end;
};

// Kept per task and shared by all its volleys. MakeProjectile fills flying, Fly empties it into a
// FlightPlan, and HeldFlight counts finished volleys in currentSequenceCount.
struct ProjectileState {
  std::vector<Projectile> flying;
  int32_t currentSequenceCount = 0;
  engine::RoutineHandle flight;
};

ProjectileState& Shots(CatalogueTaskAccess& t) { return t.StateAs<ProjectileState>(); }

// The agent's player and the first other player of the battle.
int32_t AgentPlayer(CatalogueTaskAccess& t) { return P::Host(t) ? P::Host(t)->PlayerLivingID() : 0; }
// Returns 0 when there is no state or no second player, so 0 stands for "no player" in the
// callers.
int32_t OtherPlayer(CatalogueTaskAccess& t, int32_t player) {
  ClientStateBehaviour* state = P::State(t);
  if (!state) return 0;
  for (const auto& p : {state->LocalPlayer(), state->RemotePlayer()})
    if (p && p->LivingID() != player) return p->LivingID();
  return 0;
}

}  // namespace

// Applies the offsets one after another, each through screen space and back. Only x or y of the
// screen point changes, so its depth is kept. On a screen 1920 wide, Left with 10 percent moves
// the point 192 pixels to the left.
engine::Vector3 OffsetOnScreen(engine::Vector3 position, const std::vector<VFXOffset>& offsets, bool mirror,
                               const engine::Camera& cam) {
  for (const VFXOffset& o : offsets) {
    OffsetDirection d = o.Direction;
    if (mirror) {
      // Indexed by the numeric value of the direction, so the table depends on the order of the
      // enumerators in OffsetDirection. Reordering them would mirror to the wrong side.
      static constexpr OffsetDirection kMirror[] = {OffsetDirection::Right, OffsetDirection::Left,
                                                    OffsetDirection::Down, OffsetDirection::Up};
      const auto i = static_cast<std::size_t>(d);
      // A value beyond the table stays as it is and is not used as an index.
      if (i < 4) d = kMirror[i];
    }
    engine::Vector3 s = cam.WorldToScreenPoint(position);
    const float w = static_cast<float>(engine::Screen::width()) * o.PercentageOfScreen / 100.0f;
    const float h = static_cast<float>(engine::Screen::height()) * o.PercentageOfScreen / 100.0f;
    switch (d) {
      case OffsetDirection::Left:
        s.x -= w;
        break;
      case OffsetDirection::Right:
        s.x += w;
        break;
      case OffsetDirection::Up:
        s.y += h;
        break;
      case OffsetDirection::Down:
        s.y -= h;
        break;
      // An unknown direction leaves position untouched and goes on with the next offset.
      default:
        continue;
    }
    position = cam.ScreenToWorldPoint(s);
  }
  return position;
}

// The result is not clamped: 1.1 seconds of a 1 second flight give 1.1, and callers test for 1 or
// more.
float FlightFraction(float elapsed, float travelTime) {
  // The negated comparison also catches NaN, which a plain test for zero or less would let
  // through. Zero, negative, NaN and infinite times all count as already landed, so a flight
  // cannot divide by zero or run forever.
  if (!(travelTime > 0.0f) || !std::isfinite(travelTime)) return 1.0f;
  return elapsed / travelTime;
}

namespace {

// Returns p unchanged when the list is missing or empty, or when there is no main camera.
// Directions are mirrored only if the agent is not local and RotateForOpponent is on.
engine::Vector3 Offset(CatalogueTaskAccess& t, bool isTarget, engine::Vector3 p) {
  VFXOffsetList offsets = P::Param<VFXOffsetList>(t, isTarget ? "TargetOffset" : "SourceOffset");
  if (!offsets || offsets->empty()) return p;
  engine::Ref<engine::Camera> cam = engine::Camera::main();
  if (!cam) return p;
  const bool mirror = P::Param<bool>(t, "RotateForOpponent", true) && !P::AgentIsLocal(t);
  return OffsetOnScreen(p, *offsets, mirror, *cam);
}

// Without an agent node the source is the world origin, still shifted by SourceOffset.
engine::Vector3 AgentSource(CatalogueTaskAccess& t) {
  engine::Transform* node = P::AgentNode(t);
  return Offset(t, false, node ? node->position() : engine::Vector3{});
}

std::optional<engine::Vector3> ObjectPosition(CatalogueTaskAccess& t, int32_t id) {
  ClientStateBehaviour* state = P::State(t);
  return state ? P::PositionOf(id, *state) : std::nullopt;
}

// Expects both points with their offsets already applied. Adds the effect to the task's flying
// list, so it must run before Fly takes that list. A missing template or failed instantiation adds
// nothing and the volley goes on without it.
void MakeProjectile(CatalogueTaskAccess& t, engine::Vector3 from, engine::Vector3 to) {
  PS tmpl = P::Template(t, "ParticleSystem");
  if (!tmpl) return;
  PS ps = engine::Instantiate(*tmpl, from,
                              P::ParticleRotation(t, *tmpl, P::Param<bool>(t, "RotateForOpponent", true)));
  if (!ps) return;
  // Looking at the target replaces the rotation given at instantiation. Equal points give no
  // direction to look in, so they keep the first rotation.
  if (P::Param<bool>(t, "ShouldLookAtTarget") && (to - from).sqrMagnitude() > 0.0f)
    ps->transform().SetRotation(engine::Quaternion::LookRotation(to - from));
  P::Tint(t, ps);
  ps->Play(true);
  Shots(t).flying.push_back({ps, from, to});
}

// Plays at the template's own rotation and is handed to KillOnceDone, so it is not part of the
// flight. Nothing is spawned while the scene is hidden.
void StartingEffect(CatalogueTaskAccess& t, engine::Vector3 at) {
  PS tmpl = P::Template(t, "StartingEffects");
  if (tmpl && !P::SceneHidden()) P::KillOnceDone(P::Spawn(*tmpl, at, tmpl->transform().rotation()));
}

// Everything a volley's flight reads, taken when the volley starts: a
// flight that outlives its task touches nothing of it.
struct FlightPlan {
  std::vector<Projectile> flying;
  // Kept as ids, not positions: Impact looks the positions up at landing, so an id that no longer
  // has a position then gets no impact.
  std::vector<int32_t> targets;
  // When set, one impact plays here instead of one per target. Impact checks trample first, so
  // trample overrides it.
  std::optional<engine::Vector3> at;
  bool trample = false;
  float travel = 0.0f;
  // If true, the flight stays until the effects have faded and destroys them itself. If false, it
  // passes them to KillOnceDone at landing and finishes.
  bool waitLive = true;
  TargetCurve path;
  PS impact;
  engine::Quaternion impactRotation = engine::Quaternion::identity();
  engine::Ref<ClientStateBehaviour> state;
};

// A looping impact is skipped, since it would not finish by itself for KillOnceDone to remove.
void Impact(const FlightPlan& f) {
  if (!f.impact || P::IsLooping(*f.impact) || !f.state) return;
  auto play = [&](engine::Vector3 p) { P::KillOnceDone(P::Spawn(*f.impact, p, f.impactRotation)); };
  if (f.trample) {
    // Trample hits the player who owns each target pawn, not the pawn. Three target pawns of one
    // player give three impacts at that player; ids that are not pawns are passed over.
    for (int32_t id : f.targets)
      if (auto pawn = P::Find<ClientPawn>(f.state->NetState(), id); pawn && pawn->Player())
        if (auto p = P::PositionOf(pawn->Player()->LivingID(), *f.state)) play(*p);
  } else if (f.at) {
    play(*f.at);
  } else {
    for (int32_t id : f.targets)
      if (auto p = P::PositionOf(id, *f.state)) play(*p);
  }
}

// Declared early because the calls form a ring: StartVolley calls Fly, Fly starts HeldFlight, and
// HeldFlight calls StartVolley for the next repetition.
void StartVolley(CatalogueTaskAccess& t);

// One volley's flight, stop, impact and fade.
engine::Routine Flight(FlightPlan f) {
  float elapsed = 0.0f;
  for (;;) {
    elapsed += engine::Time::deltaTime;
    const float k = FlightFraction(elapsed, f.travel);
    // An effect may be destroyed by others during the flight, so each reference is tested every
    // frame.
    for (Projectile& p : f.flying)
      if (p.ps) f.path.Follow(p.ps->transform(), p.start, p.end, k);
    // The wait comes before the test for landing, so the end position gets a frame of its own.
    // With a travel time of 0.5 and frames of 0.2 seconds, k runs 0.4, 0.8, 1.2 and the loop ends
    // after the third wait.
    co_await engine::NextFrame{};
    if (k >= 1.0f) break;
  }
  // Effects are stopped, not destroyed, so that particles already in the air can fade out.
  for (auto it = f.flying.rbegin(); it != f.flying.rend(); ++it) {
    if (!it->ps) continue;
    it->ps->Stop(true);
    if (!f.waitLive) P::KillOnceDone(it->ps);
  }
  // Runs before the fade loop so that the impact appears at landing and not after the trails are
  // gone.
  Impact(f);
  if (!f.waitLive) co_return;
  // From here elapsed measures the time since landing, which the duration and wait limits below
  // are compared with.
  elapsed = 0.0f;
  while (!f.flying.empty()) {
    // Walks backwards so that erasing is harmless to the walk: erase returns the element after the
    // removed one, which was already visited, and the next step moves on to an unvisited one.
    for (auto it = f.flying.end(); it != f.flying.begin();) {
      --it;
      // An effect is kept while it is alive, but no longer than its own duration or
      // kMaxEffectWaitSeconds after landing. The limits keep a looping effect from holding the
      // graph forever.
      const bool keep = it->ps && it->ps->IsAlive(true) && elapsed < it->ps->main().duration &&
                        elapsed < P::kMaxEffectWaitSeconds;
      if (keep) continue;
      // Destroys the whole game object, not just its particle component. An effect that is already
      // gone is merely dropped from the list.
      if (it->ps) engine::Destroy(engine::Ref<engine::Object>(&it->ps->gameObject()));
      it = f.flying.erase(it);
    }
    elapsed += engine::Time::deltaTime;
    // Leaves at once when the last effect is gone, so the next volley or the end of the task is
    // not a frame late.
    if (f.flying.empty()) break;
    co_await engine::NextFrame{};
  }
}

// The volleys of a task that holds its graph: each after the previous one
// has faded, the task ending after the last.
engine::Routine HeldFlight(CatalogueTaskAccess* t, FlightPlan f) {
  // The task is reached through a pointer after this wait, so this routine must not outlive it;
  // Fly therefore starts it on the task, unlike the plain Flight.
  co_await Flight(std::move(f));
  ProjectileState& s = Shots(*t);
  ++s.currentSequenceCount;
  // The count includes the volley just finished. With a repetition count of 3, the values 1 and 2
  // start another volley and 3 ends the task.
  if (s.currentSequenceCount < P::Param<int32_t>(*t, "ProjectileRepetitionCount", 1)) {
    co_await engine::Seconds{P::Param<float>(*t, "WaitTimeBetweenProjectileSequences")};
    // The new volley starts its own HeldFlight, so this one returns without ending the task.
    // Targets and parameters are read afresh, and a volley that finds no targets ends the task
    // early.
    StartVolley(*t);
    co_return;
  }
  t->End(true);
}

// Takes over the projectiles made so far and copies all parameters into the plan, because Flight
// has no access to the task. Call it once per volley, after the last MakeProjectile.
void Fly(CatalogueTaskAccess& t, std::optional<engine::Vector3> at, bool trample) {
  FlightPlan f;
  f.flying = std::move(Shots(t).flying);
  // A moved-from vector has no guaranteed content, so it is cleared before the next volley adds to
  // it.
  Shots(t).flying.clear();
  f.targets = P::Ids(t, "Target");
  f.at = at;
  f.trample = trample;
  f.travel = P::Param<float>(t, "TravelTime");
  f.waitLive = P::Param<bool>(t, "WaitForLiveParticlesToDie", true);
  const float scale = P::Param<float>(t, "CurveScale");
  GraphCurve speed = P::Param<GraphCurve>(t, "YCurveForVFXObject");
  GraphCurve swerve = P::Param<GraphCurve>(t, "SwerveCurve");
  GraphCurve lift = P::Param<GraphCurve>(t, "LiftCurve");
  std::optional<engine::AnimationCurve> side;
  std::optional<engine::AnimationCurve> up;
  // Picks the curves: a random sideways curve with LiftCurve, else SwerveCurve with LiftCurve,
  // else one straight line from 0 to 1 for both, in which case LiftCurve is not used. A random
  // curve is drawn once per volley and shared by its projectiles.
  if (P::Param<bool>(t, "UseRandomCurve")) {
    side = TargetCurve::RandomAnimationCurve(3, 0.0f, 1.0f, 1.0f, 0.2f);
    up = lift.curve;
  } else if (swerve.curve) {
    side = swerve.curve;
    up = lift.curve;
  } else {
    side = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    up = side;
  }
  f.path = TargetCurve(engine::Vector3::up(), {scale, scale}, speed.curve, side, up);
  f.impact = P::Template(t, "DamageVFX");
  if (f.impact)
    f.impactRotation = P::ParticleRotation(t, *f.impact, P::Param<bool>(t, "RotateForOpponent", true));
  f.state = engine::Ref<ClientStateBehaviour>(P::State(t));
  // While the graph is held the task stays open, and HeldFlight ends it after the last volley.
  if (P::Param<bool>(t, "HoldUpAction", true)) {
    Shots(t).flight = t.StartOnTask(HeldFlight(&t, std::move(f)));
    return;
  }
  // Without holding the graph the one volley flies on the agent's host and
  // outlives the task.
  if (ClientProxy* host = P::Host(t)) host->StartCoroutine(Flight(std::move(f)));
  // The task ends while its projectiles are still flying. Repetitions are counted in HeldFlight
  // alone, so a count of 3 still gives one volley here.
  t.End(true);
}

// On true the task has already been ended, so the caller must return at once. Classes that aim at
// a player or a slot pass false, as they need no Target ids.
bool NothingToShoot(CatalogueTaskAccess& t, bool needTargets) {
  if (P::Param<int32_t>(t, "ProjectileRepetitionCount", 1) <= 0 ||
      (needTargets && P::Ids(t, "Target").empty())) {
    t.End(true);
    return true;
  }
  return false;
}

// One volley of the class: its sources and targets, then the flight.
void StartVolley(CatalogueTaskAccess& t) {
  // All rows of the table share this function, and the class name picks the branch. A name without
  // a branch of its own shoots from the agent at each Target.
  const std::string_view cls = t.task().className();
  ClientStateBehaviour* state = P::State(t);
  const int32_t player = AgentPlayer(t);
  if (cls == "PawnToPlayerVFX") {
    if (NothingToShoot(t, true)) return;
    const bool toEnemy =
        P::Param<SharedConstants::PlayerType>(t, "PlayerTarget", SharedConstants::PlayerType::Enemy) ==
        SharedConstants::PlayerType::Enemy;
    const bool swap = P::Param<bool>(t, "SwitchVfxPlayerToPawn");
    // Lives outside the loop because its last value is used afterwards as the single impact point.
    engine::Vector3 target{};
    for (int32_t id : P::Ids(t, "Target")) {
      if (!state) break;
      ClientPlayer* owner = nullptr;
      if (auto pawn = P::Find<ClientPawn>(state->NetState(), id))
        owner = pawn->Player();
      else if (auto artifact = P::Find<ClientArtifact>(state->NetState(), id))
        owner = artifact->Player();
      else
        continue;
      std::optional<engine::Vector3> source = P::PositionOf(id, *state);
      // A card without an owner counts as belonging to the agent's player. If the owner is player
      // 1 and the other is player 2, aiming at the enemy gives 2, otherwise 1.
      const int32_t ownerId = owner ? owner->LivingID() : player;
      const int32_t side = toEnemy ? OtherPlayer(t, ownerId) : ownerId;
      std::optional<engine::Vector3> end = side ? P::PositionOf(side, *state) : std::nullopt;
      Tolvar::Log::Assert(end.has_value(), "Could not find the player");
      if (!source || !end) continue;
      engine::Vector3 from = *source;
      target = *end;
      // Swapped before the offsets are applied, so SourceOffset always belongs to the point the
      // effect leaves from, here the player.
      if (swap) std::swap(from, target);
      MakeProjectile(t, Offset(t, false, from), Offset(t, true, target));
    }
    // After a swap the effects land on the cards, so each target gets its own impact. Otherwise
    // they land on a player and one impact is enough, unless isTrample asks for one per target
    // pawn.
    if (swap)
      Fly(t, std::nullopt, false);
    else
      Fly(t, target, P::Param<bool>(t, "isTrample"));
    return;
  }
  if (cls == "ShootParticlesAtPlayer" || cls == "ShootParticlesPlayerToPlayer" ||
      cls == "ShootParticlesAtNewPawnSlot") {
    if (NothingToShoot(t, false) || !state) return;
    std::optional<engine::Vector3> from;
    std::optional<engine::Vector3> to;
    if (cls == "ShootParticlesAtPlayer") {
      from = AgentSource(t);
      to = P::PositionOf(P::Param<bool>(t, "PlayAtOpponent") ? OtherPlayer(t, player) : player, *state);
    } else if (cls == "ShootParticlesPlayerToPlayer") {
      const bool fromOpponent = P::Param<bool>(t, "ShootFromOpponent");
      const int32_t other = OtherPlayer(t, player);
      from = P::PositionOf(fromOpponent ? other : player, *state);
      to = P::PositionOf(fromOpponent ? player : other, *state);
    } else {
      const int32_t side = P::Param<bool>(t, "ShootAtOpponent") ? OtherPlayer(t, player) : player;
      from = AgentSource(t);
      to = state->Presentation().Board().PawnRowPosition(side);
    }
    // With either end unknown there is nothing to fly, and the task is ended here because no
    // flight will do it.
    if (!from || !to) {
      t.End(true);
      return;
    }
    // The same offset point serves as landing place and impact point, so the two coincide.
    const engine::Vector3 end = Offset(t, true, *to);
    MakeProjectile(t, *from, end);
    Fly(t, end, false);
    return;
  }
  if (NothingToShoot(t, true)) return;
  // Sources of the class.
  std::vector<engine::Vector3> sources;
  if (cls == "ShootObjectsFromOneTargetToAnotherTarget" || cls == "ShootParticlesAtBattleSceneComponents") {
    // UseSelf defaults to true, and then TargetPawn is ignored and the agent is the source. The
    // agent also steps in when none of the ids has a position.
    if (!(cls == "ShootParticlesAtBattleSceneComponents" && P::Param<bool>(t, "UseSelf", true)))
      for (int32_t id : P::Ids(t, "TargetPawn"))
        if (auto p = ObjectPosition(t, id)) sources.push_back(Offset(t, false, *p));
    if (sources.empty()) sources.push_back(AgentSource(t));
  } else if (cls == "ShootObjectsFromBattleSceneComponentToTarget") {
    sources.push_back(engine::Vector3{});
  } else if (cls == "ShootObjectsFromBoardPresentSlotsToTarget") {
    const int32_t n = P::Param<int32_t>(t, "NumberOfPresentSlots");
    for (int32_t i = 0; i < n && state && i < 64; ++i)
      sources.push_back(state->Presentation().Board().PawnSlotPosition(player, i, true, false));
    // Pairs slot i with target i instead of shooting from all slots at all targets. The counts
    // must match, for example 3 slots and 3 targets; otherwise the task ends without a shot.
    if (P::Param<bool>(t, "ShootRespectively")) {
      const std::vector<int32_t> ids = P::Ids(t, "Target");
      // The sign is tested before the cast, since a negative n would turn into a huge unsigned
      // number.
      if (n <= 0 || static_cast<std::size_t>(n) != ids.size()) {
        t.End(true);
        return;
      }
      for (std::size_t i = 0; i < ids.size(); ++i)
        if (auto p = ObjectPosition(t, ids[i])) {
          StartingEffect(t, AgentSource(t));
          // Indexing relies on sources having one entry per target. Without a state sources is
          // empty, but then ObjectPosition gives nothing either and this line is not reached. The
          // declared field range of 0 to 20 stays below the loop's cap of 64.
          MakeProjectile(t, sources[i], Offset(t, true, *p));
        }
      Fly(t, std::nullopt, false);
      return;
    }
  } else {
    sources.push_back(AgentSource(t));
  }
  for (int32_t id : P::Ids(t, "Target")) {
    std::optional<engine::Vector3> p = ObjectPosition(t, id);
    if (!p || sources.empty()) continue;
    const engine::Vector3 end = Offset(t, true, *p);
    // Played once per target at the first source, however many sources there are.
    StartingEffect(t, sources.front());
    // Every source shoots at every target: 3 sources and 2 targets make 6 projectiles.
    for (const engine::Vector3& from : sources) MakeProjectile(t, from, end);
  }
  Fly(t, std::nullopt, false);
}

// Entry point of all rows. It returns false on both paths; the end of a started volley is reported
// through t.End instead.
bool Shoot(CatalogueTaskAccess& t) {
  if (!P::PassGuards(t, "OnlyPlayForOwner")) return false;
  // Reset here and not in StartVolley, which also runs for each repetition: resetting there would
  // keep the count at 1 and repeat without end.
  Shots(t).currentSequenceCount = 0;
  Shots(t).flying.clear();
  StartVolley(t);
  return false;
}

// Each entry reads name:type, then an optional range in brackets and an optional default. Names
// must match the strings given to P::Param, and defaults such as RotateForOpponent's true are
// repeated in those calls, so change both together.
#define SHOOT_FIELDS                                                                                         \
  "ParticleSystem:ParticleSystem; Target:list<int>; DamageVFX:ParticleSystem; "                              \
  "StartingEffects:ParticleSystem; "                                                                         \
  "YCurveForVFXObject:Curve; SwerveCurve:Curve; LiftCurve:Curve; UseRandomCurve:bool; "                      \
  "CurveScale:float[-100,100]; "                                                                             \
  "TravelTime:float[0,10]; ShouldLookAtTarget:bool; RotateForOpponent:bool=true; HoldUpAction:bool=true; "   \
  "TintIfVfxContainsChangeColorUtil:bool=true; WaitForLiveParticlesToDie:bool=true; OnlyPlayForOwner:bool; " \
  "SourceComponent:CardVisualComponents; TargetComponent:CardVisualComponents; "                             \
  "ProjectileRepetitionCount:int[0,20]=1; WaitTimeBetweenProjectileSequences:float[0,10]; "                  \
  "SourceOffset:list<VFXOffset>; "                                                                           \
  "TargetOffset:list<VFXOffset>"

constexpr const char* kProjectileVfx = "! Mirelle Actions/VFX/Projectiles";

// Swaps the two ends of the sentence when the effect flies from the player to the card.
std::string PawnToPlayerInfo(const CatalogueFields& f) {
  if (f.ValueText("SwitchVfxPlayerToPawn") == "True")
    return "Shoots particles from " + f.ValueText("PlayerTarget") + " player to " + f.DisplayText("Target");
  return "Shoots particles from " + f.DisplayText("Target") + " to " + f.ValueText("PlayerTarget") +
         " player";
}
std::string AtComponentsInfo(const CatalogueFields& f) {
  return "Shoot particle system at " + f.ValueText("TargetBattleSceneComponent") + " from " +
         (f.ValueText("UseSelf") == "True" ? std::string("Self") : f.ValueText("SourceBattleSceneComponent"));
}
std::string ShootAtPlayerInfo(const CatalogueFields& f) {
  return std::string("Shoot particle system at ") +
         (f.ValueText("PlayAtOpponent") == "True" ? "opponent" : "owner");
}
std::string PlayerToPlayerInfo(const CatalogueFields& f) {
  const bool fromOpp = f.ValueText("ShootFromOpponent") == "True";
  return std::string("Shoot particle system from ") + (fromOpp ? "opponent " : "self ") + "to " +
         (fromOpp ? "self" : "opponent");
}

// Rows with a fixed sentence give it in info, with field names in braces. Rows whose wording
// depends on a flag pass an empty info and a function in infoText.
TaskRow ShootRow(const char* name, const char* fields, const char* info, CatalogueInfo infoText = nullptr) {
  return {name,    TaskBase::ClientRule, fields, kProjectileVfx, nullptr, info, &Shoot, nullptr, nullptr,
          infoText};
}

// Built by joining string literals, so each addition must begin with a semicolon to stay apart
// from the last field.
#define FROM_ONE_FIELDS SHOOT_FIELDS "; TargetPawn:list<int>"
#define SCENE_POINTS \
  "SourceBattleSceneComponent:BattleSceneComponents; TargetBattleSceneComponent:BattleSceneComponents"
#define AT_COMPONENTS_FIELDS FROM_ONE_FIELDS "; UseSelf:bool=true; " SCENE_POINTS

// The names must equal the strings compared in StartVolley; a misspelt one would quietly take the
// default path from the agent to each Target.
const TaskRow kProjectileTaskRows[] = {
    ShootRow("ShootObjectsAtTarget", SHOOT_FIELDS, "Shoot particles at {Target}"),
    ShootRow("ShootObjectsFromBattleSceneComponentToTarget",
             SHOOT_FIELDS "; SourceBattleSceneComponent:BattleSceneComponents",
             "Shoot particle system from {SourceBattleSceneComponent} to {Target}"),
    ShootRow("ShootObjectsFromBoardPresentSlotsToTarget",
             SHOOT_FIELDS "; NumberOfPresentSlots:int[0,20]; ShootRespectively:bool",
             "Shoot particle system from {NumberOfPresentSlots} present slots to another {Target}"),
    ShootRow("ShootObjectsFromOneTargetToAnotherTarget", FROM_ONE_FIELDS,
             "Shoot particle system from {TargetPawn} to another {Target}"),
    ShootRow("ShootParticlesAtBattleSceneComponents", AT_COMPONENTS_FIELDS, "", &AtComponentsInfo),
    ShootRow("ShootParticlesAtNewPawnSlot", AT_COMPONENTS_FIELDS "; ShootAtOpponent:bool",
             "Shoot particle system at new pawn slot"),
    ShootRow("ShootParticlesAtPlayer", SHOOT_FIELDS "; PlayAtOpponent:bool", "", &ShootAtPlayerInfo),
    ShootRow("ShootParticlesPlayerToPlayer", SHOOT_FIELDS "; ShootFromOpponent:bool", "",
             &PlayerToPlayerInfo),
    ShootRow("PawnToPlayerVFX",
             SHOOT_FIELDS "; PlayerTarget:PlayerType=2; SwitchVfxPlayerToPawn:bool; isTrample:bool", "",
             &PawnToPlayerInfo),
};

// The variable exists for its initializer, which registers the rows at static initialization. It
// must stay below the table, because objects in one source file are initialized in order of
// definition.
[[maybe_unused]] const bool kProjectileTasksRegistered =
    TaskCatalogue::Register("projectiles", kProjectileTaskRows);

}  // namespace
}  // namespace Corvane

#undef AT_COMPONENTS_FIELDS
#undef SCENE_POINTS
#undef FROM_ONE_FIELDS
#undef SHOOT_FIELDS

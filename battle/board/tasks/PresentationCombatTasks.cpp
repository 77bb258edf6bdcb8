// The combat tasks of pawn graphs: the damage size, the per-target damage
// and health lists, the health shown after a fight, the pawn animations of
// an attack, the hand-over between defender and attacker, the attack effect
// that flies to its targets and the impacts where it lands.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/ResolutionMonitor.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/PawnEffectPreferences.h"
#include "battle/graphs/BattleSounds.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/PresentationValues.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/presentation/IBattleBoardView.h"
#include "battle/protocol/BBVariables.h"
#include "battle/scene/hero/AnimationEventComponents.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IHealthObject.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/Utils.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

namespace P = Presentation;
using PS = engine::Ref<engine::ParticleSystem>;
using Ids = platform::graph::ListRef<int32_t>;

// Damage at or below this is small; at or above the high one large.
constexpr int32_t kLowDamageThreshold = 2;
constexpr int32_t kHighDamageThreshold = 5;

// The blend value of an attack or a hit, by side and damage size.
float CombatBlend(bool local, GameConstants::DamageType size) {
  // The two tables interleave in steps of 0.2, so the six pairings of side and size get six
  // different values: local small 0.0, remote small 0.2, local medium 0.4, up to remote large 1.0.
  static constexpr float kLocal[] = {0.0f, 0.4f, 0.8f};
  static constexpr float kRemote[] = {0.2f, 0.6f, 1.0f};
  // The clamp keeps the index inside the three-entry tables even for an enum value outside 0 to 2.
  const auto i = std::clamp(static_cast<int32_t>(size), 0, 2);
  return local ? kLocal[i] : kRemote[i];
}

// Maps distance to time on a straight line: a target at twice the field offset takes minTime, one
// at the reference distance maxTime. With times 0.1 and 0.4, offset 1, reference 8 and target
// distance 5 the result is 0.1 + 3 * 0.3 / 6 = 0.25. The line is not cut off at maxTime, so a
// target beyond the reference takes longer than that.
float AdjustedTravelTime(float minTime, float maxTime, float targetDistance, float referenceDistance,
                         float fieldOffset) {
  const float t = minTime + (targetDistance - 2.0f * fieldOffset) * (maxTime - minTime) /
                                (referenceDistance - 2.0f * fieldOffset);
  // A reference equal to twice the offset divides by zero and gives an infinity or NaN, and a very
  // near target can give zero or less. Those cases fall back to minTime, so that with a positive
  // minTime the flight time stays finite and positive.
  return std::isfinite(t) && t > 0.0f ? t : minTime;
}

// Both thresholds belong to the outer sizes: 2 is still Small, 3 and 4 are Medium, and 5 is
// already Large. Zero and negative damage count as Small.
GameConstants::DamageType DamageSize(int32_t damage) {
  if (damage <= kLowDamageThreshold) return GameConstants::DamageType::Small;
  if (damage < kHighDamageThreshold) return GameConstants::DamageType::Medium;
  return GameConstants::DamageType::Large;
}

namespace {

// Looks the agent up by its living id in the net state, so the result is null when the host or
// state is missing or the id belongs to no pawn. Callers have to test it.
std::shared_ptr<ClientPawn> AgentPawn(CatalogueTaskAccess& t) {
  ClientProxy* host = P::Host(t);
  ClientStateBehaviour* state = P::State(t);
  return host && state ? P::Find<ClientPawn>(state->NetState(), host->LivingID()) : nullptr;
}

// Takes the variables from the host's playable object, whereas AgentPawn goes through the net
// state. A null result is fine to hand to MapValue, which treats it as a missing value.
std::shared_ptr<BBVariables> AgentVariables(CatalogueTaskAccess& t) {
  ClientProxy* host = P::Host(t);
  auto obj = host ? host->ClientPlayable() : nullptr;
  return obj ? obj->GetBBVariables() : nullptr;
}

// Folds a null map, a missing name and a standard exception from the lookup into one false, so
// tasks can treat a variable that cannot be read as absent. For list values the callers also test
// the pointer, since a found entry may still hold null.
template <class T>
bool MapValue(const std::shared_ptr<BBVariables>& vars, std::string_view name, T& out) {
  if (!vars) return false;
  try {
    return vars->TryGetValue(name, out);
  } catch (const std::exception&) {
    return false;
  }
}

// Copies the vector into a list of its own, so what is written to the graph does not depend on the
// caller's local vector.
Ids IdList(const std::vector<int32_t>& v) { return std::make_shared<std::vector<int32_t>>(v); }

// Turns the agent's damage into a size for the later animation and effect tasks. The number lives
// in the task state and is replaced only when the variable is found; otherwise the value already
// held there is sized again.
bool SeparateDamage(CatalogueTaskAccess& t) {
  auto& damage = t.StateAs<int32_t>();
  auto vars = AgentPawn(t) ? AgentPawn(t)->GetBBVariables() : nullptr;
  if (P::Param<bool>(t, "UseDamageTaken")) {
    int32_t taken = 0;
    if (MapValue(vars, "DamageTaken", taken)) damage = taken;
  } else {
    Ids done;
    // The sum runs in 64 bits so that adding the entries cannot overflow an int, and the mask then
    // keeps the low 31 bits, which makes the result non-negative. Entries of 2 and 3 give 5, hence
    // Large.
    if (MapValue(vars, "DamageDone", done) && done)
      damage = static_cast<int32_t>(std::accumulate(done->begin(), done->end(), int64_t{0}) & 0x7fffffff);
  }
  // End(true) is reached only after this write succeeded, so a task that ends here has set
  // DamageType.
  if (!t.Write("DamageType", std::any(DamageSize(damage)))) return false;
  Utils::LogAgentAction("Animation", &t, "SeparateDamage [<= {0} {1}] {2} [>= {3} {4}]");
  t.End(true);
  return false;
}

// Splits the combat targets into lists for the later tasks, matching targets and DamageDone by
// index. Take a trampling agent, targets {7, 1} with 7 a pawn of health 4 and 1 a player, and
// DamageDone {3, 2}: TargetCombatant becomes {7}, TargetDamage {1} and TargetTrample {7}. Note
// that TargetDamage holds the health left after the hit, and TargetTrample the pawn that was
// trampled over, not the player.
bool DamageCombatant(CatalogueTaskAccess& t) {
  auto& damageDone = t.StateAs<Ids>();
  ClientStateBehaviour* state = P::State(t);
  platform::graph::Blackboard* bb = t.task().blackboard();
  Ids targets;
  if (auto* v = bb ? bb->GetValue<Ids>("TargetCombat") : nullptr) targets = *v;
  Tolvar::Log::Assert(targets != nullptr, "The targets for combat is not set up.");
  // An empty list stands in for a missing one, because the loop and the writes below dereference
  // the pointer.
  if (!targets) targets = IdList({});
  auto pawn = AgentPawn(t);
  Ids done;
  // The list in the task state is replaced only by a list that was really found, so a failed
  // lookup leaves the earlier one in use.
  if (MapValue(pawn ? pawn->GetBBVariables() : nullptr, "DamageDone", done) && done) damageDone = done;
  std::vector<int32_t> trample, combatant, damage;
  const bool tramples = pawn && pawn->HasKeyWord(SharedConstants::KeyWords::Trample);
  for (std::size_t i = 0; i < targets->size() && state; ++i) {
    const int32_t id = (*targets)[i];
    // A trample hit is a player listed directly after a pawn while the agent has the keyword. The
    // i > 0 test comes before the access to the previous entry and has to stay there.
    const bool isTrample = tramples && i > 0 && P::Find<ClientPlayer>(state->NetState(), id) &&
                           P::Find<ClientPawn>(state->NetState(), (*targets)[i - 1]);
    // A target with no matching damage entry is left out of all three derived lists, though it
    // still appears in Target.
    if (!damageDone || i >= damageDone->size()) continue;
    if (isTrample) {
      trample.push_back((*targets)[i - 1]);
      continue;
    }
    auto health = P::Find<IHealthObject>(state->NetState(), id);
    // The result is not held at zero: 2 health and 5 damage give -3. A target without a health
    // object counts as health 0. The two pushes belong together, since TargetDamage and
    // TargetCombatant are matched by index.
    damage.push_back((health ? health->Health() : 0) - (*damageDone)[i]);
    combatant.push_back(id);
  }
  // The chain stops at the first write that fails, so lists written before it stay written while
  // the task is not ended here.
  if (!t.Write("Target", std::any(targets)) || !t.Write("TargetTrample", std::any(IdList(trample))) ||
      !t.Write("TargetCombatant", std::any(IdList(combatant))) ||
      !t.Write("TargetDamage", std::any(IdList(damage))))
    return false;
  t.End(true);
  return false;
}

// Pairs ids and healths by index. An id with no health object, or one past the end of the healths,
// is passed over without shifting the others, and a null list changes nothing.
void ShowHealth(ClientStateBehaviour& state, const std::vector<int32_t>& ids, const Ids& healths) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto health = P::Find<IHealthObject>(state.NetState(), ids[i]);
    if (!health) continue;
    // A player's health is set only when SyncAccepted agrees; pawns skip this test.
    if (auto player = P::Find<ClientPlayer>(state.NetState(), ids[i]); player && !P::SyncAccepted(*player))
      continue;
    if (healths && i < healths->size()) health->SetHealth((*healths)[i]);
  }
}

// Shows the values of the agent's TargetEndHealth variable, not the TargetDamage list computed by
// DamageCombatant. The list is expected in the order of TargetCombatant. Missing data shows
// nothing, and the task still ends as a success.
bool DisplayDamage(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  const std::vector<int32_t> ids = P::Ids(t, "TargetCombatant");
  Ids end;
  if (state && !ids.empty() && MapValue(AgentVariables(t), "TargetEndHealth", end))
    ShowHealth(*state, ids, end);
  t.End(true);
  return false;
}

bool DisplayTrampleDamage(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  Ids targets, healths;
  MapValue(AgentVariables(t), "TrampleTarget", targets);
  MapValue(AgentVariables(t), "TrampleTargetHealth", healths);
  if (state && targets) {
    std::vector<int32_t> players;
    // Targets that are not players become 0 instead of being dropped, because ShowHealth matches
    // by index. Targets {7, 1} with 1 a player and healths {0, 18} become {0, 1}, so 18 still
    // reaches player 1. This relies on id 0 finding no health object.
    for (int32_t id : *targets) players.push_back(P::Find<ClientPlayer>(state->NetState(), id) ? id : 0);
    ShowHealth(*state, players, healths);
  }
  t.End(true);
  return false;
}

// --- Attack animations and the hand-over between the combatants ---

constexpr const char* kPermitted = "PermittedToAttack";

// Removes the variable before adding it, so the new value holds whether or not one existed. A
// protected variable is left as it is, and a null blackboard is ignored.
void SetFlag(platform::graph::Blackboard* bb, bool value) {
  if (!bb) return;
  if (auto v = bb->GetVariable(kPermitted); v && v->isProtected()) return;
  bb->RemoveVariable(kPermitted);
  bb->AddVariable(kPermitted, std::any(value));
}

// A missing blackboard or variable reads as not permitted, which keeps an attacker waiting until
// the flag is really set.
bool FlagRaised(platform::graph::Blackboard* bb) {
  const bool* v = bb ? bb->GetValue<bool>(kPermitted) : nullptr;
  return v && *v;
}

// Only the first target decides: a pawn followed by a trampled player is still pawn combat.
bool FirstTargetIsPawn(CatalogueTaskAccess& t) {
  const std::vector<int32_t> ids = P::Ids(t, "Target");
  ClientStateBehaviour* state = P::State(t);
  return state && !ids.empty() && P::Find<ClientPawn>(state->NetState(), ids.front());
}

// Sets up the agent's animator for the fight and lowers the permission flag that WaitForCombatant
// later polls. Without a state or host it ends as a success and animates nothing.
engine::Routine CombatAnimation(CatalogueTaskAccess* t) {
  ClientStateBehaviour* state = P::State(*t);
  ClientProxy* host = P::Host(*t);
  if (!state || !host) {
    t->End(true);
    co_return;
  }
  const int32_t pawn = host->LivingID();
  const bool pawnCombat = FirstTargetIsPawn(*t);
  const bool attacker = P::Param<bool>(*t, "IsAttacker");
  // Against a pawn the defender gets true and the attacker, who has to wait for permission, false.
  // Against a player there is no defender to wait for, so the attacker gets true.
  const bool scaleAndAttack = pawnCombat ? !attacker : attacker;
  if (!t->Write("IsScaleAndAttack", std::any(scaleAndAttack))) co_return;
  const bool local = P::AgentIsLocal(*t);
  auto& board = state->Presentation().Board();
  board.PawnAnimatorBool(pawn, "Scale_And_Attack", scaleAndAttack);
  board.PawnAnimatorBool(pawn, "IsPawnCombat", pawnCombat);
  (void)CombatBlend(local, P::Param<GameConstants::DamageType>(*t, "DamageType"));
  // Fired after both bools, so the animator already holds them when it reacts to the trigger.
  board.PawnAnimatorTrigger(pawn, "CombatBegan");
  // A flag left raised from earlier would let the attacker strike without waiting. The reset has
  // to come before the defender raises the flag, or that permission would be lost.
  SetFlag(t->task().blackboard(), false);
  t->End(true);
}

bool PlayCombatAnimation(CatalogueTaskAccess& t) {
  t.StartOnTask(CombatAnimation(&t));
  return false;
}

// The two sides of the hand-over. An attacker makes its target pawns play their hit; a defender
// raises the permission on the blackboard of the pawn it faces, where that pawn's WaitForCombatant
// is polling. Targets that are not pawns are skipped. The ids are taken by value because the
// routine can outlive the vector of its caller.
engine::Routine DamageReact(CatalogueTaskAccess* t, std::vector<int32_t> ids) {
  ClientStateBehaviour* state = P::State(*t);
  const bool attacker = P::Param<bool>(*t, "IsAttacker");
  for (int32_t id : ids) {
    if (!state) break;
    auto pawn = P::Find<ClientPawn>(state->NetState(), id);
    if (!pawn) continue;
    if (attacker) {
      bool dead = false;
      if (auto* bb = pawn->ProxyObject ? pawn->ProxyObject->Blackboard() : nullptr)
        if (const bool* d = bb->GetValue<bool>("IsDead")) dead = *d;
      // Set before HitTrigger so that the hit reaction can tell a dying pawn from a surviving one;
      // a missing IsDead counts as alive.
      state->Presentation().Board().PawnAnimatorBool(id, "IsDead", dead);
      state->Presentation().Board().PawnAnimatorTrigger(id, "HitTrigger");
    } else if (pawn->ProxyObject) {
      SetFlag(pawn->ProxyObject->Blackboard(), true);
    }
  }
  t->End(true);
  co_return;
}

bool TriggerDamageReact(CatalogueTaskAccess& t) {
  std::vector<int32_t> ids = P::Ids(t, "Target");
  // Nothing to react to, or an agent that is not a pawn, ends the task as a success so the graph
  // goes on.
  if (ids.empty() || !AgentPawn(t)) {
    t.End(true);
    return false;
  }
  t.StartOnTask(DamageReact(&t, std::move(ids)));
  return false;
}

// Holds back only an attacker that faces a pawn; a defender, or an attacker of a player, goes
// straight to the cleanup. The wait is over when the defender's DamageReact raises the flag on
// this blackboard.
engine::Routine WaitForCombatant(CatalogueTaskAccess* t, bool pawnCombat) {
  platform::graph::Blackboard* bb = t->task().blackboard();
  if (pawnCombat && P::Param<bool>(*t, "IsAttacker")) {
    float waited = 0.0f;
    while (!FlagRaised(bb)) {
      // Bounds the wait, so a defender that never gives permission cannot stall the graph. The
      // attacker strikes anyway after the break.
      if (waited >= P::kMaxEffectWaitSeconds) {
        Tolvar::Log::Warn("Graphs",
                          fmt::format("WaitForCombatantToFinish: no permission to strike after {} s",
                                      P::kMaxEffectWaitSeconds));
        break;
      }
      co_await engine::NextFrame{};
      // Added after the await, so it counts the time of the frame that was just waited for.
      waited += engine::Time::deltaTime;
    }
    if (ClientStateBehaviour* state = P::State(*t); state && P::Host(*t))
      state->Presentation().Board().PawnAnimatorTrigger(P::Host(*t)->LivingID(), "PawnAttackAfterWait");
  }
  // Runs on each path through the routine, timed out or not, so a raised flag does not carry over
  // into the next fight.
  if (bb) bb->RemoveVariable(kPermitted);
  t->End(true);
}

bool WaitForCombatantToFinish(CatalogueTaskAccess& t) {
  t.StartOnTask(WaitForCombatant(&t, FirstTargetIsPawn(t)));
  return false;
}

// Goes through the targets, but waits for, resets and triggers the agent's own pawn. A target that
// is a pawn is what makes it act, so a fight against a player alone changes nothing.
engine::Routine CombatEnd(CatalogueTaskAccess* t, std::vector<int32_t> ids) {
  ClientStateBehaviour* state = P::State(*t);
  ClientProxy* host = P::Host(*t);
  for (int32_t id : ids) {
    if (!state || !host || !P::Find<ClientPawn>(state->NetState(), id)) continue;
    platform::graph::Blackboard* bb = host->Blackboard();
    const bool* dead = bb ? bb->GetValue<bool>("IsDead") : nullptr;
    // Read anew for each target because the await below can span many frames, in which the agent
    // may die. A dead agent is not brought back to its resting pose.
    if (dead && *dead) continue;
    co_await state->Presentation().Board().WaitForPawnAnimatorState(host->LivingID(), "Scale_Up_Idle");
    state->Presentation().Board().ResetPawn(host->LivingID());
    // Clears a CombatEnd trigger that may still be pending before setting a new one.
    state->Presentation().Board().PawnAnimatorResetTrigger(host->LivingID(), "CombatEnd");
    state->Presentation().Board().PawnAnimatorTrigger(host->LivingID(), "CombatEnd");
  }
  t->End(true);
}

bool TriggerCombatEnd(CatalogueTaskAccess& t) {
  t.StartOnTask(CombatEnd(&t, P::Ids(t, "Target")));
  return false;
}

// ---- The attack effect: it flies from the attacker to its targets and
// impacts spawn where it lands ----

struct CombatEffectsState {
  // The entry chosen by the last run that found one.
  std::optional<PawnCombatEffect> chosen;
};

// Either reference can be null, and the users test each one separately.
struct CombatTuning {
  engine::Ref<PawnEffectPreferences> effects;
  engine::Ref<PawnLayoutPreferences> layout;
};

// Yields two null references when there is no app or no preferences. PlayCombatEffects then works
// with offsets of zero and scales of 1.
CombatTuning Tuning() {
  CombatTuning tuning;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences) {
    tuning.effects = app->Preferences->GetPreference<PawnEffectPreferences>();
    tuning.layout = app->Preferences->GetPreference<PawnLayoutPreferences>();
  }
  return tuning;
}

// One flight's data, shared by the task and the routine on the agent.
struct Flight {
  PS effect;
  VfxPostionData positionData;
  // The rotation toward the target, taken right after the spawn; the flight turns the effect back
  // to it once the swing has let go.
  engine::Quaternion startRotation;
  float travelTime = 0.0f;
  // Without a curve the effect moves at an even pace.
  std::optional<engine::AnimationCurve> curve;
  // Index in targets of the trampled player, which gets no impact; -1 means no target is skipped.
  int32_t skip = -1;
  std::vector<int32_t> targets;
  engine::Vector3 yOffset;
  GameConstants::DamageType damage = GameConstants::DamageType::Small;
  PawnCombatEffect entry;
  float pawnScale = 1.0f, playerScale = 1.0f;
  int32_t agentId = -1;
  // Matched by index: damageDone[i] was dealt to damageDoneTarget[i].
  std::vector<int32_t> damageDone, damageDoneTarget;
  SharedConstants::Color color = SharedConstants::Color::Colorless;
  // Tested before use, because the flight lasts several frames and the state may be gone by then.
  engine::Ref<ClientStateBehaviour> state;
  // Set at the end of FlyAttackEffect and polled by UntilFlightEnds; it is the one signal between
  // the two routines.
  bool finished = false;
};

void TintAs(const PS& ps, const Flight& f) {
  if (ps && f.state) f.state->Presentation().Board().TintEffect(ps, f.color);
}

// The damage an impact shows: the entry of the target's id (the agent's own
// entry when the agent is listed); 0 when missing.
int32_t DamageFor(const Flight& f, int32_t target) {
  const auto& ids = f.damageDoneTarget;
  // The agent's entry wins over the target's. For ids {4, 9}, damage {3, 5}, agent 2 and target 9
  // the result is 5; with ids {2, 9} it would be 3.
  auto at = std::find(ids.begin(), ids.end(), f.agentId);
  if (at == ids.end()) at = std::find(ids.begin(), ids.end(), target);
  const auto i = static_cast<std::size_t>(at - ids.begin());
  return at != ids.end() && i < f.damageDone.size() ? f.damageDone[i] : 0;
}

// Spawns one impact per target still present, with the template picked by damage size; any size
// other than Small or Medium takes the high one. The start position is the landing point, which
// stands until a pawn target supplies a place of its own.
void SpawnImpacts(const Flight& f, engine::Ref<BattleSounds> audio) {
  engine::Vector3 position = f.positionData.EndPosition;
  const PS& tmpl = f.damage == GameConstants::DamageType::Small    ? f.entry.PawnCombatDamageEffectLow
                   : f.damage == GameConstants::DamageType::Medium ? f.entry.PawnCombatDamageEffect
                                                                   : f.entry.PawnCombatDamageEffectHigh;
  for (std::size_t i = 0; i < f.targets.size() && f.state; ++i) {
    if (static_cast<int32_t>(i) == f.skip) continue;
    const int32_t id = f.targets[i];
    const auto pawn = P::Find<ClientPawn>(f.state->NetState(), id);
    const auto player = pawn ? nullptr : P::Find<ClientPlayer>(f.state->NetState(), id);
    // A pawn needs its PawnBehavior to receive an impact, while a player needs only to be found.
    if ((!pawn || !pawn->PawnBehavior) && !player) continue;
    if (!tmpl) continue;
    Tolvar::Log::Trace("Animation",
                       fmt::format("PlayPawnCombatEffects Particles {}", tmpl->gameObject().name()));
    if (pawn)
      if (std::optional<engine::Vector3> at = P::PositionOf(id, *f.state)) position = *at + f.yOffset * 2.0f;
    PS impact = P::Spawn(*tmpl, position, tmpl->transform().rotation());
    if (!impact) continue;
    const float scale = pawn ? f.pawnScale : f.playerScale;
    impact->transform().SetLocalScale({scale, scale, scale});
    if (audio)
      audio->SetRTPCValueDamageReceived(DamageFor(f, id),
                                        engine::Ref<engine::GameObject>(&impact->gameObject()));
    TintAs(impact, f);
    P::KillOnceDone(impact);
  }
}

// On the agent's component: waits until the swing lets the effect go, then
// flies it along the curve to where it lands.
engine::Routine FlyAttackEffect(std::shared_ptr<Flight> f, engine::Ref<engine::Transform> agent) {
  engine::Ref<BattleSounds> audio = DynamicRef<>::FindByType<BattleSounds>();
  float held = 0.0f;
  for (;;) {
    // Looked up again each frame, since the agent or its component may vanish during the wait. No
    // component, an effect already released or an effect that is gone ends the wait at once.
    engine::Ref<CombatWeaponAnimationEvent> release =
        agent ? agent->gameObject().GetComponent<CombatWeaponAnimationEvent>() : nullptr;
    if (!release || !release->IsVFXParentedToPawn || !f->effect) break;
    if (held >= P::kMaxEffectWaitSeconds) {
      Tolvar::Log::Warn("Graphs", "PlayPawnCombatEffects: the swing never let the effect go");
      // After the time limit the effect is detached here, because one still bound to the pawn
      // would be moved by it during the flight.
      release->SetVFXParentToNull();
      break;
    }
    co_await engine::NextFrame{};
    held += engine::Time::deltaTime;
  }
  if (f->effect) {
    if (audio) audio->PlayCombatWeaponStartSound(engine::Ref<engine::GameObject>(&f->effect->gameObject()));
    engine::Transform& moved = f->effect->transform();
    // Read only after the release: until then the swing carries the effect along, so its spawn
    // position would be out of date.
    const engine::Vector3 from = moved.position();
    const engine::Quaternion fromRotation = moved.rotation();
    engine::Ref<CombatWeaponAnimator> weapon = f->effect->gameObject().GetComponent<CombatWeaponAnimator>();
    float elapsed = 0.0f;
    for (;;) {
      elapsed += engine::Time::deltaTime;
      const float t = FlightFraction(elapsed, f->travelTime);
      // The curve may overshoot; the clamp keeps the effect between its start and its landing
      // point.
      const float k = std::clamp(f->curve ? f->curve->Evaluate(t) : t, 0.0f, 1.0f);
      moved.SetPosition(engine::Vector3::Lerp(from, f->positionData.EndPosition, k));
      // The turn is complete once k reaches 0.25: at k = 0.1 it is 40 percent done.
      moved.SetRotation(
          engine::Quaternion::Lerp(fromRotation, f->startRotation, std::clamp(k * 4.0f, 0.0f, 1.0f)));
      co_await engine::NextFrame{};
      // The effect may be destroyed during the awaited frame, and moved refers to its transform,
      // so this test has to come before the next pass uses it.
      if (!f->effect) break;
      // The weapon's tip can arrive before its root does. A squared distance below 1 means the tip
      // is within one unit of the landing point, and the flight ends early.
      if (weapon && weapon->ImpactVFXPosition &&
          (weapon->ImpactVFXPosition->position() - f->positionData.EndPosition).sqrMagnitude() < 1.0f)
        break;
      // Tested after the await, so the final position is held for a frame before the effect is
      // stopped.
      if (t >= 1.0f) break;
    }
  }
  if (f->effect) {
    f->effect->Stop(true);
    P::KillOnceDone(f->effect);
  }
  // An exception from the impacts must not leave this routine before finished is set, or the
  // waiting task would sit until its time limit.
  try {
    SpawnImpacts(*f, audio);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn("Graphs", std::string("PlayPawnCombatEffects: impacts left out: ") + e.what());
  }
  f->finished = true;
}

// Keeps the task open while the flight runs elsewhere. The limit is twice the usual one because
// FlyAttackEffect may spend one full limit waiting for the release before it even starts to move.
engine::Routine UntilFlightEnds(CatalogueTaskAccess* t, std::shared_ptr<Flight> f) {
  float waited = 0.0f;
  while (!f->finished) {
    // The flight runs on the agent: one that goes with its agent never ends.
    if (waited >= 2.0f * P::kMaxEffectWaitSeconds) {
      Tolvar::Log::Warn("Graphs", "PlayPawnCombatEffects: the attack effect never landed, going on");
      break;
    }
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  }
  t->End(true);
}

// Returns a copy, empty when the blackboard, the variable or the list is missing.
std::vector<int32_t> IntList(platform::graph::Blackboard* bb, const char* name) {
  const Ids* list = bb ? bb->GetValue<Ids>(name) : nullptr;
  return list && *list ? std::vector<int32_t>((*list)->begin(), (*list)->end()) : std::vector<int32_t>{};
}

// Gathers what the flight needs into one shared Flight, spawns the effect, then starts two
// routines: FlyAttackEffect on the host does the moving, and UntilFlightEnds ends the task. If a
// precondition is missing it finishes through P::Done without spawning anything.
bool PlayCombatEffects(CatalogueTaskAccess& t) {
  const std::vector<int32_t> targets = P::Ids(t, "Target");
  ClientStateBehaviour* state = P::State(t);
  ClientProxy* host = P::Host(t);
  engine::Transform* agent = P::AgentNode(t);
  if (targets.empty() || !state || !host || !agent) return P::Done(t);
  const CombatTuning tuning = Tuning();
  const float minTime = P::Param<float>(t, "MinimumTravelTime", 0.1f);
  const float maxTime = P::Param<float>(t, "MaximumTravelTime", 0.4f);

  // The travel time, scaled between twice the field offset and the distance
  // between the two sides.
  auto f = std::make_shared<Flight>();
  engine::Ref<ResolutionMonitor> screen = DynamicRef<>::FindByType<ResolutionMonitor>();
  const bool portrait = screen && screen->CurrentOrientation() == ResolutionMonitor::Orientation::Portrait;
  const float field =
      tuning.layout ? (portrait ? tuning.layout->PortraitFieldYOffset : tuning.layout->LandscapeFieldYOffset)
                    : 0.0f;
  const engine::Vector3 agentAt = agent->position();
  // A side without a player or a position counts as the origin.
  const auto sideAt = [&](bool local) -> engine::Vector3 {
    const std::shared_ptr<ClientPlayer>& p = local ? state->LocalPlayer() : state->RemotePlayer();
    std::optional<engine::Vector3> at = p ? P::PositionOf(p->LivingID(), *state) : std::nullopt;
    return at.value_or(engine::Vector3::zero());
  };
  const engine::Vector3 local = sideAt(true), remote = sideAt(false);
  // Measures between the two sides in x and z, but takes the height difference from the agent
  // instead of the local player.
  const float reference =
      engine::Vector3{remote.x - local.x, remote.y - agentAt.y, remote.z - local.z}.magnitude();
  const std::optional<engine::Vector3> first = P::PositionOf(targets.front(), *state);
  f->travelTime =
      AdjustedTravelTime(minTime, maxTime, first ? (*first - agentAt).magnitude() : 0.0f, reference, field);
  const float yOffset =
      tuning.layout ? tuning.layout->AttackYOffset * tuning.layout->YOffsetMultiplierForPawnCombatVFX : 0.0f;
  // Despite its name the offset runs along the agent's forward direction, not straight up.
  f->yOffset = agent->forward().normalized() * yOffset;

  auto& s = t.StateAs<CombatEffectsState>();
  const auto kind = P::Param<SharedConstants::PawnCombatType>(t, "PawnCombatType");
  // The first entry of the matching kind wins. With no match the entry from an earlier run stays
  // chosen, and the task gives up only if there has never been one.
  if (tuning.effects)
    for (const PawnCombatEffect& e : tuning.effects->PawnCombatEffects)
      if (e.PawnCombatType == kind) {
        s.chosen = e;
        break;
      }
  if (!s.chosen) return P::Done(t);
  f->entry = *s.chosen;
  f->targets = targets;
  f->damage = P::Param<GameConstants::DamageType>(t, "DamageType");
  f->curve = P::Param<GraphCurve>(t, "YCurveForVFXObject").curve;
  f->state = engine::Ref<ClientStateBehaviour>(state);
  f->agentId = host->LivingID();
  if (tuning.effects) {
    f->pawnScale = tuning.effects->PawnAttackingPawnVFXScale;
    f->playerScale = tuning.effects->PawnAttackingPlayerVFXScale;
  }
  platform::graph::Blackboard* bb = t.task().blackboard();
  f->damageDone = IntList(bb, "DamageDone");
  f->damageDoneTarget = IntList(bb, "DamageDoneTarget");
  const auto* colour = bb ? bb->GetValue<SharedConstants::Color>("PawnAttackVFXColor") : nullptr;
  auto* card = dynamic_cast<AgentProxy*>(host);
  // A colour on the blackboard overrides the card's own; a host that is not an AgentProxy falls
  // back to Colorless.
  f->color = colour ? *colour : card ? card->Color : SharedConstants::Color::Colorless;
  const int32_t* dealt = bb ? bb->GetValue<int32_t>("DamageTaken") : nullptr;
  const std::shared_ptr<ClientPawn> agentPawn = P::Find<ClientPawn>(state->NetState(), host->LivingID());
  const bool trample = agentPawn && agentPawn->HasKeyWord(SharedConstants::KeyWords::Trample);
  engine::Ref<BattleSounds> audio = DynamicRef<>::FindByType<BattleSounds>();
  engine::Ref<PawnEffectPreferences> effects = tuning.effects;
  const bool scaleAndAttack = P::Param<bool>(t, "IsScaleAndAttack");

  // Finds a landing point for each target: a pawn's gets the doubled offset, a player's is the
  // plain position. A target without a position, or an entry without an effect template, spawns
  // nothing.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    std::optional<engine::Vector3> target;
    if (auto pawn = P::Find<ClientPawn>(state->NetState(), targets[i])) {
      if (std::optional<engine::Vector3> at = P::PositionOf(targets[i], *state))
        target = *at + f->yOffset * 2.0f;
    } else if (P::Find<ClientPlayer>(state->NetState(), targets[i])) {
      if (trample && i > 0 && P::Find<ClientPawn>(state->NetState(), targets[i - 1])) {
        f->skip = static_cast<int32_t>(i);  // the trampled player takes no effect
        continue;
      }
      target = P::PositionOf(targets[i], *state);
    }
    if (!target || !f->entry.PawnCombatVFX) continue;
    const engine::Vector3 start = agent->position() + f->yOffset;
    PS effect = engine::Instantiate(*f->entry.PawnCombatVFX, start,
                                    f->entry.PawnCombatVFX->transform().rotation(), agent);
    if (!effect) continue;
    // Takes the agent's height, so a target that stands higher or lower does not tilt the effect.
    const engine::Vector3 look{target->x, agentAt.y, target->z};
    // A zero vector has no direction to look in; the effect then keeps the rotation of its
    // template.
    if ((look - start).sqrMagnitude() > 0.0f)
      effect->transform().SetRotation(engine::Quaternion::LookRotation(look - start));
    f->startRotation = effect->transform().rotation();
    // Stretches or squeezes the weapon's swing so that it ends about when the effect lands:
    // release time in the pawn's clip, plus travel time, plus two frames. A weapon clip of 1 s
    // with release at 0.3 s, travel 0.25 s and frames of 0.02 s plays at 1 / 0.59, about 1.69
    // times its speed.
    if (engine::Ref<CombatWeaponAnimator> weapon = effect->gameObject().GetComponent<CombatWeaponAnimator>();
        weapon && weapon->WeaponSwingAnimator && effects)
      if (engine::Ref<engine::AnimationClip> clip = effects->FetchPawnSwingClip(scaleAndAttack, f->damage))
        for (const engine::AnimationEvent& e : clip->events())
          if (e.functionName == "SetVFXParentToNull" && weapon->WeaponSwingAnimationClip)
            weapon->WeaponSwingAnimator->speed = weapon->WeaponSwingAnimationClip->length() /
                                                 (e.time + f->travelTime + 2.0f * engine::Time::deltaTime);
    if (audio)
      audio->SetRTPCValueDamageDealt(dealt ? *dealt : 0,
                                     engine::Ref<engine::GameObject>(&effect->gameObject()));
    TintAs(effect, *f);
    effect->Play(true);
    f->effect = effect;
    f->positionData = VfxPostionData(start, *target);
    if (audio)
      audio->SetRTPCValueAttackProjectileTimeTravelled(engine::Ref<engine::GameObject>(&effect->gameObject()),
                                                       f->travelTime);
  }
  // The effect is handed to the release component before the flight starts, because
  // FlyAttackEffect begins by asking that component whether the effect is still held.
  if (engine::Ref<CombatWeaponAnimationEvent> release =
          agent->gameObject().GetComponent<CombatWeaponAnimationEvent>();
      release && f->effect)
    release->UpdateVFXList(f->effect);
  engine::Routine flight = FlyAttackEffect(f, engine::Ref<engine::Transform>(agent));
  // Started even when no effect was spawned: the flight then passes over the movement and goes
  // directly to the impacts.
  host->StartCoroutine(std::move(flight));
  t.StartOnTask(UntilFlightEnds(&t, f));
  return false;
}

// --- Pawn animations ---

struct AnimationState {
  bool played = false;
  // Pairs of pawn id and the name triggered on it, which are waited for later.
  std::vector<std::pair<int32_t, std::string>> anims;
};

// Serves both animation tasks, told apart by class name. It triggers the pawns first and then, if
// asked to, waits for them.
bool PlayAnimation(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<AnimationState>();
  // Cleared on each run, or the pairs of an earlier run would be waited for again.
  s = {};
  ClientStateBehaviour* state = P::State(t);
  if (!state) {
    t.End(true);
    return false;
  }
  // The targets are the agent's own "Target" variable (the owner-dependent
  // class needs it even for the agent itself).
  const bool byOwner = t.task().className() == "PlayAnimationBasedOnOwner";
  Ids listed;
  const bool hasTargets = MapValue(AgentVariables(t), "Target", listed) && listed;
  if ((byOwner || P::Param<bool>(t, "AnimateTarget")) && !hasTargets) {
    t.End(true);
    return false;
  }
  std::vector<int32_t> ids;
  if (P::Param<bool>(t, "AnimateTarget"))
    ids = *listed;
  else if (P::Host(t))
    ids.push_back(P::Host(t)->LivingID());
  for (int32_t id : ids) {
    auto pawn = P::Find<ClientPawn>(state->NetState(), id);
    if (!pawn) continue;
    std::string name = P::Param<std::string>(t, "stateName");
    if (byOwner) {
      // Compares the player objects themselves. A pawn without a player, or a state without a
      // local one, counts as remote.
      const bool local =
          pawn->Player() && state->LocalPlayer() && pawn->Player() == state->LocalPlayer().get();
      name = P::Param<std::string>(t, local ? "stateNameForLocal" : "stateNameForRemote");
    }
    if (name.empty()) continue;
    // The same name serves as the trigger here and as the state to wait for below, so the animator
    // has to use it for both.
    state->Presentation().Board().PawnAnimatorTrigger(id, name);
    s.anims.emplace_back(id, name);
  }
  if (!P::Param<bool>(t, "waitUntilFinish") || s.anims.empty()) {
    t.End(true);
    return false;
  }
  // The lambda captures nothing and gets its data as parameters: those are stored in the
  // coroutine, while captures would die with the temporary lambda at the first suspension. The
  // pawns are awaited one after another, and the state is tested again before each.
  t.StartOnTask([](CatalogueTaskAccess* task, engine::Ref<ClientStateBehaviour> hub,
                   std::vector<std::pair<int32_t, std::string>> anims) -> engine::Routine {
    for (auto& [id, name] : anims)
      if (hub) co_await hub->Presentation().Board().WaitForPawnAnimatorState(id, name);
    task->End(true);
  }(&t, engine::Ref<ClientStateBehaviour>(state), s.anims));
  return false;
}

constexpr const char* kCombat = "! Mirelle Actions/Animation/Combat";

// The names in the field strings are the ones the functions pass to P::Param, P::Ids and Write, so
// a rename has to be made in both places.
const TaskRow kNumberRows[] = {
    {"SeparateDamage", TaskBase::ProxyRule, "UseDamageTaken:bool; DamageType:DamageType", kCombat, nullptr,
     "Split damage by thresholds", &SeparateDamage},
    {"DamageCombatant", TaskBase::ProxyRule,
     "TargetDamage:list<int>; TargetCombatant:list<int>; TargetTrample:list<int>; Target:list<int>", kCombat,
     nullptr, "Damage combatant by (amount from dedi)", &DamageCombatant},
    {"DisplayDamage", TaskBase::ProxyRule, "TargetCombatant:list<int>", kCombat, nullptr,
     "Display Combat Damage", &DisplayDamage},
    {"DisplayTrampleDamage", TaskBase::ProxyRule, "", kCombat, nullptr, "Display Trample Damage",
     &DisplayTrampleDamage},
};

// A string literal that joins with the one beside it in each row. The rows start their own part
// with a semicolon, so none belongs at the end here.
#define ANIMATION_FIELDS \
  "AnimateTarget:bool; transitTime:float[0,10]=0.25#; waitUntilFinish:bool#; Target:list<int>"

// Both rows run PlayAnimation, which compares the class name with "PlayAnimationBasedOnOwner" to
// decide on the owner-dependent names; that string has to match the row.
const TaskRow kAnimationRows[] = {
    {"PlayAnimation", TaskBase::ProxyRule, ANIMATION_FIELDS "; stateName:string",
     "! Mirelle Actions/Animation", nullptr, "Animation for pawn '{stateName}'", &PlayAnimation},
    {"PlayAnimationBasedOnOwner", TaskBase::ProxyRule,
     ANIMATION_FIELDS "; stateNameForLocal:string; stateNameForRemote:string", "! Mirelle Actions/Animation",
     nullptr, "Play Pawn Animation based on owner(Local or Remote)", &PlayAnimation},
};

// The travel time defaults 0.1 and 0.4 appear again as fallbacks in PlayCombatEffects and should
// be changed together.
const TaskRow kCombatRows[] = {
    {"PlayPawnCombatAnimation", TaskBase::ProxyRule,
     "Target:list<int>; IsAttacker:bool; IsScaleAndAttack:bool; DamageType:DamageType", kCombat, nullptr,
     "Play pawn combat animations", &PlayCombatAnimation},
    {"PlayPawnCombatEffects", TaskBase::ProxyRule,
     "PawnCombatType:PawnCombatType; Target:list<int>; IsScaleAndAttack:bool; YCurveForVFXObject:Curve; "
     "MinimumTravelTime:float[0,10]=0.1; MaximumTravelTime:float[0,10]=0.4; DamageType:DamageType",
     kCombat, nullptr, "Play pawn combat effects at targets", &PlayCombatEffects},
    {"TriggerDamageReact", TaskBase::ProxyRule, "Target:list<int>; IsAttacker:bool; DamageType:DamageType",
     kCombat, nullptr, "Trigger damage react on Target", &TriggerDamageReact},
    {"WaitForCombatantToFinish", TaskBase::ProxyRule, "Target:list<int>; IsAttacker:bool", kCombat, nullptr,
     "Wait for combatant to finish", &WaitForCombatantToFinish},
    {"TriggerCombatEnd", TaskBase::ProxyRule, "Target:list<int>", kCombat, nullptr, "Trigger combat end",
     &TriggerCombatEnd},
};

// Registers the tables as a side effect of initialising this constant, whose value nobody reads.
// The && stops at the first Register that returns false, so the tables after it are then not
// registered.
[[maybe_unused]] const bool kCombatTasksRegistered = TaskCatalogue::Register("combat-numbers", kNumberRows) &&
                                                     TaskCatalogue::Register("animation", kAnimationRows) &&
                                                     TaskCatalogue::Register("combat", kCombatRows);

}  // namespace
}  // namespace Corvane

#undef ANIMATION_FIELDS

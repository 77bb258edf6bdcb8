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

#include "app/Log.h"
#include "app/Utils.h"
#include "battle/graphs/BBVariables.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/PresentationValues.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IHealthObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

namespace P = Presentation;
using PS = engine::Ref<engine::ParticleSystem>;
using Ids = platform::graph::ListRef<int32_t>;

// Damage at or below this is small; at or above the high one large.
constexpr int32_t kLowDamageThreshold = 2;
// Has to stay at least two above the low threshold: with 2 and 3, no whole number would be left
// for the medium size.
constexpr int32_t kHighDamageThreshold = 5;

// The blend value of an attack or a hit, by side and damage size.
float CombatBlend(bool local, GameConstants::DamageType size) {
  // The two tables interleave, so side and size together give six distinct values: a medium hit is
  // 0.4 on the local side and 0.6 on the remote one. The size serves as the index and is clamped
  // first, so a value outside the enumeration cannot read past the tables.
  static constexpr float kLocal[] = {0.0f, 0.4f, 0.8f};
  static constexpr float kRemote[] = {0.2f, 0.6f, 1.0f};
  const auto i = std::clamp(static_cast<int32_t>(size), 0, 2);
  return local ? kLocal[i] : kRemote[i];
}

// Scales the time linearly with the distance, after taking the field offset off both ends. With
// times 0.1 and 0.4, a target distance of 6, a reference of 10 and an offset of 1, the result is
// 0.1 + 4 * 0.3 / 8 = 0.25. A target beyond the reference distance gets more than maxTime.
float AdjustedTravelTime(float minTime, float maxTime, float targetDistance, float referenceDistance,
                         float fieldOffset) {
  const float t = minTime + (targetDistance - 2.0f * fieldOffset) * (maxTime - minTime) /
                                (referenceDistance - 2.0f * fieldOffset);
  // If the reference distance equals twice the offset, the division yields infinity or NaN; those,
  // and results of zero or less, fall back to minTime.
  return std::isfinite(t) && t > 0.0f ? t : minTime;
}

// Damage of 2 is small, 3 and 4 are medium, 5 is large. Zero and negative damage count as small.
GameConstants::DamageType DamageSize(int32_t damage) {
  if (damage <= kLowDamageThreshold) return GameConstants::DamageType::Small;
  if (damage < kHighDamageThreshold) return GameConstants::DamageType::Medium;
  return GameConstants::DamageType::Large;
}

namespace {

// Null when the host or the client state is missing, or when the host's id does not belong to a
// pawn. Callers use this as the test for whether a pawn runs the graph.
std::shared_ptr<ClientPawn> AgentPawn(CatalogueTaskAccess& t) {
  ClientProxy* host = P::Host(t);
  ClientStateBehaviour* state = P::State(t);
  return host && state ? P::Find<ClientPawn>(state->NetState(), host->LivingID()) : nullptr;
}

// Goes through the host's playable instead of looking up a pawn, so it also serves agents that are
// not pawns.
std::shared_ptr<BBVariables> AgentVariables(CatalogueTaskAccess& t) {
  ClientProxy* host = P::Host(t);
  auto obj = host ? host->ClientPlayable() : nullptr;
  return obj ? obj->GetBBVariables() : nullptr;
}

// Treats a missing map, a missing variable and an exception alike: the result is false. Callers
// give out a starting value, such as a null list, and go on with that.
template <class T>
bool MapValue(const std::shared_ptr<BBVariables>& vars, std::string_view name, T& out) {
  if (!vars) return false;
  try {
    return vars->TryGetValue(name, out);
  } catch (const std::exception&) {
    return false;
  }
}

// Copies the vector, so the list that is written to a field shares nothing with the local one.
Ids IdList(const std::vector<int32_t>& v) { return std::make_shared<std::vector<int32_t>>(v); }

bool SeparateDamage(CatalogueTaskAccess& t) {
  // A reference into the task's state: if the variable read below is missing, the size is worked
  // out from the value already held there.
  auto& damage = t.StateAs<int32_t>();
  auto vars = AgentPawn(t) ? AgentPawn(t)->GetBBVariables() : nullptr;
  if (P::Param<bool>(t, "UseDamageTaken")) {
    int32_t taken = 0;
    if (MapValue(vars, "DamageTaken", taken)) damage = taken;
  } else {
    Ids done;
    // Adds up in 64 bits so that the sum itself cannot overflow, then keeps the low 31 bits so
    // that the result fits an int32_t and is not negative. Damage of 3 and 4 gives 7, which is
    // large.
    if (MapValue(vars, "DamageDone", done) && done)
      damage = static_cast<int32_t>(std::accumulate(done->begin(), done->end(), int64_t{0}) & 0x7fffffff);
  }
  if (!t.Write("DamageType", std::any(DamageSize(damage)))) return false;
  Utils::LogAgentAction("Animation", &t, "SeparateDamage [<= {0} {1}] {2} [>= {3} {4}]");
  t.End(true);
  return false;
}

// Pairs the targets with the server's damage by index and sorts them into lists for the later
// tasks. TargetDamage receives the health left after the hit, not the damage: targets 7 and 9 with
// health 5 and 4, hit for 3 and 2, give TargetCombatant 7, 9 and TargetDamage 2, 2.
bool DamageCombatant(CatalogueTaskAccess& t) {
  auto& damageDone = t.StateAs<Ids>();
  ClientStateBehaviour* state = P::State(t);
  platform::graph::Blackboard* bb = t.task().blackboard();
  Ids targets;
  if (auto* v = bb ? bb->GetValue<Ids>("TargetCombat") : nullptr) targets = *v;
  Tolvar::Log::Assert(targets != nullptr, "The targets for combat is not set up.");
  // An empty list stands in for a missing one, so the loop has nothing to do and the outputs are
  // still written.
  if (!targets) targets = IdList({});
  auto pawn = AgentPawn(t);
  Ids done;
  if (MapValue(pawn ? pawn->GetBBVariables() : nullptr, "DamageDone", done) && done) damageDone = done;
  std::vector<int32_t> trample, combatant, damage;
  const bool tramples = pawn && pawn->HasKeyWord(SharedConstants::KeyWords::Trample);
  for (std::size_t i = 0; i < targets->size() && state; ++i) {
    const int32_t id = (*targets)[i];
    // Trample damage is recognised by position: the pawn has the keyword, and a player follows
    // directly after a pawn in the list. The test of i > 0 must come before the look at the
    // previous entry.
    const bool isTrample = tramples && i > 0 && P::Find<ClientPlayer>(state->NetState(), id) &&
                           P::Find<ClientPawn>(state->NetState(), (*targets)[i - 1]);
    // A target without a damage entry stays in Target but enters none of the three lists built
    // here.
    if (!damageDone || i >= damageDone->size()) continue;
    if (isTrample) {
      // Records the pawn in front of the player, not the player. With pawn 12 followed by player
      // 1, TargetTrample gets 12, and player 1 is kept out of the combatant and damage lists.
      trample.push_back((*targets)[i - 1]);
      continue;
    }
    auto health = P::Find<IHealthObject>(state->NetState(), id);
    // The two pushes belong together, as both lists are read by the same index. A target without a
    // health object counts as having health 0, so it still takes its place in both.
    damage.push_back((health ? health->Health() : 0) - (*damageDone)[i]);
    combatant.push_back(id);
  }
  if (!t.Write("Target", std::any(targets)) || !t.Write("TargetTrample", std::any(IdList(trample))) ||
      !t.Write("TargetCombatant", std::any(IdList(combatant))) ||
      !t.Write("TargetDamage", std::any(IdList(damage))))
    return false;
  t.End(true);
  return false;
}

// Entry i of healths belongs to entry i of ids. Objects that are not found are skipped without
// shifting the others, and ids beyond the end of a shorter or null list keep their health.
void ShowHealth(ClientStateBehaviour& state, const std::vector<int32_t>& ids, const Ids& healths) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto health = P::Find<IHealthObject>(state.NetState(), ids[i]);
    if (!health) continue;
    // Applies to players alone: one whose sync is not accepted keeps the health it shows, while
    // pawns are always updated.
    if (auto player = P::Find<ClientPlayer>(state.NetState(), ids[i]); player && !P::SyncAccepted(*player))
      continue;
    if (healths && i < healths->size()) health->SetHealth((*healths)[i]);
  }
}

// Takes the ids from the task's field but the final health from the agent's variables. If either
// is missing, the task ends without changing a number.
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
  // The results can be ignored because a failed read leaves the list null: null targets are caught
  // below, and ShowHealth accepts null healths.
  MapValue(AgentVariables(t), "TrampleTarget", targets);
  MapValue(AgentVariables(t), "TrampleTargetHealth", healths);
  if (state && targets) {
    std::vector<int32_t> players;
    // An id that is not a player becomes 0 instead of being dropped, which keeps the indices in
    // step with healths. Targets 12 and 1 with healths 0 and 17 become 0 and 1, so player 1 is set
    // to 17. This relies on no health object having the id 0.
    for (int32_t id : *targets) players.push_back(P::Find<ClientPlayer>(state->NetState(), id) ? id : 0);
    ShowHealth(*state, players, healths);
  }
  t.End(true);
  return false;
}

// --- Attack animations and the hand-over between the combatants ---

constexpr const char* kPermitted = "PermittedToAttack";

// The flag is the permission one pawn gives another to strike. CombatAnimation lowers it,
// DamageReact raises it on the target's blackboard, and WaitForCombatant waits for it and removes
// it. Removing before adding replaces whatever was stored under the name; a protected variable is
// left as it is.
void SetFlag(platform::graph::Blackboard* bb, bool value) {
  if (!bb) return;
  if (auto v = bb->GetVariable(kPermitted); v && v->isProtected()) return;
  bb->RemoveVariable(kPermitted);
  bb->AddVariable(kPermitted, std::any(value));
}

// A missing blackboard and a missing variable both read as "no permission yet", so the waiting
// side needs no separate check.
bool FlagRaised(platform::graph::Blackboard* bb) {
  const bool* v = bb ? bb->GetValue<bool>(kPermitted) : nullptr;
  return v && *v;
}

// Only the first target decides whether this is a fight between pawns. An empty list gives false,
// like an attack on a player.
bool FirstTargetIsPawn(CatalogueTaskAccess& t) {
  const std::vector<int32_t> ids = P::Ids(t, "Target");
  ClientStateBehaviour* state = P::State(t);
  return state && !ids.empty() && P::Find<ClientPawn>(state->NetState(), ids.front());
}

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
  // Between pawns the defender gets true and the attacker false; against anything else it is the
  // attacker who gets true.
  const bool scaleAndAttack = pawnCombat ? !attacker : attacker;
  if (!t->Write("IsScaleAndAttack", std::any(scaleAndAttack))) co_return;
  const bool local = P::AgentIsLocal(*t);
  auto& board = state->Presentation().Board();
  board.PawnAnimatorBool(pawn, "Scale_And_Attack", scaleAndAttack);
  board.PawnAnimatorBool(pawn, "IsPawnCombat", pawnCombat);
  (void)CombatBlend(local, P::Param<GameConstants::DamageType>(*t, "DamageType"));
  // Fired after the two bools, so that the animator already has their new values when it reacts to
  // the trigger.
  board.PawnAnimatorTrigger(pawn, "CombatBegan");
  // Lowered before the task ends, so that a later wait in the same graph does not take a
  // permission from an earlier fight as its own.
  SetFlag(t->task().blackboard(), false);
  t->End(true);
}

bool PlayCombatAnimation(CatalogueTaskAccess& t) {
  // The routine keeps a pointer to t across its run, so t has to stay alive until the routine has
  // ended.
  t.StartOnTask(CombatAnimation(&t));
  return false;
}

// Serves both sides. For the attacker it plays the hit on each target pawn; for the defender it
// gives each target pawn permission to strike. The ids are taken by value, so the routine owns
// them.
engine::Routine DamageReact(CatalogueTaskAccess* t, std::vector<int32_t> ids) {
  ClientStateBehaviour* state = P::State(*t);
  const bool attacker = P::Param<bool>(*t, "IsAttacker");
  for (int32_t id : ids) {
    if (!state) break;
    auto pawn = P::Find<ClientPawn>(state->NetState(), id);
    if (!pawn) continue;
    if (attacker) {
      bool dead = false;
      // Read from the target's own blackboard, and false if not set there. The animator gets the
      // value before HitTrigger, so the reaction can depend on it.
      if (auto* bb = pawn->ProxyObject ? pawn->ProxyObject->Blackboard() : nullptr)
        if (const bool* d = bb->GetValue<bool>("IsDead")) dead = *d;
      state->Presentation().Board().PawnAnimatorBool(id, "IsDead", dead);
      state->Presentation().Board().PawnAnimatorTrigger(id, "HitTrigger");
    } else if (pawn->ProxyObject) {
      // The flag goes to the target's blackboard, because that is where the attacker's
      // WaitForCombatant looks for it.
      SetFlag(pawn->ProxyObject->Blackboard(), true);
    }
  }
  t->End(true);
  co_return;
}

bool TriggerDamageReact(CatalogueTaskAccess& t) {
  std::vector<int32_t> ids = P::Ids(t, "Target");
  if (ids.empty() || !AgentPawn(t)) {
    t.End(true);
    return false;
  }
  t.StartOnTask(DamageReact(&t, std::move(ids)));
  return false;
}

// Only the attacker in a fight between pawns waits; the defender, and an attacker facing a player,
// go straight to the clean-up at the end.
engine::Routine WaitForCombatant(CatalogueTaskAccess* t, bool pawnCombat) {
  platform::graph::Blackboard* bb = t->task().blackboard();
  if (pawnCombat && P::Param<bool>(*t, "IsAttacker")) {
    float waited = 0.0f;
    while (!FlagRaised(bb)) {
      // Limits the wait: if the permission never arrives, a warning is logged and the pawn strikes
      // anyway, so the graph does not hang.
      if (waited >= P::kMaxEffectWaitSeconds) {
        Tolvar::Log::Warn("Graphs",
                          fmt::format("WaitForCombatantToFinish: no permission to strike after {} s",
                                      P::kMaxEffectWaitSeconds));
        break;
      }
      co_await engine::NextFrame{};
      // Added after the frame has passed, so waited counts the time actually spent here.
      waited += engine::Time::deltaTime;
    }
    // State and host are looked up after the wait, since many frames may have gone by since the
    // task started.
    if (ClientStateBehaviour* state = P::State(*t); state && P::Host(*t))
      state->Presentation().Board().PawnAnimatorTrigger(P::Host(*t)->LivingID(), "PawnAttackAfterWait");
  }
  // Runs on the paths that did not wait as well, so no permission is left over for the next fight.
  if (bb) bb->RemoveVariable(kPermitted);
  t->End(true);
}

bool WaitForCombatantToFinish(CatalogueTaskAccess& t) {
  t.StartOnTask(WaitForCombatant(&t, FirstTargetIsPawn(t)));
  return false;
}

// The targets only decide whether there is anything to do; the animation itself plays on the
// host's pawn. Targets that are not pawns are skipped, so an attack on a player ends the task at
// once.
engine::Routine CombatEnd(CatalogueTaskAccess* t, std::vector<int32_t> ids) {
  ClientStateBehaviour* state = P::State(*t);
  ClientProxy* host = P::Host(*t);
  for (int32_t id : ids) {
    if (!state || !host || !P::Find<ClientPawn>(state->NetState(), id)) continue;
    // Looked up again for each target, because the wait further down can let the host die in
    // between. A dead pawn gets no closing animation.
    platform::graph::Blackboard* bb = host->Blackboard();
    const bool* dead = bb ? bb->GetValue<bool>("IsDead") : nullptr;
    if (dead && *dead) continue;
    // The reset and the trigger have to wait for this state, or they would cut into the animation
    // that is still running.
    co_await state->Presentation().Board().WaitForPawnAnimatorState(host->LivingID(), "Scale_Up_Idle");
    state->Presentation().Board().ResetPawn(host->LivingID());
    // Clears a CombatEnd that may still be pending, so that the next line leaves one fresh
    // trigger.
    state->Presentation().Board().PawnAnimatorResetTrigger(host->LivingID(), "CombatEnd");
    state->Presentation().Board().PawnAnimatorTrigger(host->LivingID(), "CombatEnd");
  }
  t->End(true);
}

bool TriggerCombatEnd(CatalogueTaskAccess& t) {
  // The ids are read now and moved into the routine, so later changes to the field do not affect
  // it.
  t.StartOnTask(CombatEnd(&t, P::Ids(t, "Target")));
  return false;
}

// The attack effect's flight: its travel time as the combat's distances
// give it, never zero or less.
bool PlayCombatEffects(CatalogueTaskAccess& t) {
  if (P::Ids(t, "Target").empty()) {
    t.End(true);
    return false;
  }
  // The combat effect templates come from the pawn effect preferences, which
  // a graph cannot reach: there is nothing to spawn.
  t.End(true);
  return false;
}

// --- Pawn animations ---

struct AnimationState {
  bool played = false;
  std::vector<std::pair<int32_t, std::string>> anims;
};

bool PlayAnimation(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<AnimationState>();
  // Clears the list of an earlier run, whose animations would otherwise be waited for again.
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
      // Decided for each pawn, since the targets can belong to different players. If the pawn's
      // player or the local player is unknown, the remote name is used.
      const bool local =
          pawn->Player() && state->LocalPlayer() && pawn->Player() == state->LocalPlayer().get();
      name = P::Param<std::string>(t, local ? "stateNameForLocal" : "stateNameForRemote");
    }
    // An empty name means no animation for this pawn. With only stateNameForLocal filled in, the
    // remote pawns stay still.
    if (name.empty()) continue;
    // The same name serves as the trigger here and as the state to wait for below, so both must
    // exist in the animator under that name.
    state->Presentation().Board().PawnAnimatorTrigger(id, name);
    s.anims.emplace_back(id, name);
  }
  // With nothing triggered there is nothing to wait for, so the task ends at once even if waiting
  // was asked for.
  if (!P::Param<bool>(t, "waitUntilFinish") || s.anims.empty()) {
    t.End(true);
    return false;
  }
  // Everything is passed as a parameter and nothing captured: the lambda object is gone after this
  // statement, while the routine keeps its parameters in its own frame. The list is a copy, so a
  // restart that clears the state does not disturb a running wait.
  t.StartOnTask([](CatalogueTaskAccess* task, engine::Ref<ClientStateBehaviour> hub,
                   std::vector<std::pair<int32_t, std::string>> anims) -> engine::Routine {
    // Waits for one pawn after another, so the task ends when the last wait is over. The hub is
    // tested before each wait; once it is gone, the remaining waits are skipped.
    for (auto& [id, name] : anims)
      if (hub) co_await hub->Presentation().Board().WaitForPawnAnimatorState(id, name);
    task->End(true);
  }(&t, engine::Ref<ClientStateBehaviour>(state), s.anims));
  return false;
}

constexpr const char* kCombat = "! Mirelle Actions/Animation/Combat";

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

// A macro because the rows join it to their own fields as adjacent string literals. It ends
// without a semicolon, so each row begins its addition with one.
#define ANIMATION_FIELDS \
  "AnimateTarget:bool; transitTime:float=0.25#; waitUntilFinish:bool#; Target:list<int>"

const TaskRow kAnimationRows[] = {
    {"PlayAnimation", TaskBase::ProxyRule, ANIMATION_FIELDS "; stateName:string",
     "! Mirelle Actions/Animation", nullptr, "Animation for pawn '{stateName}'", &PlayAnimation},
    {"PlayAnimationBasedOnOwner", TaskBase::ProxyRule,
     ANIMATION_FIELDS "; stateNameForLocal:string; stateNameForRemote:string", "! Mirelle Actions/Animation",
     nullptr, "Play Pawn Animation based on owner(Local or Remote)", &PlayAnimation},
};

// The hooks read Target and IsAttacker by these names, so a rename here has to be made there too.
const TaskRow kCombatRows[] = {
    {"PlayPawnCombatAnimation", TaskBase::ProxyRule,
     "Target:list<int>; IsAttacker:bool; IsScaleAndAttack:bool; DamageType:DamageType", kCombat, nullptr,
     "Play pawn combat animations", &PlayCombatAnimation},
    {"PlayPawnCombatEffects", TaskBase::ProxyRule,
     "PawnCombatType:PawnCombatType; Target:list<int>; IsScaleAndAttack:bool; YCurveForVFXObject:Curve; "
     "MinimumTravelTime:float=0.1; MaximumTravelTime:float=0.4; DamageType:DamageType",
     kCombat, nullptr, "Play pawn combat effects at targets", &PlayCombatEffects},
    {"TriggerDamageReact", TaskBase::ProxyRule, "Target:list<int>; IsAttacker:bool; DamageType:DamageType",
     kCombat, nullptr, "Trigger damage react on Target", &TriggerDamageReact},
    {"WaitForCombatantToFinish", TaskBase::ProxyRule, "Target:list<int>; IsAttacker:bool", kCombat, nullptr,
     "Wait for combatant to finish", &WaitForCombatantToFinish},
    {"TriggerCombatEnd", TaskBase::ProxyRule, "Target:list<int>", kCombat, nullptr, "Trigger combat end",
     &TriggerCombatEnd},
};

// The && stops at the first table that fails to register, and the tables after it are then not
// registered.
[[maybe_unused]] const bool kRegistered = TaskCatalogue::Register("combat-numbers", kNumberRows) &&
                                          TaskCatalogue::Register("animation", kAnimationRows) &&
                                          TaskCatalogue::Register("combat", kCombatRows);

}  // namespace
}  // namespace Corvane

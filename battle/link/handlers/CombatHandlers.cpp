// Client handlers of the combat messages: attacker marks, the launch of an
// attack, the defence phase with its blocks and rejected blocks, the
// confirmation of each attacker, the hit on a hero and the fight between an
// attacker and its blocker.
//
// A message naming an object that is not there (or is of another kind) is
// refused at the step that uses it (HandlerRefusal, logged by the pump's
// guard); the match goes on with the next message.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/link/handlers/HandlerSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/AttackAnimation.h"
#include "battle/protocol/messages/AttackLaunched.h"
#include "battle/protocol/messages/BeginDefense.h"
#include "battle/protocol/messages/CombatAnimation.h"
#include "battle/protocol/messages/DrawBlockerReticle.h"
#include "battle/protocol/messages/EndDefense.h"
#include "battle/protocol/messages/PawnDefenseRejected.h"
#include "battle/protocol/messages/RunAttackConfirmed.h"
#include "battle/protocol/messages/ShowAttacker.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using KeyWords = SharedConstants::KeyWords;

// Finds a pawn or throws a HandlerRefusal carrying the message name, the id and the role, so
// callers use the result without a null test. The role tells attacker and blocker apart in a
// message that names two pawns.
std::shared_ptr<ClientPawn> Pawn(ClientStateBehaviour& state, std::string_view message, int32_t id,
                                 std::string_view role = {}) {
  return Refuse::UnlessFound<ClientPawn>(state.NetState(), message, id, role);
}

// The same lookup for players, with the same promise of a non-null result.
std::shared_ptr<ClientPlayer> Player(ClientStateBehaviour& state, std::string_view message, int32_t id,
                                     std::string_view role = {}) {
  return Refuse::UnlessFound<ClientPlayer>(state.NetState(), message, id, role);
}

using Handlers::IsLocal;

// Writes a list of living ids into the pawn's graph blackboard.
void WriteIds(ClientPawn& pawn, std::string_view name, std::vector<int32_t> ids) {
  engine::Ref<platform::graph::Blackboard> bb = pawn.Blackboard();
  if (!bb) return;
  // The list is stored as a shared_ptr to a vector, the type AttackAnimation asks for when it
  // reads "Target". An std::any matches by exact type, so storing a plain vector would make such a
  // read fail.
  auto value = std::make_shared<std::vector<int32_t>>(std::move(ids));
  // SetValue answers false when it could not write the value; the variable is then added under
  // that name.
  if (!bb->SetValue(name, std::any(value))) bb->AddVariable(std::string(name), std::any(value));
}

// Works like WriteIds, but stores a plain bool. A pawn without a blackboard is left alone.
void WriteFlag(ClientPawn& pawn, std::string_view name, bool flag) {
  engine::Ref<platform::graph::Blackboard> bb = pawn.Blackboard();
  if (!bb) return;
  if (!bb->SetValue(name, std::any(flag))) bb->AddVariable(std::string(name), std::any(flag));
}

// Replaces the pawn's variable map and copies it into its blackboard.
void TakeVariables(ClientPawn& pawn, const std::shared_ptr<BBVariables>& map) {
  // A null map means the message brings no new variables, and both the pawn and its blackboard
  // keep what they have. A pawn without a blackboard still receives the map.
  if (!map) return;
  pawn.SetBBVariables(map);
  if (engine::Ref<platform::graph::Blackboard> bb = pawn.Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, map);
}

// Tells AttackAnimation whether it must wait for the whole tail. Empty entries in the graph list
// are skipped, and a pawn without a proxy counts as having no such graph.
bool HasOnDamageGraph(const ClientPawn& pawn) {
  if (!pawn.ProxyObject) return false;
  for (const auto& graph : pawn.ProxyObject->Graphs)
    if (graph && dynamic_cast<const OnDamage*>(graph.get())) return true;
  return false;
}

}  // namespace

engine::Routine ShowAttacker::ProcessMessageClient(ClientStateBehaviour& state) {
  Pawn(state, "ShowAttacker", PawnLivingID)
      ->HandleAttackToggle(IsAttacking, UpdateForOwner, ForceAttackPosition);
  co_return;
}

engine::Routine AttackLaunched::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> attacker = Player(state, "AttackLaunched", PlayerLivingID);
  // The attackers are stored on the player first, because LaunchAttack is handed the player and
  // not the list.
  attacker->SetAttackers(AttackingPawns);
  state.LaunchAttack(*attacker);
  co_return;
}

engine::Routine BeginDefense::ProcessMessageClient(ClientStateBehaviour& state) {
  const bool localDefends = IsLocal(state, DefendingPlayerID);
  state.Presentation().Banners().LeaveBreadcrumb(std::string("Begin ") + (localDefends ? "Local" : "Remote") +
                                                 "Player Defense");
  // Both players are looked up before either is changed, so an unknown defender cannot leave the
  // attacker with a new attacker list.
  std::shared_ptr<ClientPlayer> attacker = Player(state, "BeginDefense", AttackingPlayerID, "attacker");
  std::shared_ptr<ClientPlayer> defender = Player(state, "BeginDefense", DefendingPlayerID, "defender");
  // Blocks still pending from an earlier defence are dropped before the new phase starts.
  defender->PendingDefenders.clear();
  attacker->SetAttackers(AttackingPawns);
  engine::Routine start = state.StartDefense(attacker, defender, PhaseStep);
  co_await start;
  // Choosing blockers is set up on the defending client alone, and after StartDefense has
  // finished. The other client is done at this point.
  if (!localDefends) co_return;
  // Copied into an ordered map, so the blockers are handed over by ascending id whatever the order
  // in the message's container.
  const std::map<int32_t, std::vector<int32_t>> blockers(DefendPawnDict.begin(), DefendPawnDict.end());
  std::vector<int32_t> attackers = AttackingPawns;
  defender->DefenseSetup(blockers, attackers);
}

engine::Routine EndDefense::ProcessMessageClient(ClientStateBehaviour& state) {
  for (int32_t id : DefensivePawns) {
    std::shared_ptr<ClientPawn> pawn;
    // A pawn that has left the board or has no view is skipped rather than refused, so one missing
    // id does not stop the glow of the others.
    if (!state.NetState().TryFindNetObject<ClientPawn>(id, pawn) || !pawn->PawnBehavior) continue;
    state.Presentation().Board().UpdateDefenseGlow(id, true);
  }
  co_return;
}

engine::Routine DrawBlockerReticle::ProcessMessageClient(ClientStateBehaviour& state) {
  // The results of these two lookups are unused; they refuse the message before any reticle moves
  // if either pawn is unknown.
  Pawn(state, "DrawBlockerReticle", AttackerLivingID, "attacker");
  Pawn(state, "DrawBlockerReticle", DefenderLivingID, "blocker");
  IBattleInput& input = state.Presentation().Input();
  engine::Routine move =
      input.MoveBlockerReticle(DefenderLivingID, AttackerLivingID, state.UIPrefs().TravelTimeForReticle);
  co_await move;
  input.ShowTargetMarker(AttackerLivingID, true);
  const float stays = state.UIPrefs().TimeReticleStays;
  // A time of zero or less skips the wait, and the reticle and the marker are then hidden as soon
  // as the move has ended.
  if (stays > 0.0f) co_await engine::Seconds{stays};
  input.HideBlockerReticle(DefenderLivingID);
  input.ShowTargetMarker(AttackerLivingID, false);
}

engine::Routine PawnDefenseRejected::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> blocker = Pawn(state, "PawnDefenseRejected", DefenderLivingID, "blocker");
  std::shared_ptr<ClientPawn> attacker = Pawn(state, "PawnDefenseRejected", AttackerLivingID, "attacker");
  if (attacker->PawnBehavior) state.Presentation().Input().EnableAttackSlide(AttackerLivingID);
  ClientPlayer* owner = blocker->Player();
  // erase returns how many entries it removed, so the glow is switched off just when this blocker
  // really was pending. A repeated rejection or an ownerless blocker changes no glow.
  if (owner && owner->PendingDefenders.erase(blocker) > 0)
    state.Presentation().Board().UpdateDefenseGlow(DefenderLivingID, false);
  co_return;
}

engine::Routine RunAttackConfirmed::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = Pawn(state, "RunAttackConfirmed", LivingID);
  // Must come before the status check and the keyword test, so that both look at the pawn with the
  // variables of this message.
  TakeVariables(*pawn, BBVariables);
  engine::Routine status = state.Presentation().Board().CheckPawnStatus(*pawn);
  co_await status;
  // The graphs run when this message itself brings "KeyWords" and the pawn has the Attack keyword.
  // A message without variables ends after the status check, even if the pawn already has the
  // keyword.
  if (BBVariables && BBVariables->ContainsKey("KeyWords") && pawn->HasKeyWord(KeyWords::Attack)) {
    state.Presentation().Board().RunStatusIconActivateVFX(*pawn, KeyWords::Attack);
    engine::Routine graphs = pawn->RunBehaviourTree("OnAttackersConfirmedBehaviour");
    co_await graphs;
  }
}

namespace {

// The tail of a hero hit: the attacker's attack graphs, the defender's
// update, the attacker's reset. Runs as a tracked routine of the hub.
engine::Routine FinishAttack(engine::Ref<ClientStateBehaviour> hub, std::shared_ptr<AttackAnimation> message,
                             std::shared_ptr<ClientPlayer> player, std::shared_ptr<ClientPawn> attacker) {
  // The message copy, the player and the pawn are parameters taken by value, so the coroutine owns
  // them and they outlive this wait.
  engine::Routine graphs = attacker->RunBehaviourTree("OnPawnAttackBehaviour");
  co_await graphs;
  // The player's new health and mana are shown after the attack graphs have ended, so the numbers
  // do not change ahead of the hit. With EndDefense set, this update is left out.
  if (!message->EndDefense)
    player->UpdatePlayer(message->SyncIndex, message->PlayerBBVariables, message->PlayerMana,
                         message->PlayerTemporaryMana, message->PlayerReservedMana, message->PlayerMaxMana,
                         message->PlayerHealth, false);
  // Both are tested after the wait, because the hub or the pawn's view may have disappeared while
  // the graphs ran.
  if (hub && attacker->PawnBehavior) hub->Presentation().Board().ResetPawn(attacker->LivingID());
}

}  // namespace

engine::Routine AttackAnimation::ProcessMessageClient(ClientStateBehaviour& state) {
  engine::Ref<ClientStateBehaviour> hub(&state);
  IBattleInput& input = state.Presentation().Input();
  // Done before the lookups, so the button leaves the screen even if the attacker or the player
  // then turns out to be unknown.
  if (EndDefense) input.PassButtonOffScreen();
  std::shared_ptr<ClientPawn> attacker = Pawn(state, "AttackAnimation", AttackerLivingID, "attacker");
  std::shared_ptr<ClientPlayer> player = Player(state, "AttackAnimation", PlayerLivingID);
  // The hit is told from the side of the one who sees it: the local player's
  // own pawn attacking, or the opponent's.
  const bool ownAttacker = attacker->Player() && IsLocal(state, attacker->Player()->LivingID());
  state.Presentation().Heroes().TriggerReaction(ownAttacker ? "PawnAttack" : "OpponentPawnAttack");
  // Gives "TargetCombat" its own copy of the ids in "Target", so a later change to one list does
  // not show in the other. If "Target" is absent or holds a null pointer, "TargetCombat" stays as
  // it was.
  if (engine::Ref<platform::graph::Blackboard> bb = attacker->Blackboard()) {
    if (auto* target = bb->GetValue<std::shared_ptr<std::vector<int32_t>>>("Target"); target && *target)
      WriteIds(*attacker, "TargetCombat", **target);
  }
  input.HideChevrons(AttackerLivingID);
  // The tail reads the message after this handler has ended: it keeps its own copy.
  auto copy = std::make_shared<AttackAnimation>();
  // These are exactly the fields FinishAttack reads. A further field used there must be copied
  // here as well, or the tail would see its default value.
  copy->EndDefense = EndDefense;
  copy->SyncIndex = SyncIndex;
  copy->PlayerBBVariables = PlayerBBVariables;
  copy->PlayerMana = PlayerMana;
  copy->PlayerTemporaryMana = PlayerTemporaryMana;
  copy->PlayerReservedMana = PlayerReservedMana;
  copy->PlayerMaxMana = PlayerMaxMana;
  copy->PlayerHealth = PlayerHealth;
  engine::RoutineHandle tail = state.StartTrackedCoroutine(FinishAttack(hub, copy, player, attacker));
  // With an OnDamage graph the handler waits, frame by frame, until the whole tail has ended.
  // Without one it holds on for the configured pause at most, and the tail may still be running
  // when the handler ends.
  if (HasOnDamageGraph(*attacker)) {
    while (tail.running()) co_await engine::Frames{1};
    co_return;
  }
  // The pause is picked by the attacker's index. With waits of 0.5 and 0.3, index 1 pauses for 0.3
  // seconds, while index 2 or -1 lies outside the list and gives no pause. The range is tested
  // before the element is read.
  const std::vector<float>& waits = state.UIPrefs().TimeBetweenPawnsWhenAttackingWR;
  if (AttackingPawnIndex >= 0 && static_cast<std::size_t>(AttackingPawnIndex) < waits.size() &&
      waits[static_cast<std::size_t>(AttackingPawnIndex)] > 0.0f)
    co_await engine::Seconds{waits[static_cast<std::size_t>(AttackingPawnIndex)]};
}

engine::Routine CombatAnimation::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> attacker = Pawn(state, "CombatAnimation", AttackerLivingID, "attacker");
  std::shared_ptr<ClientPawn> blocker = Pawn(state, "CombatAnimation", DefenderLivingID, "blocker");
  ClientPlayer* blockerOwner = blocker->Player();
  // The owner is needed for the pending list and for trample, so its absence is refused before any
  // variable is written.
  if (!blockerOwner) throw HandlerRefusal("CombatAnimation", DefenderLivingID, "the blocker has no owner");
  // The maps go in before the "TargetCombat" and "IsDeathGraphDone" writes below, so those writes
  // stand even if a map carries the same names.
  TakeVariables(*attacker, AttackerVariables);
  TakeVariables(*blocker, DefenderVariables);
  if (!IsLocal(state, blockerOwner->LivingID()))
    state.Presentation().Heroes().TriggerReaction("OpponentAssignedDefender");
  state.Presentation().Input().HideChevrons(AttackerLivingID);
  blockerOwner->PendingDefenders.erase(blocker);
  WriteIds(*blocker, "TargetCombat", {AttackerLivingID});
  std::vector<int32_t> attackerTargets{DefenderLivingID};
  // With trample the owner's id follows the blocker's. If attacker 12 meets blocker 30 of player
  // 2, the blocker gets {12} and the attacker gets {30, 2}; without trample the attacker gets
  // {30}.
  if (IsTrample) attackerTargets.push_back(blockerOwner->LivingID());
  WriteIds(*attacker, "TargetCombat", attackerTargets);
  // Set back to false before the graphs start, so that a true left from an earlier fight is not
  // taken for this one.
  WriteFlag(*attacker, "IsDeathGraphDone", false);
  IBattleBoardView& board = state.Presentation().Board();
  // Clears a "CombatEnd" trigger still waiting on either animator, which could otherwise end the
  // new fight's animation early.
  board.PawnAnimatorResetTrigger(AttackerLivingID, "CombatEnd");
  board.PawnAnimatorResetTrigger(DefenderLivingID, "CombatEnd");
  engine::Ref<ClientStateBehaviour> hub(&state);
  // Both graphs are started before either is waited for, so they run side by side. Waiting for one
  // and then the other takes as long as the longer of the two: with 40 and 60 frames the handler
  // goes on after about 60, not 100.
  engine::RoutineHandle defend =
      hub->StartTrackedCoroutine(blocker->RunBehaviourTree("OnPawnDefendBehaviour"));
  engine::RoutineHandle attack =
      hub->StartTrackedCoroutine(attacker->RunBehaviourTree("OnPawnAttackBehaviour"));
  while (defend.running()) co_await engine::Frames{1};
  while (attack.running()) co_await engine::Frames{1};
  // The fight may have removed the attacker's view, or the hub may be gone, so both are tested
  // again before the attacker is calmed and reset.
  if (hub && attacker->PawnBehavior) {
    hub->Presentation().Board().PawnAnimatorTrigger(AttackerLivingID, "CalmDown");
    hub->Presentation().Board().ResetPawn(AttackerLivingID);
  }
}

}  // namespace Corvane

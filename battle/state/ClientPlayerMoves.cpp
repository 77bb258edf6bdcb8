// A player's pawns in their attack and defence stances, and whether the
// player has any move left. The stances live in the board's pawn views
// (reached through the hub's presentation); the rules stay with the pawns,
// the artifacts and the server.
#include <algorithm>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;

// Whether the pawn's view is selected to attack (the attack toggle's mark);
// a pawn without a view is not.
bool SelectedToAttack(const std::shared_ptr<NetPawn>& pawn) {
  // A dynamic_cast of a null pointer gives null, so an empty ground entry counts as not selected
  // and callers may dereference the pawn after a true result.
  const auto* client = dynamic_cast<const ClientPawn*>(pawn.get());
  return client && client->PawnBehavior && client->PawnBehavior->SelectedToAttack;
}

}  // namespace

void ClientPlayer::EnableBoard() {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  state->Presentation().Board().EnableCardGlow(LivingID());
  state->Presentation().Board().EnableArtifactGlow(LivingID());
  ActivateBattleReadyCreatures();
}

void ClientPlayer::ActivateBattleReadyCreatures() {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  // Pawns that cannot attack are passed over, not calmed, so this does not take back a readiness
  // given earlier.
  for (const auto& pawn : PawnGround)
    if (pawn && pawn->CanAttack(state->NetState()))
      state->Presentation().Board().PreparePawnAttack(pawn->LivingID());
}

// Uses the same test as ActivateBattleReadyCreatures, with a different board call.
// HasBattleReadyCreatures and ResumeAttackingPawns repeat that test, so a change to who counts as
// ready has to reach all four.
void ClientPlayer::VisuallyActivateBattleReadyCreatures() {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  for (const auto& pawn : PawnGround)
    if (pawn && pawn->CanAttack(state->NetState()))
      state->Presentation().Board().VisuallyPreparePawnAttack(pawn->LivingID());
}

bool ClientPlayer::HasBattleReadyCreatures() const {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return false;
  return std::any_of(PawnGround.begin(), PawnGround.end(),
                     [&](const auto& pawn) { return pawn && pawn->CanAttack(state->NetState()); });
}

bool ClientPlayer::HasArtifactsReady() const {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return false;
  return std::any_of(ArtifactGround.begin(), ArtifactGround.end(), [&](const auto& artifact) {
    return artifact && artifact->CanActivate(state->NetState());
  });
}

void ClientPlayer::PauseAttackingPawns() {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  IBattleBoardView& board = state->Presentation().Board();
  // Two passes, so the selected pawns are calmed before effects go off anywhere: with 11 selected
  // and 12 not, the calls are calm 11, effects off 11, effects off 12. The selection marks are
  // left set, because ResumeAttackingPawns finds its attackers by them.
  for (const auto& pawn : PawnGround)
    if (SelectedToAttack(pawn)) board.CalmPawn(pawn->LivingID());
  for (const auto& pawn : PawnGround)
    if (pawn) board.DisableAttackingEffects(pawn->LivingID());
}

void ClientPlayer::ResumeAttackingPawns() {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  IBattleBoardView& board = state->Presentation().Board();
  for (const auto& pawn : PawnGround) {
    if (!pawn) continue;
    // The mark is tested first, so a selected attacker resumes in whatever phase the hub is in.
    // With 11 selected and 12 able to attack, Main gives both a call and SecondMain gives one to
    // 11 alone.
    if (SelectedToAttack(pawn))
      board.SetPawnToAttack(pawn->LivingID());
    else if (state->MainPhase() == Phase::Main && pawn->CanAttack(state->NetState()))
      board.PreparePawnAttack(pawn->LivingID());
  }
}

void ClientPlayer::ResetAttackingPawns() {
  // Emptied ahead of the hub check, so the attack set is cleared even when there is no board to
  // reset.
  AttackingPawns.clear();
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  IBattleBoardView& board = state->Presentation().Board();
  for (const auto& pawn : PawnGround) {
    if (!pawn) continue;
    // The mark is cleared before the board calls, so a view that reads it while resetting already
    // finds the pawn unselected.
    if (auto* client = dynamic_cast<ClientPawn*>(pawn.get()); client && client->PawnBehavior)
      client->PawnBehavior->SelectedToAttack = false;
    board.ResetPawn(pawn->LivingID());
    board.CalmPawn(pawn->LivingID());
  }
}

void ClientPlayer::DisableAttackSliders() {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  for (const auto& pawn : PawnGround)
    if (pawn) state->Presentation().Board().DisableAttackSlide(pawn->LivingID());
}

std::vector<int32_t> ClientPlayer::GetAttackingPawns() const {
  std::vector<int32_t> ids;
  // Read from the view marks, not from the AttackingPawns set; without views the list is empty.
  for (const auto& pawn : PawnGround)
    if (SelectedToAttack(pawn)) ids.push_back(pawn->LivingID());
  return ids;
}

void ClientPlayer::SetAttackers(const std::vector<int32_t>& attackingPawns) {
  // A copy: a toggle may change the ground's attack sets on the way.
  const auto ground = PawnGround;
  for (const auto& p : ground) {
    auto* pawn = dynamic_cast<ClientPawn*>(p.get());
    if (!pawn || !pawn->PawnBehavior) continue;
    // The order of the list does not matter, and ids that are not on this ground have no effect.
    // With 11 and 13 selected, the list {12} toggles all three pawns, while {13, 11} toggles none.
    const bool listed =
        std::find(attackingPawns.begin(), attackingPawns.end(), pawn->LivingID()) != attackingPawns.end();
    const bool selected = pawn->PawnBehavior->SelectedToAttack;
    if (selected != listed) pawn->HandleAttackToggle(!selected, true, false);
  }
}

void ClientPlayer::DefenseSetup(const std::map<int32_t, std::vector<int32_t>>& defendPawnDict,
                                std::vector<int32_t>& attackingPawns) {
  // Runs before the hub check, so the caller's list is trimmed even without a board. With
  // attackers {21, 22} and a pending defender on 21, the list becomes {22}. A defender with no
  // attacker takes nothing out.
  for (const auto& [defender, attacker] : PendingDefenders) {
    if (!attacker) continue;
    const int32_t blocked = attacker->LivingID();
    attackingPawns.erase(std::remove(attackingPawns.begin(), attackingPawns.end(), blocked),
                         attackingPawns.end());
  }
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  IBattleBoardView& board = state->Presentation().Board();
  for (const auto& pawn : PawnGround) {
    if (!pawn) continue;
    auto entry = defendPawnDict.find(pawn->LivingID());
    if (entry != defendPawnDict.end()) {
      // The entry lists the attackers this pawn may not block, and attackingPawns is the list
      // already trimmed above. An empty entry therefore bars nothing, which differs from having no
      // entry: that pawn is not offered a defence.
      board.PrepareDefend(pawn->LivingID(), entry->second, attackingPawns);
      board.UpdateDefenseGlow(pawn->LivingID(), false);
    } else {
      board.UpdateDefenseGlow(pawn->LivingID(), true);
    }
  }
}

bool ClientPlayer::CanThisPawnDefend(const ClientPawn& pawn) const {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return false;
  IBattleBoardView& board = state->Presentation().Board();
  // Both lists come from the board's record of the pawn's defence, so the answer depends on an
  // earlier DefenseSetup. Attackers [22] with nothing barred give true, [22] with 22 barred gives
  // false, and no attackers give false because any_of over an empty range is false.
  const std::vector<int32_t> undefendable = board.UndefendablePawnIDs(pawn.LivingID());
  const std::vector<int32_t> attackers = board.DefenceAttackers(pawn.LivingID());
  return std::any_of(attackers.begin(), attackers.end(), [&](int32_t id) {
    return std::find(undefendable.begin(), undefendable.end(), id) == undefendable.end();
  });
}

bool ClientPlayer::HasPawnThatCanDefend() const {
  return std::any_of(PawnGround.begin(), PawnGround.end(), [this](const auto& pawn) {
    auto* client = dynamic_cast<const ClientPawn*>(pawn.get());
    return client && CanThisPawnDefend(*client);
  });
}

// A chain of tests that stops at the first move found. A phase that does not answer by itself
// falls through to artifacts, hero power and hand.
bool ClientPlayer::HasPotentialMoves() const {
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return false;
  const Phase phase = state->MainPhase();
  if (phase == Phase::Warmup) return true;
  // A pawn on the ground is enough here; whether it can really block is left to
  // HasPawnThatCanDefend. With an empty ground the later tests decide.
  if (phase == Phase::Defense && !PawnGround.empty()) return true;
  // Excluding SecondMain here means that even a pawn whose own rule lets it attack in that phase
  // does not count as a move.
  if (phase != Phase::SecondMain && HasBattleReadyCreatures()) return true;
  if (HasArtifactsReady()) return true;
  if (CanPlayAura()) return true;
  // The hand's playable cards, as the hand view counts them.
  auto hand = CardZones.find(SharedConstants::CardLocation::Hand);
  // A missing hand zone is treated as an empty hand.
  if (hand == CardZones.end()) return false;
  return std::any_of(hand->second.begin(), hand->second.end(), [](const auto& card) {
    auto* client = dynamic_cast<const ClientCard*>(card.get());
    // A castable Trick is left out, so a hand holding nothing else castable gives no move.
    return client && client->CanBeCast() && client->CardType() != SharedConstants::CardType::Trick;
  });
}

}  // namespace Corvane

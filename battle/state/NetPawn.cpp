/*
 * Answers whether a pawn may attack or block now, from its variable map, its owner's lists, the
 * turn state and the static tutorial settings. The attack check combines the tutorial gate, phase,
 * ground, sickness and keywords, and lets a map entry veto the result last. Checks read a missing
 * map as no entry, while the spawn turn accessors throw without one.
 */
#include "battle/state/NetPawn.h"

#include <algorithm>

#include "battle/link/BattleTutorial.h"
#include "battle/state/NetGameState.h"
#include "battle/state/NetPlayer.h"
#include "common/GraphNames.h"

namespace Corvane {

bool NetPawn::IsAnyPhaseAttacker() const {
  return std::find(std::begin(AnyPhaseAttackers), std::end(AnyPhaseAttackers), Definition()) !=
         std::end(AnyPhaseAttackers);
}

int32_t NetPawn::TurnSpawned() const {
  return RequireMap("TurnSpawned").GetValue<int32_t>(SharedConstants::TurnSpawned);
}

void NetPawn::SetTurnSpawned(int32_t turn) { RequireMap("TurnSpawned").SetValue(SharedConstants::TurnSpawned, turn); }

// A pawn spawned in global turn 5 is sick while the count is 5 and no longer at 6.
bool NetPawn::HasSummoningSickness(const NetGameState& state) const {
  int32_t spawned = 0;
  if (!BBVariables || !BBVariables->TryGetValue(SharedConstants::TurnSpawned, spawned)) return false;
  return state.GlobalTurnCount == spawned && !HasKeyWord(KeyWords::Haste);
}

bool NetPawn::CanAttack(const NetGameState& state) const {
  const NetPlayer* owner = Player();
  // The owner test comes first: an unowned pawn is refused before CurrTurnPlayer, which throws
  // when the index names no player.
  if (!owner || owner != &state.CurrTurnPlayer()) return false;
  if (!NueCanAttack()) return false;
  // Compares addresses, so another pawn with the same definition does not count.
  const bool onGround =
      std::any_of(owner->PawnGround.begin(), owner->PawnGround.end(), [&](const auto& p) { return p.get() == this; });
  const bool passes = (state.MainState() == SharedConstants::MainStatePhase::Main || IsAnyPhaseAttacker()) &&
                      onGround && !HasSummoningSickness(state) && !HasKeyWord(KeyWords::Stunned) &&
                      !HasKeyWord(KeyWords::CantAttack);
  if (!passes) return false;
  bool allowed = true;
  // Read only once the rules have passed, so a stored true cannot lift a refusal. Without the
  // entry the attack stands.
  if (BBVariables && BBVariables->TryGetValue(SharedConstants::OverrideCanAttack, allowed)) return allowed;
  return true;
}

bool NetPawn::NueCanAttack() const {
  // The any-phase definitions bypass the tutorial's list of permitted attackers as well as the
  // phase check.
  if (!BattleTutorial::InNueMode || IsAnyPhaseAttacker()) return true;
  const auto& ids = BattleTutorial::PawnCanAttackLivingIDs;
  return BattleTutorial::AllEnabled || BattleTutorial::OffRails ||
         std::find(ids.begin(), ids.end(), LivingID()) != ids.end() || BattleTutorial::CanAttackAll;
}

bool NetPawn::CanBlock(const NetGameState& state) const {
  // Only pawns of the player whose turn it is not can block.
  if (Player() == &state.CurrTurnPlayer()) return false;
  if (Health() < 1 || !NueCanBlock() || HasKeyWord(KeyWords::Stunned)) return false;
  return !HasKeyWord(KeyWords::CantDefend);
}

bool NetPawn::NueCanBlock() const {
  if (!BattleTutorial::InNueMode || BattleTutorial::AllEnabled || BattleTutorial::OffRails) return true;
  return BattleTutorial::PawnCanBlockLivingIDs.contains(LivingID());
}

void NetPawn::RemoveFromLists(const NetGameState&) {
  NetPlayer* owner = Player();
  if (!owner) return;
  // The pawn must be owned by a shared_ptr, or shared_from_this throws. This copy also keeps it
  // alive while the lists drop theirs.
  auto self = std::static_pointer_cast<NetPawn>(shared_from_this());
  owner->AttackingPawns.erase(self);
  auto& defending = owner->DefensivePawns;
  defending.erase(std::remove(defending.begin(), defending.end(), self), defending.end());
  owner->RemovePawnFromGround(self);
}

}  // namespace Corvane

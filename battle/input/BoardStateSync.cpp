/*
 * Copies a player's battle state into the plain InputSide that the gestures work on, and writes
 * attackers and planned blocks back. The snapshot holds new InputPawn objects, so changes to it
 * reach the player only through the two apply functions. Blocks travel as id pairs and are
 * resolved against the game state on the way back.
 */
#include "battle/input/BoardStateSync.h"

#include <string>

#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/NetGameState.h"
#include "common/Log.h"

namespace Corvane {

InputSide ReadInputSide(const ClientPlayer& player, const NetGameState& state) {
  InputSide side;
  side.PlayerLivingID = player.LivingID();
  for (const auto& p : player.PawnGround) {
    auto* pawn = dynamic_cast<ClientPawn*>(p.get());
    // Null entries, objects of another type and pawns without a behaviour are all left out, so the
    // snapshot can be shorter than the ground.
    if (!pawn || !pawn->PawnBehavior) continue;
    auto in = std::make_shared<InputPawn>();
    in->LivingID = pawn->LivingID();
    in->OwnerLivingID = side.PlayerLivingID;
    in->CanAttack = pawn->CanAttack(state);
    in->SelectedToAttack = pawn->PawnBehavior->SelectedToAttack;
    side.PawnGround.push_back(std::move(in));
  }
  side.AttackingPawns = player.GetAttackingPawns();
  for (const auto& [defender, attacker] : player.PendingDefenders)
    if (defender && attacker) side.PendingDefenders[defender->LivingID()] = attacker->LivingID();
  return side;
}

void ApplyAttackers(ClientPlayer& player, const InputSide& side) { player.SetAttackers(side.AttackingPawns); }

void ApplyPendingDefenders(ClientPlayer& player, const InputSide& side, const NetGameState& state) {
  for (const auto& [defenderId, attackerId] : side.PendingDefenders) {
    std::shared_ptr<ClientPawn> defender, attacker;
    if (!state.TryFindNetObject(defenderId, defender) || !state.TryFindNetObject(attackerId, attacker)) {
      Tolvar::Log::Warn("BattleInput", "block of " + std::to_string(defenderId) + " on " +
                                           std::to_string(attackerId) +
                                           " names a pawn the battle does not hold");
      continue;
    }
    // Adds or replaces this defender's entry only; blocks the player already holds stay even if
    // the side lacks them.
    player.PendingDefenders[defender] = attacker;
  }
}

}  // namespace Corvane

#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Corvane {

// Whether a list of living ids holds the id.
inline bool ContainsId(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The battle objects as the input components see them: what a gesture may
// read and the few local effects it shows before the server answers. The
// board adapter keeps them in step with the pawn views; tests build them by
// hand. A pawn whose view was destroyed has Destroyed set and takes no input.
struct InputPawn {
  int32_t LivingID = 0;
  int32_t OwnerLivingID = 0;
  bool Destroyed = false;
  // The battle state lets it attack now.
  bool CanAttack = false;
  bool Legendary = false;
  bool SelectedToAttack = false;
  bool AttackSlideEnabled = true;
  bool DefendDragEnabled = true;
  // Attacker living ids this pawn faces, and those it may not block.
  std::vector<int32_t> AttackingPawns;
  std::vector<int32_t> UndefendablePawnIDs;
  bool TargetMarked = false;
  // Where the pawn's spring motion is heading (world z of the row axis).
  float SpringTargetZ = 0.0f;
};

struct InputSide {
  int32_t PlayerLivingID = 0;
  std::vector<std::shared_ptr<InputPawn>> PawnGround;
  // Living ids of this side's pawns selected to attack, in selection order.
  std::vector<int32_t> AttackingPawns;
  // Defender living id to attacker living id.
  std::map<int32_t, int32_t> PendingDefenders;
  // The last attacker counts reported to the side view.
  int32_t ReportedAttackers = -1, ReportedLegendaryAttackers = -1;

  std::shared_ptr<InputPawn> FindPawn(int32_t livingId) const {
    for (const auto& pawn : PawnGround)
      if (pawn && pawn->LivingID == livingId) return pawn;
    return nullptr;
  }
  bool IsAttacking(int32_t livingId) const { return ContainsId(AttackingPawns, livingId); }
  int32_t LegendaryAttackers() const {
    int32_t n = 0;
    for (int32_t id : AttackingPawns)
      if (auto pawn = FindPawn(id); pawn && pawn->Legendary) ++n;
    return n;
  }
  // Flips the pawn's attack mark and its place in AttackingPawns.
  void ToggleAttack(InputPawn& pawn) {
    pawn.SelectedToAttack = !pawn.SelectedToAttack;
    if (pawn.SelectedToAttack) {
      if (!IsAttacking(pawn.LivingID)) AttackingPawns.push_back(pawn.LivingID);
    } else {
      std::erase(AttackingPawns, pawn.LivingID);
    }
  }
};

}  // namespace Corvane

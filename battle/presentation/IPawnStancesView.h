#pragma once

#include <cstdint>
#include <vector>

namespace Corvane {

// The battle board's page of pawn stances, one of the pages of
// IBattleBoardView (see there for the callers and the threading rule).
class IPawnStancesView {
 public:
  virtual ~IPawnStancesView() = default;

  // The pawn looks ready to attack but takes no slide.
  virtual void VisuallyPreparePawnAttack(int32_t pawnId) = 0;
  // Whether the pawn's view is selected to attack.
  virtual bool PawnSelectedToAttack(int32_t pawnId) const = 0;
  // The pawn calms down (its frame animator: local, "CalmDown").
  virtual void CalmPawn(int32_t pawnId) = 0;
  virtual void DisableAttackingEffects(int32_t pawnId) = 0;
  // The pawn is set to attack again and shows its excitement.
  virtual void SetPawnToAttack(int32_t pawnId) = 0;
  virtual void DisableAttackSlide(int32_t pawnId) = 0;
  // The pawn's view prepares to defend: it keeps the attackers it may not
  // block and the attackers of the defence, and lights where it can block.
  virtual void PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                             std::vector<int32_t> attackers) = 0;
  // The defence glow follows the pawn's targets; `hardDisable` turns glow
  // and defend drag off.
  virtual void UpdateDefenseGlow(int32_t pawnId, bool hardDisable) = 0;
  // The attackers the pawn may not block, and those of the current defence,
  // as its view last heard them.
  virtual std::vector<int32_t> UndefendablePawnIDs(int32_t pawnId) const = 0;
  virtual std::vector<int32_t> DefenceAttackers(int32_t pawnId) const = 0;
};

}  // namespace Corvane

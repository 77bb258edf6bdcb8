#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/input/BattleUIController.h"
#include "battle/input/InputBoard.h"
#include "battle/input/Reticle.h"

namespace Corvane {

// Blocks an attacker by dragging from one of the local pawns onto it. A
// release over a possible target sends DefendAttacker {attacker, defender}
// and records the block locally at once: the attacker leaves its side's
// AttackingPawns, the pair enters PendingDefenders and every local pawn may
// no longer block that attacker. A defender already pending sends again but
// leaves the bookkeeping as it was. Main thread only.
class PawnDefendDrag final : public Battle::IBattleDragger {
 public:
  // Tells the hub that the local board waits for the second main phase.
  using WaitForSecondMain = std::function<void()>;

  PawnDefendDrag(Battle::BattleUIController& controller, InputSide& localSide, InputSide& attackingSide,
                 std::shared_ptr<InputPawn> pawn, WaitForSecondMain waitForSecondMain = {});

  void UpdatePossibleTargets();
  const std::vector<int32_t>& PossibleTargets() const { return _possibleTargets; }

  // hit: the living id of the pawn under the pointer, if any; pointer: the
  // pointer on the board, for the reticle (none: its tip stays).
  void OnBeginDrag(std::optional<BoardPoint> pointer = std::nullopt);
  void OnDrag(std::optional<int32_t> hit, std::optional<BoardPoint> pointer = std::nullopt);
  // hasEventData false is a forced cancel.
  void OnEndDrag(bool hasEventData, std::optional<int32_t> hit);
  void ForceDragCancel() override { OnEndDrag(false, std::nullopt); }

  bool IsDragging() const { return _isDragging; }
  std::optional<int32_t> CurrentTarget() const { return _currentTarget; }
  const Reticle& ReticleView() const { return _reticle; }

 private:
  void SetCurrentTarget(std::optional<int32_t> target);
  void Disable();

  Battle::BattleUIController& _controller;
  InputSide& _local;
  InputSide& _attacking;
  std::shared_ptr<InputPawn> _pawn;
  WaitForSecondMain _waitForSecondMain;
  Reticle _reticle;
  std::optional<int32_t> _currentTarget;
  std::vector<int32_t> _possibleTargets;
  bool _isDragging = false;
};

}  // namespace Corvane

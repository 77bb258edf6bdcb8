#pragma once

#include <cstdint>
#include <memory>

#include "battle/input/BattleUIController.h"
#include "battle/input/InputBoard.h"

namespace Corvane {

// Tuning of the pawn row that the attack slide reads.
struct PawnSlideTuning {
  float MaxClickToAttackTime = 0.2f;  // seconds
  float MaxClickDistance = 0.3f;      // world units
  float PawnSwipeDelta = 1.0f;        // world units along z
  float SlideOffsetX = 0.5f;          // sideways play around home
  float SlideOffsetY = 1.5f;          // forward and backward play
  float AttackVerticalOffset = 1.0f;  // home to attack position along z
};

// Marks a pawn as attacker by sliding it forward out of its row and
// withdraws it by sliding it back; a quick tap on an attacker keeps it.
// Sends ToggleAttacker {local player, pawn, new state}. Positions are along
// the row's forward axis (z) and sideways (x), with the local player's
// attack direction +z. Main thread only.
class PawnAttackSlide final : public Battle::IBattleDragger {
 public:
  PawnAttackSlide(Battle::BattleUIController& controller, InputSide& owner, std::shared_ptr<InputPawn> pawn,
                  PawnSlideTuning tuning, float homeZ = 0.0f, float homeX = 0.0f);

  // Pointer events; x and z are the pointer projected at the press depth,
  // time in seconds of game time.
  void OnPointerDown(float x, float z, float time);
  void OnPointerMove(float x, float z);
  void OnPointerUp(float x, float z, float time);
  void ForceDragCancel() override;

  void PawnEndDragAction(bool forceAttack, bool isCancelled, bool forceWithdraw);
  void SnapBack();
  // A restricted tutorial forbids touching a pawn selected to attack.
  bool NueIsPawnAttacking() const;

  float HomeZ() const { return _homeZ; }
  float AttackZ() const { return _homeZ + _tuning.AttackVerticalOffset; }
  bool Pressed() const { return _waitForPointerUp; }
  // The clamped position of the last drag move.
  float DragX() const { return _x; }
  float DragZ() const { return _z; }

 private:
  Battle::BattleUIController& _controller;
  InputSide& _owner;
  std::shared_ptr<InputPawn> _pawn;
  PawnSlideTuning _tuning;
  float _homeZ, _homeX;
  float _x = 0, _z = 0;
  float _startZ = 0, _startX = 0, _downX = 0, _downZ = 0, _downTime = 0, _upX = 0, _upZ = 0, _upTime = 0;
  bool _waitForPointerUp = false;
};

}  // namespace Corvane

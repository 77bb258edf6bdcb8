#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "battle/input/BattleInputHost.h"
#include "battle/input/InputBoard.h"
#include "battle/input/InputTutorial.h"

namespace Corvane {

class PawnAttackSlide;

// Taps on the empty board and the Space key. A double tap (two taps closer
// than MaxDoubleTapTime, on the UTC clock) marks every able local pawn as
// attacker, or withdraws them all when all able pawns already attack; Space
// marks them all or, when all already attack, passes. After a double tap the
// last tap time moves back a minute, so a third quick tap starts a new pair.
class BoardInputHandler {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using SlideOf = std::function<PawnAttackSlide*(const InputPawn&)>;

  BoardInputHandler(IBattleInputHost& host, InputSide* localSide, SlideOf slideOf, Clock utcNow);

  std::chrono::duration<double> MaxDoubleTapTime{0.5};
  std::chrono::system_clock::time_point LastTapTime;
  bool IsDisabled = false;
  // The tutorial's limits; both hold outside tutorial battles.
  const InputTutorial* Tutorial = nullptr;
  bool CanAttackAll() const {
    return !Tutorial || !Tutorial->InNueMode || Tutorial->AllEnabled || Tutorial->OffRails ||
           Tutorial->CanAttackAll;
  }
  bool CanUnattackAll() const { return !Tutorial || !Tutorial->Restricted(); }

  void OnBoardPointerDown();
  // The frame on which Space went down.
  void OnSpaceDown();
  // Reads the engine's key state once a frame.
  void Update();

  bool AllAblePawnsAttacking() const;
  void SetAllPawnsToAttack();
  void WithdrawAllAttackers();

  // The last audio parameter set for the attack-all sound, and how many
  // times the sound was asked for.
  int32_t LastAttackAllSoundCount = -1;
  int32_t AttackAllSounds = 0;

 private:
  IBattleInputHost& _host;
  InputSide* _local;
  SlideOf _slideOf;
  Clock _utcNow;
};

}  // namespace Corvane

#pragma once

#include <cstdint>

#include "common/CardEnums.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class ClientPawn;

// The battle board's page of pawns, one of the pages of
// IBattleBoardView (see there for the callers and the threading rule).
class IBoardPawnsView {
 public:
  virtual ~IBoardPawnsView() = default;

  // The player's pawns clear last turn's marks as a turn starts.
  virtual void PawnsStartOfTurnCleanup(int32_t playerId) = 0;
  // The pawn goes back to rest: no attack slide, no attack mark.
  virtual void ResetPawn(int32_t pawnId) = 0;
  // The local pawn may be slid forward to attack.
  virtual void PreparePawnAttack(int32_t pawnId) = 0;
  // The pawn is shown as attacking (a rejoin restores the attack).
  virtual void ToggleAttack(int32_t pawnId) = 0;
  // The player's attacking pawns go back to rest, or resume their attack pose.
  virtual void ResetAttackingPawns(int32_t playerId) = 0;
  virtual void ResumeAttackingPawns(int32_t playerId) = 0;
  // The pawn's defence glow goes out at once (no fade).
  virtual void HardDefenseGlowOff(int32_t pawnId) = 0;
  // The pawn's status icons are brought up to date with its keywords; ends
  // when they are.
  virtual engine::Routine CheckPawnStatus(ClientPawn& pawn) = 0;
  // Whether the pawns' status icons use the multi-keyword icon: only such
  // icons play a keyword's trigger effect.
  virtual bool UsesMultiKeywordIcons() const = 0;
  // The keyword's status icon on the pawn plays its activation effect, or
  // its trigger effect.
  virtual void RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) = 0;
  virtual void RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) = 0;
};

}  // namespace Corvane

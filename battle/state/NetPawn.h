#pragma once

#include <cstdint>

#include "battle/state/NetPlayable.h"
#include "common/BattleEnums.h"

namespace Corvane {

class NetGameState;

// A creature on its owner's ground. The rule checks here are the ones the
// client runs before it offers an attack or a block; the server decides.
// Abstract: the client kind derives from it.
class NetPawn : public NetPlayable {
 public:
  // Definitions that may attack outside the Main phase.
  static constexpr std::string_view AnyPhaseAttackers[] = {"ac282516-8b8f-4690-b7c6-0274e11dc0d1",
                                                           "91db77df-7164-4a33-84e3-6fe300458c33"};

  // Position on the owner's ground.
  int32_t FieldIndex = 0;

  SharedConstants::TargetType TargetType() const override { return SharedConstants::TargetType::Creature; }
  virtual int32_t Marks() const { return _marks; }
  virtual void SetMarks(int32_t v) { _marks = v; }
  // The map's "TurnSpawned" (asserting read); the writer stores it there.
  int32_t TurnSpawned() const;
  void SetTurnSpawned(int32_t turn);

  // Sick in the global turn it was spawned in, unless it has Haste. A map
  // without a spawn turn (a pawn the match began with, or one whose map a
  // fight or an update replaced with the server's, which carries none) is
  // not sick: the rule never fails for want of the entry.
  bool HasSummoningSickness(const NetGameState& state) const;
  // "OverrideCanAttack" can only refuse an attack the rules allow.
  bool CanAttack(const NetGameState& state) const;
  bool NueCanAttack() const;
  bool CanBlock(const NetGameState& state) const;
  bool NueCanBlock() const;
  // Out of the owner's attacking and defending lists and off its ground.
  void RemoveFromLists(const NetGameState& state);

 protected:
  NetPawn() = default;

 private:
  bool IsAnyPhaseAttacker() const;
  int32_t _marks = 0;
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "common/BattleEnums.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// One timed or permanent modification of a battle object, granted by a
// source (a living id). The kinds (keyword grants, stat buffs, mana buffs)
// are reference objects kept in lists of the object's variable map.
//
// Construction rules, for every kind: a timer of 0 means no timer (-1), and
// a tick type of None means both sides' turns (Friendly | Enemy = 3).
class Buff {
 public:
  virtual ~Buff() = default;

  // Turns left: -1 none (lasts until removed), > 0 counts down, 0 expired.
  int32_t Timer = -1;
  // Whose turn boundaries count the timer down (flags).
  SharedConstants::PlayerType TimerTickType = SharedConstants::PlayerType::Friendly;
  // At which boundary of a turn the timer counts down.
  SharedConstants::TurnBoundary TimerTickTiming = SharedConstants::TurnBoundary::Beginning;
  // A permanent addition (base values; survives migration), else temporary.
  bool IsPermanent = false;
  // Loses its source whenever it is copied.
  bool IsUnique = false;
  // Living id of the granting object; -1 for none.
  int32_t Source = -1;
  // Goes when its source leaves play.
  bool RemoveWithSourceDeath = false;

  virtual std::string ToString() const = 0;
  virtual std::shared_ptr<Buff> Copy() const = 0;
  // Called on each buff a migration of permanent additions produces.
  virtual void OnMigratePermanentAddition() {}
  virtual bool ShouldTransferOnShallowCopy() const { return true; }

  template <class T>
  std::shared_ptr<T> Copy() const {
    return std::static_pointer_cast<T>(Copy());
  }

  // Counts the timer down by one when tickType shares a flag with
  // TimerTickType, the boundary is this buff's timing and the timer runs.
  void Tick(SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary turnBoundary);

 protected:
  Buff() = default;
  Buff(const Buff&) = default;
  Buff& operator=(const Buff&) = default;
  Buff(int32_t timer, SharedConstants::PlayerType tickType, SharedConstants::TurnBoundary tickTiming, bool isPermanent,
       bool isUnique, int32_t source, bool removeWithSourceDeath);

  // " (Timer: n)" when the timer runs, and " [Source: n...]" when there is a
  // source: the parts every kind's text shares.
  std::string TimerText() const;
  std::string SourceText() const;
};

BOOST_DESCRIBE_STRUCT(Buff, (), (Timer, TimerTickType, TimerTickTiming, IsPermanent, IsUnique, Source,
                                 RemoveWithSourceDeath))
// The tick type is a set of flags; unknown timings and flags are kept.
CORVANE_JSON(Buff, AsIs, (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

}  // namespace Corvane

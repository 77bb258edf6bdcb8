#pragma once

#include <cstdint>

#include <boost/json/fwd.hpp>

#include <boost/describe/class.hpp>

#include "app/SharedConstants.h"
#include "platform/json/JsonSpec.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {
struct StatBuff;
}  // namespace Corvane

namespace platform::json {

// A stat buff is read as its full construction would build it: a timer of 0
// (or none) means no timer, a missing tick type means both sides' turns, and
// members missing from the JSON take their type's default.
template <>
struct JsonTraits<Corvane::StatBuff> {
  static void Read(const boost::json::value& j, Corvane::StatBuff& out, const ReadOptions& o);
};

}  // namespace platform::json

namespace Corvane {

// One stat buff as it travels in a pawn update: the amounts added to power
// and health, with the buff's timer, ticking, permanence, uniqueness and
// source. Enumerations travel as numbers.
struct StatBuff {
  int32_t Timer = -1;  // -1: no timer; 0 read from the wire also means none
  SharedConstants::PlayerType TimerTickType = static_cast<SharedConstants::PlayerType>(3);
  SharedConstants::TurnBoundary TimerTickTiming{};
  bool IsPermanent = false;
  bool IsUnique = false;
  int32_t Source = -1;
  bool RemoveWithSourceDeath = false;
  int32_t Power = 0;
  int32_t Health = 0;

  friend bool operator==(const StatBuff&, const StatBuff&) = default;
};
BOOST_DESCRIBE_STRUCT(StatBuff, (), (Timer, TimerTickType, TimerTickTiming, IsPermanent, IsUnique, Source, RemoveWithSourceDeath, Power, Health))
// The tick type is a set of flags.
CORVANE_JSON(StatBuff, AsIs, (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

}  // namespace Corvane

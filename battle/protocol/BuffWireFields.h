#pragma once

#include <cstdint>
#include <optional>

#include <boost/describe/class.hpp>

#include "common/BattleEnums.h"
#include "platform/json/JsonSpec.h"

namespace Corvane::detail {

// The buff members of a stat or mana buff's JSON, each present or not: the
// kinds have no construction without arguments, so reading fills these and
// then runs the kind's full construction (BuildFromWire).
struct BuffWireFields {
  std::optional<int32_t> Timer;
  std::optional<SharedConstants::PlayerType> TimerTickType;
  std::optional<SharedConstants::TurnBoundary> TimerTickTiming;
  std::optional<bool> IsPermanent;
  std::optional<bool> IsUnique;
  std::optional<int32_t> Source;
  std::optional<bool> RemoveWithSourceDeath;
};
BOOST_DESCRIBE_STRUCT(BuffWireFields, (), (Timer, TimerTickType, TimerTickTiming, IsPermanent, IsUnique, Source,
                                          RemoveWithSourceDeath))
CORVANE_JSON(BuffWireFields, AsIs, (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

// The kind B built by its full construction from the kind's own leading
// arguments and the members that name construction parameters (missing ones
// take the parameter's default), then given the tick type and timing of the
// JSON when present.
template <class B, class... Own>
B BuildFromWire(const BuffWireFields& f, Own... own) {
  B built(own..., f.Timer.value_or(0), SharedConstants::PlayerType::None, SharedConstants::TurnBoundary::Beginning,
          f.IsPermanent.value_or(false), f.IsUnique.value_or(false), f.Source.value_or(0),
          f.RemoveWithSourceDeath.value_or(false));
  if (f.TimerTickType) built.TimerTickType = *f.TimerTickType;
  if (f.TimerTickTiming) built.TimerTickTiming = *f.TimerTickTiming;
  return built;
}

}  // namespace Corvane::detail

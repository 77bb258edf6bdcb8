/*
 * Reads a StatBuff from JSON in two steps: the members found on the wire land in a struct of
 * optionals, and then each one is copied to the result with a fallback for those left out. The
 * optionals keep a missing member apart from one sent as 0 or false. Every member of the result is
 * assigned, so nothing it held before the read survives.
 */
#include "battle/link/StatBuff.h"

#include <optional>

#include "platform/json/Json.h"

namespace Corvane {
namespace {

struct StatBuffFields {
  std::optional<int32_t> Timer;
  std::optional<SharedConstants::PlayerType> TimerTickType;
  std::optional<SharedConstants::TurnBoundary> TimerTickTiming;
  std::optional<bool> IsPermanent;
  std::optional<bool> IsUnique;
  std::optional<int32_t> Source;
  std::optional<bool> RemoveWithSourceDeath;
  std::optional<int32_t> Power;
  std::optional<int32_t> Health;
};
BOOST_DESCRIBE_STRUCT(StatBuffFields, (), (Timer, TimerTickType, TimerTickTiming, IsPermanent, IsUnique, Source,
                                          RemoveWithSourceDeath, Power, Health))
CORVANE_JSON(StatBuffFields, AsIs, (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

}  // namespace
}  // namespace Corvane

namespace platform::json {

void JsonTraits<Corvane::StatBuff>::Read(const boost::json::value& j, Corvane::StatBuff& out, const ReadOptions& o) {
  Corvane::StatBuffFields f;
  ReadInto(j, f, o);
  const int32_t timer = f.Timer.value_or(0);
  // A missing timer has become 0 by now, so both cases end as -1, while 3 stays 3.
  out.Timer = timer == 0 ? -1 : timer;
  out.TimerTickType = f.TimerTickType.value_or(static_cast<Corvane::SharedConstants::PlayerType>(3));
  out.TimerTickTiming = f.TimerTickTiming.value_or(Corvane::SharedConstants::TurnBoundary::Beginning);
  out.IsPermanent = f.IsPermanent.value_or(false);
  out.IsUnique = f.IsUnique.value_or(false);
  out.Source = f.Source.value_or(0);
  out.RemoveWithSourceDeath = f.RemoveWithSourceDeath.value_or(false);
  out.Power = f.Power.value_or(0);
  out.Health = f.Health.value_or(0);
}

}  // namespace platform::json

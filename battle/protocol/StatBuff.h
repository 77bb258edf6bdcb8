#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "battle/protocol/Buff.h"
#include "common/BattleEnums.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {
class StatBuff;
}  // namespace Corvane

namespace platform::json {

// A stat buff is read as its full construction would build it from the
// members that name its parameters (a timer of 0 or none means no timer, a
// missing member its parameter's default), then the tick type and timing are
// set from the JSON when present.
template <>
struct JsonTraits<Corvane::StatBuff> {
  static void Read(const boost::json::value& j, Corvane::StatBuff& out, const ReadOptions& o);
};

}  // namespace platform::json

namespace Corvane {

// Power and health added to a battle object (negative amounts lower them).
class StatBuff final : public Buff {
 public:
  StatBuff() = default;
  StatBuff(int32_t power, int32_t health, int32_t timer, SharedConstants::PlayerType tickType,
           SharedConstants::TurnBoundary tickTiming, bool isPermanent, bool isUnique, int32_t source,
           bool removeWithSourceDeath);

  int32_t Power = 0;
  int32_t Health = 0;

  // "+2/-1", then the timer, "Permanent " in front and the source:
  // "Permanent +2/-1 (Timer: 1) [Source: 9]".
  std::string ToString() const override;
  // Through the construction, with the timing reset to Beginning.
  std::shared_ptr<Buff> Copy() const override;
  using Buff::Copy;

  friend bool operator==(const StatBuff& a, const StatBuff& b) {
    return a.Timer == b.Timer && a.TimerTickType == b.TimerTickType && a.TimerTickTiming == b.TimerTickTiming &&
           a.IsPermanent == b.IsPermanent && a.IsUnique == b.IsUnique && a.Source == b.Source &&
           a.RemoveWithSourceDeath == b.RemoveWithSourceDeath && a.Power == b.Power && a.Health == b.Health;
  }
};
BOOST_DESCRIBE_STRUCT(StatBuff, (Buff), (Power, Health))
CORVANE_JSON(StatBuff, AsIs, (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

// "+n" for 0 and more, the minus sign of a negative number otherwise.
std::string SignedText(int32_t n);

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::StatBuff);

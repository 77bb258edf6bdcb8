#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/json/fwd.hpp>

#include "battle/protocol/Buff.h"
#include "common/BattleEnums.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {
class ManaBuff;
}  // namespace Corvane

namespace platform::json {

// Read as its full construction builds it, like a stat buff.
template <>
struct JsonTraits<Corvane::ManaBuff> {
  static void Read(const boost::json::value& j, Corvane::ManaBuff& out, const ReadOptions& o);
};

}  // namespace platform::json

namespace Corvane {

// A change of a card's cost: CostChange added to it, or with OverrideAll the
// cost set to CostChange.
class ManaBuff final : public Buff {
 public:
  ManaBuff() = default;
  ManaBuff(int32_t costChange, bool overrideAll, int32_t timer, SharedConstants::PlayerType tickType,
           SharedConstants::TurnBoundary tickTiming, bool isPermanent, bool isUnique, int32_t source,
           bool removeWithSourceDeath);

  int32_t CostChange = 0;
  bool OverrideAll = false;

  // "-1 cost (Timer: 2)"; the override is not shown.
  std::string ToString() const override;
  // Through the construction, with the timing reset to Beginning.
  std::shared_ptr<Buff> Copy() const override;
  using Buff::Copy;
};
BOOST_DESCRIBE_STRUCT(ManaBuff, (Buff), (CostChange, OverrideAll))
CORVANE_JSON(ManaBuff, AsIs, (TimerTickType, AnyInteger), (TimerTickTiming, AnyInteger))

}  // namespace Corvane

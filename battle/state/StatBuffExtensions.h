#pragma once

#include <cstdint>

#include "battle/protocol/StatBuff.h"
#include "battle/state/BuffExtensions.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// Sums and lookups of stat buffs ("StatBuffs").
struct StatBuffExtensions {
  static int32_t GetPower(const BuffList<StatBuff>& list);
  static int32_t GetHealth(const BuffList<StatBuff>& list);
  // The read-only form never stores; the changeable one stores an empty list
  // when there is none.
  static BuffListRef<StatBuff> GetStatBuffs(const ImmutableBBVariables& map);
  static BuffListRef<StatBuff> GetStatBuffs(BBVariables& map);
  // The list of the blackboard variable "StatBuffs", or a new empty one.
  static BuffListRef<StatBuff> GetStatBuffs(const platform::graph::Blackboard& bb);
};

}  // namespace Corvane

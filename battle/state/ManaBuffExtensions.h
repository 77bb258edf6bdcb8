#pragma once

#include <cstdint>

#include "battle/state/BuffExtensions.h"
#include "battle/state/ManaBuff.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// Sums and lookups of mana buffs ("ManaBuffs").
struct ManaBuffExtensions {
  // CostChange summed over the list, override buffs included.
  static int32_t GetSum(const BuffList<ManaBuff>& list);
  static BuffListRef<ManaBuff> GetManaBuffs(BBVariables& map);
  static BuffListRef<ManaBuff> GetManaBuffs(const platform::graph::Blackboard& bb);
};

}  // namespace Corvane

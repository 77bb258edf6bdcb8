/*
 * Adds up the cost changes of mana buffs and fetches their list from a variable map or a
 * blackboard under one shared key.
 */
#include "battle/state/ManaBuffExtensions.h"

#include "common/GraphNames.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

int32_t ManaBuffExtensions::GetSum(const BuffList<ManaBuff>& list) {
  int32_t sum = 0;
  // An empty list gives 0; the entries must not be null.
  for (const auto& b : list) sum = BuffExtensions::WrappingAdd(sum, b->CostChange);
  return sum;
}

BuffListRef<ManaBuff> ManaBuffExtensions::GetManaBuffs(BBVariables& map) {
  return BuffExtensions::GetBuffList<ManaBuff>(&map, SharedConstants::ManaBuffs);
}

BuffListRef<ManaBuff> ManaBuffExtensions::GetManaBuffs(const platform::graph::Blackboard& bb) {
  return BuffExtensions::FromBlackboard<ManaBuff>(bb, SharedConstants::ManaBuffs);
}

}  // namespace Corvane

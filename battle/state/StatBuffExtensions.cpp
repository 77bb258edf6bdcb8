/*
 * Adds up the power or health of a stat buff list, and fetches such lists from a variable map or a
 * graph blackboard under one shared key. The sums take the list a lookup returns.
 */
#include "battle/state/StatBuffExtensions.h"

#include "common/GraphNames.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

int32_t StatBuffExtensions::GetPower(const BuffList<StatBuff>& list) {
  int32_t sum = 0;
  // A plain signed + would be undefined on overflow. An empty list gives 0; entries must not be
  // null.
  for (const auto& b : list) sum = BuffExtensions::WrappingAdd(sum, b->Power);
  return sum;
}

int32_t StatBuffExtensions::GetHealth(const BuffList<StatBuff>& list) {
  int32_t sum = 0;
  for (const auto& b : list) sum = BuffExtensions::WrappingAdd(sum, b->Health);
  return sum;
}

BuffListRef<StatBuff> StatBuffExtensions::GetStatBuffs(const ImmutableBBVariables& map) {
  return BuffExtensions::GetBuffList<StatBuff>(&map, SharedConstants::StatBuffs);
}

BuffListRef<StatBuff> StatBuffExtensions::GetStatBuffs(BBVariables& map) {
  return BuffExtensions::GetBuffList<StatBuff>(&map, SharedConstants::StatBuffs);
}

BuffListRef<StatBuff> StatBuffExtensions::GetStatBuffs(const platform::graph::Blackboard& bb) {
  return BuffExtensions::FromBlackboard<StatBuff>(bb, SharedConstants::StatBuffs);
}

}  // namespace Corvane

#pragma once

#include "rewards/LockerItem.h"

namespace Corvane {

// The display order of reward items: influence first, crafting currency
// last (by material id, then amount, both descending), no order among the
// rest. Compare is negative when a comes first, positive when b does, 0
// when their order is free.
class LockerItemComparer {
 public:
  static constexpr const char* InfluenceMetaType = "InfluenceMetaData";
  virtual ~LockerItemComparer() = default;
  virtual int Compare(const LockerItem& a, const LockerItem& b) const;
};

}  // namespace Corvane

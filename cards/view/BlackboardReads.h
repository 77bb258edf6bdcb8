#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/CardEnums.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class ImmutableBBVariables;
class TooltipModel;

// A card's tooltip records as the views take them; a null entry stands for
// a missing record and keeps its place (it counts for sibling indices).
using TooltipRecords = std::vector<std::shared_ptr<TooltipModel>>;

// Reads of list variables that templates, definitions and battle maps
// hold in more than one form (typed lists, lists of numbers or names, JSON
// lists). None when the variable is absent; entries that fit no form are
// left out (a tooltip record that does not read stays a null entry).
struct BlackboardReads {
  static std::optional<std::vector<SharedConstants::SubType>> SubTypes(
      const platform::graph::Blackboard* blackboard);
  static std::optional<TooltipRecords> Tooltips(const platform::graph::Blackboard* blackboard);
  static std::optional<TooltipRecords> Tooltips(const ImmutableBBVariables* variables);
};

}  // namespace Corvane

/*
 * Numbers variable maps from a shared atomic counter and lists their names in a stable order.
 */
#include "battle/link/BBVariables.h"

#include <algorithm>
#include <vector>

namespace Corvane {

std::atomic<int32_t> ImmutableBBVariables::_NextSerial{1};

// fetch_add returns the value before the addition, so the first map gets 1.
ImmutableBBVariables::ImmutableBBVariables() : _serialNo(_NextSerial.fetch_add(1)) {}

std::string ImmutableBBVariables::KeyDescription() const {
  std::vector<std::string_view> names;
  names.reserve(VariablesMap.size());
  for (const auto& entry : VariablesMap) names.push_back(entry.key());
  std::sort(names.begin(), names.end());
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  return text;
}

}  // namespace Corvane

/*
 * Orders message-variable keys so that combat messages come before destroy messages and all other
 * keys follow.
 */
#include "battle/protocol/messages/SendBlackboard.h"

#include <algorithm>

namespace Corvane {

int32_t SendBlackboard::WeighMessageVar(const std::string& key) {
  if (key == "OnCombatMessages") return 1;
  if (key == "DestroyMessages") return 2;
  return 1000;
}

void SendBlackboard::SortMessageKeys(std::vector<std::string>& keyList) {
  // The sort must be stable because all other keys tie at 1000 and keep their incoming order:
  // {"A", "DestroyMessages", "B", "OnCombatMessages"} becomes {"OnCombatMessages",
  // "DestroyMessages", "A", "B"}.
  std::stable_sort(keyList.begin(), keyList.end(), [](const std::string& a, const std::string& b) {
    return WeighMessageVar(a) < WeighMessageVar(b);
  });
}

}  // namespace Corvane

#include "battle/graphs/tasks/SyncedConditionTask.h"

#include <cstdint>

namespace Corvane {

void SyncedConditionResults::ReceiveResults(const std::vector<bool>& results) {
  for (std::size_t j = 0; j < results.size(); ++j) {
    // The server's key, or the next one no held result uses: a result is
    // never dropped for a key clash. Keys wrap instead of overflowing; only
    // their uniqueness matters.
    auto key = static_cast<uint32_t>(_results.size() + j);
    while (!_keys.insert(static_cast<int32_t>(key)).second) ++key;
    _results.emplace_back(static_cast<int32_t>(key), results[j]);
    _dediUpdate = true;
  }
}

bool SyncedConditionResults::TakeResult(bool& result) {
  if (_results.empty()) return false;
  result = _results.front().second;
  _keys.erase(_results.front().first);
  _results.pop_front();
  if (_results.empty()) _dediUpdate = false;
  return true;
}

}  // namespace Corvane

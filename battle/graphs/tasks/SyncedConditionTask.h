#pragma once

#include <cstdint>
#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

#include "battle/graphs/ConditionResultStore.h"
#include "platform/graph/Task.h"

namespace Corvane {

// The server's results for one synchronised condition, oldest first; the
// agent-independent half of SyncedConditionTask.
//
// Each result received goes to the end under a key no held result uses
// (the number of held results plus its position in the message, or the
// next free key past it); a check takes the oldest. DediUpdate turns true with the
// first result received and false when a check takes the last; emptying
// the results at the end of a run leaves it as it is, so a condition with
// results left over keeps taking the server's path until new results come
// and are taken. Main thread only.
class SyncedConditionResults : public ConditionResultStore {
 public:
  // Held results in insertion order: (key, result). Changed only through
  // the operations below, which keep the key set beside it.
  const std::deque<std::pair<int32_t, bool>>& Results() const { return _results; }

  bool DediUpdate() const { return _dediUpdate; }
  void SetDediUpdate(bool value) { _dediUpdate = value; }
  // Appends the results of one server message.
  void ReceiveResults(const std::vector<bool>& results);
  // The oldest result, removed; none when nothing is held.
  bool TakeResult(bool& result);
  void ClearResults() override {
    _results.clear();
    _keys.clear();
  }

 protected:
  SyncedConditionResults() = default;
  // A copy of a graph starts without results.
  SyncedConditionResults(const SyncedConditionResults&) : ConditionResultStore() {}
  SyncedConditionResults& operator=(const SyncedConditionResults&) = delete;

 private:
  std::deque<std::pair<int32_t, bool>> _results;
  std::unordered_set<int32_t> _keys;
  bool _dediUpdate = false;
};

// A graph condition that answers with the server's results: each check
// takes the next held result, which is final (the invert flag does not turn
// it again). Without a result the outcome is false, inverted or not.
// Concrete conditions that can decide on the client test DediUpdate first.
template <class T>
class SyncedConditionTask : public platform::graph::ConditionTaskOf<T>, public SyncedConditionResults {
 protected:
  SyncedConditionTask() = default;
  SyncedConditionTask(const SyncedConditionTask& other)
      : platform::graph::ConditionTaskOf<T>(other), SyncedConditionResults(other) {}

  // The facility inverts what this returns, so the result is turned here
  // first.
  bool OnCheck() override {
    bool result = false;
    if (!TakeResult(result)) return this->invert;
    return result != this->invert;
  }
};

}  // namespace Corvane

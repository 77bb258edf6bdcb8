#pragma once

namespace Corvane {

// What a condition that takes its results from the server offers its graph
// host: emptying the results it holds, so that a run's results never carry
// over into the next run.
class ConditionResultStore {
 public:
  virtual ~ConditionResultStore() = default;
  virtual void ClearResults() = 0;
};

}  // namespace Corvane

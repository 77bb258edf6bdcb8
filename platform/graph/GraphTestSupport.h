#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/graph/BBParameter.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/Task.h"

namespace platform::graph::test {

// An engine on a virtual clock; frames are stepped by the test.
class GraphWorld {
 public:
  GraphWorld();
  ~GraphWorld();
  void Frame() { engine_->StepFrame(0.02f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A new object with an owner of the named class (added by name).
  GraphOwner* MakeOwner(const std::string& ownerClass = "TestTrigger");

 private:
  std::unique_ptr<engine::Engine> engine_;
};

// Calls made by the test tasks, in order ("AddToInt.stop").
std::vector<std::string>& TaskTrace();

// The owner class the test graphs name as their trigger.
class TestTrigger : public GraphOwner {};

// Target += Amount, then ends.
class AddToInt : public ActionTask {
 public:
  BBParameter<int32_t> Target;
  BBParameter<int32_t> Amount{1};
  std::string info() const override { return Target.ToString() + " += " + Amount.ToString(); }

 protected:
  void OnExecute() override;
  void OnStop() override;
};

// Runs a routine on the owner that waits Frames frames, then ends with
// Succeed.
class WaitFrames : public ActionTask {
 public:
  int32_t Frames = 1;
  bool Succeed = true;

 protected:
  void OnExecute() override;
  void OnStop() override;
  void OnPause() override;

 private:
  engine::Routine Wait();
};

// Value > Limit.
class IntAbove : public ConditionTask {
 public:
  BBParameter<int32_t> Value;
  int32_t Limit = 0;

 protected:
  bool OnCheck() override { return Value.value() > Limit; }
};

// Answers Result.
class Constant : public ConditionTask {
 public:
  bool Result = true;

 protected:
  bool OnCheck() override { return Result; }
};

}  // namespace platform::graph::test

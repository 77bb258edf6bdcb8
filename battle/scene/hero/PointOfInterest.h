#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// Something on the board worth a hero's look: an interest level (higher is
// more interesting) and the kind of look it asks for. Setting either raises
// valueChanged with the point afterwards, also when the value is the same.
//
// Timed level steps: SetLevelTaskList plays (level, routine) pairs in order:
// set the level, run the routine to its end (a pair without one waits one
// frame); a new list stops the old one where it is (the level keeps the last
// value set). A list stops with the object. Main thread only.
class PointOfInterest : public engine::Behaviour {
 public:
  enum class LookAtType : int32_t { Direct = 0, Glance = 1, Idle = 2 };
  using LevelTask = std::pair<float, std::optional<engine::Routine>>;

  engine::Event<PointOfInterest&> valueChanged;
  // The position is in board space and must be mapped into the character's.
  bool GameSpace = true;

  float Level() const { return _level; }
  void SetLevel(float level);
  LookAtType Type() const { return _type; }
  void SetType(LookAtType type);

  // Ends in the first frame at which game time reached its start + duration.
  static engine::Routine WaitDuration(float duration);
  void SetLevelTaskList(std::vector<LevelTask> list);
  engine::Routine ExecuteLevelTaskList(std::vector<LevelTask> list);
  bool IsRunningLevelTasks() const { return _executeLevelTaskListCR.running(); }

 private:
  engine::RoutineHandle _executeLevelTaskListCR;
  float _level = 0.5f;
  LookAtType _type = LookAtType::Direct;

  BOOST_DESCRIBE_CLASS(PointOfInterest, (engine::Behaviour), (GameSpace), (), (_level, _type))
};
BOOST_DESCRIBE_ENUM(PointOfInterest::LookAtType, Direct, Glance, Idle)

}  // namespace Corvane

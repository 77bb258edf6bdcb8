#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include "battle/scene/character/CharacterRigs.h"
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
class PointOfInterest : public engine::Behaviour, public IPointOfInterest {
 public:
  using LookAtType = Corvane::LookAtType;
  using LevelTask = std::pair<float, std::optional<engine::Routine>>;

  engine::Event<PointOfInterest&> valueChanged;
  // The position is in board space and must be mapped into the character's.
  bool _gameSpace = true;

  float Level() const override { return _level; }
  void SetLevel(float level) override;
  LookAtType Type() const override { return _type; }
  void SetType(LookAtType type);
  bool GameSpace() const override { return _gameSpace; }
  void AddValueChanged(const void* owner, std::function<void()> handler) override;
  void RemoveValueChanged(const void* owner) override;

  // Ends in the first frame at which game time reached its start + duration.
  static engine::Routine WaitDuration(float duration);
  void SetLevelTaskList(std::vector<LevelTask> list);
  engine::Routine ExecuteLevelTaskList(std::vector<LevelTask> list);
  bool IsRunningLevelTasks() const { return _executeLevelTaskListCR.running(); }

 private:
  engine::RoutineHandle _executeLevelTaskListCR;
  float _level = 0.5f;
  LookAtType _type = LookAtType::Direct;

  BOOST_DESCRIBE_CLASS(PointOfInterest, (engine::Behaviour), (_gameSpace), (), (_level, _type))
};

}  // namespace Corvane

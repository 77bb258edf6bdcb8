#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane::UI::Teams {

// The view of a player without a team: creating and finding a team once
// the teams feature is unlocked, else the level the player must reach. Each
// enable checks again; the buttons stay hidden until the answer says
// unlocked, and a failed check leaves the description as it was.
class NoTeamMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _createTeamButtonObject, _findTeamButtonObject;
  engine::Ref<engine::TextGraphic> _descriptionText;

  bool Checking() const { return _checkPlayerLevelRoutine.running(); }

 protected:
  void OnEnable() override;

 private:
  engine::Routine CheckPlayerLevel();

  engine::RoutineHandle _checkPlayerLevelRoutine;

  BOOST_DESCRIBE_CLASS(NoTeamMenu, (engine::Behaviour),
                       (_createTeamButtonObject, _findTeamButtonObject, _descriptionText), (), ())
};

}  // namespace Corvane::UI::Teams

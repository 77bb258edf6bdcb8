#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane::UI::Teams {

class CreateATeamView;
class TeamSearchDialog;

// The view of a player without a team: creating and finding a team once
// the teams feature is unlocked, else the level the player must reach. Each
// enable checks again; the buttons stay hidden until the answer says
// unlocked, and a failed check leaves the description as it was.
class NoTeamMenu : public engine::Behaviour {
 public:
  engine::Ref<CreateATeamView> _createATeamTemplate;
  engine::Ref<TeamSearchDialog> _teamSearchTemplate;
  // Each carries the button that opens its dialog.
  engine::Ref<engine::GameObject> _createTeamButtonObject, _findTeamButtonObject;
  engine::Ref<engine::TextGraphic> _descriptionText;

  bool Checking() const { return _checkPlayerLevelRoutine.running(); }
  // Each opens its dialog once: a press while the dialog it opened is still
  // open does nothing.
  void OpenCreateATeamDialog();
  void OpenTeamSearchDialog();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine CheckPlayerLevel();

  engine::RoutineHandle _checkPlayerLevelRoutine;
  engine::Ref<CreateATeamView> _createATeam;
  engine::Ref<TeamSearchDialog> _teamSearch;

  BOOST_DESCRIBE_CLASS(NoTeamMenu, (engine::Behaviour),
                       (_createATeamTemplate, _teamSearchTemplate, _createTeamButtonObject,
                        _findTeamButtonObject, _descriptionText),
                       (), ())
};

}  // namespace Corvane::UI::Teams

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/DebugMatchArgs.h"

namespace engine {
class Image;
class Material;
class Sprite;
}  // namespace engine

namespace RunBasedEvents {
class EventRecapDialog;
class Mode;
class RunBasedEventsViewModel;
}  // namespace RunBasedEvents

namespace Corvane {

template <class T>
class DynamicRef;
class DeckViewModel;
class IntroMatchMakingDialog;
class WayriderSelectionScreen;

// The main menu's Play button. A press on the enabled button disables it and
// shows the recap of a finished event run when there is one; otherwise in
// Training mode it starts the tutorial's next training match straight into
// the battle scene, and in every other mode (and for a match by code) it
// opens the matchmaking dialog with the battle scene's extras. The dialog's
// every stop other than the hand-over enables it again, and so does every
// failure of the press itself. The button's face, caption colour, caption
// material and effect always show its state; its caption follows the play
// mode. The selected deck's validity only chooses the press sound; once the
// hero selection screen has reported a validity, the panel's own validation
// result is discarded. One press routine at a time. Main thread only.
class ActivateDisplayNameMenu : public engine::Behaviour {
 public:
  ActivateDisplayNameMenu();

  // Stores the state and shows it: face sprite, caption colour and
  // material, and the effect only while enabled.
  void Active(bool value);
  bool IsActive() const { return _active; }
  // The caption: "train" in Training mode, "playEventButtonText" in Event
  // mode, "play" otherwise (localised).
  void SetPlayButtonText(const RunBasedEvents::Mode& mode);
  // Waits until the HUD has injected its objects, then shows the display
  // name panel and the input blockers (for a scene binding).
  engine::Routine ShowTheMenuBox();
  void ValidateAndPlay() { ValidateAndPlay(SelectedMatchType, std::nullopt, std::nullopt); }
  void ValidateAndPlay(SharedConstants::MatchType type, std::optional<std::string> code,
                       std::optional<Scripts::Net::DebugMatchArgs> debugArgs);
  void HandleMatchmakingCancelled() { Active(true); }
  void OnDeckChanged(bool isValid);
  bool IsCurrentDeckValid() const { return _isCurrentDeckValid; }

  SharedConstants::MatchType SelectedMatchType = SharedConstants::MatchType::Default;

  // Scene data.
  engine::Ref<engine::GameObject> _displayNameMenu;
  engine::Ref<IntroMatchMakingDialog> _matchMakingPrefab;
  std::string _sceneName;
  engine::Ref<engine::GameObject> _buttonVFX;
  engine::Ref<engine::Image> _buttonBackground;
  engine::Ref<engine::Sprite> _buttonEnabledBackground, _buttonDisabledBackground;
  engine::Ref<engine::TextGraphic> _buttonText;
  engine::Color _enabledTextColor{1, 1, 1, 1};
  engine::Color _disabledTextColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::Material> _enabledTextMaterial, _disabledTextMaterial;
  std::string _onValidDeckSelected;
  std::string _onInvalidDeckSelected;
  engine::Ref<RunBasedEvents::EventRecapDialog> _eventRecapDialog;
  // Filled in by the main menu's HUD references.
  engine::Ref<engine::TextGraphic> DisplayNameLabel;
  std::vector<engine::Ref<engine::GameObject>> InputBlockers;
  bool HasBeenInjected = false;

  BOOST_DESCRIBE_CLASS(ActivateDisplayNameMenu, (engine::Behaviour),
                       (SelectedMatchType, _displayNameMenu, _matchMakingPrefab, _sceneName, _buttonVFX,
                        _buttonBackground, _buttonEnabledBackground, _buttonDisabledBackground, _buttonText,
                        _enabledTextColor, _disabledTextColor, _enabledTextMaterial, _disabledTextMaterial,
                        _onValidDeckSelected, _onInvalidDeckSelected, _eventRecapDialog, DisplayNameLabel,
                        InputBlockers, HasBeenInjected),
                       (), ())

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine DeckValidationProcess();
  engine::Routine ValidateAndPlayInternal(SharedConstants::MatchType type, std::optional<std::string> code,
                                          std::optional<Scripts::Net::DebugMatchArgs> debugArgs);
  engine::Routine RequestMatch(SharedConstants::MatchType type, std::optional<std::string> code,
                               std::optional<Scripts::Net::DebugMatchArgs> debugArgs);
  engine::Routine StartTutorial(SharedConstants::MatchType type, std::optional<std::string> wayrider);
  engine::Routine RequesTutorialtMatch(SharedConstants::MatchType type, std::string wayrider,
                                       std::string deckId);
  void SetAudioToButton();

  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<WayriderSelectionScreen>> _wayriderSelect;
  bool _active = false;
  bool _isCurrentDeckValid = false;
  bool _deckValidityUpdatedExternally = false;
  engine::RoutineHandle _requestMatch;
  engine::Ref<IntroMatchMakingDialog> _introDialogInstance;
};

}  // namespace Corvane

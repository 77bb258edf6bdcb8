#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/SharedConstants.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/DebugMatchArgs.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

template <class T>
class DynamicRef;
class DeckViewModel;
class IntroMatchMakingDialog;
class WayriderSelectionScreen;

// The main menu's Play button. A press on the enabled button disables it and
// opens the matchmaking dialog with the battle scene's extras; the dialog's
// every stop other than the hand-over enables it again, and so does every
// failure of the press itself. The selected deck's validity only chooses the
// press sound; once the hero selection screen has reported a validity, the
// panel's own validation result is discarded. One press routine at a time.
// Main thread only.
class ActivateDisplayNameMenu : public engine::Behaviour {
 public:
  ActivateDisplayNameMenu();

  void Active(bool value);
  bool IsActive() const { return _active; }
  void ValidateAndPlay() { ValidateAndPlay(SelectedMatchType, std::nullopt, std::nullopt); }
  void ValidateAndPlay(SharedConstants::MatchType type, std::optional<std::string> code,
                       std::optional<Scripts::Net::DebugMatchArgs> debugArgs);
  void HandleMatchmakingCancelled() { Active(true); }
  void OnDeckChanged(bool isValid);
  bool IsCurrentDeckValid() const { return _isCurrentDeckValid; }

  SharedConstants::MatchType SelectedMatchType = SharedConstants::MatchType::Default;

  // Scene data.
  engine::Ref<IntroMatchMakingDialog> _matchMakingPrefab;
  std::string _sceneName;
  std::string _onValidDeckSelected;
  std::string _onInvalidDeckSelected;
  // Filled in by the main menu's HUD references.
  engine::Ref<engine::TextGraphic> DisplayNameLabel;
  std::vector<engine::Ref<engine::GameObject>> InputBlockers;
  bool HasBeenInjected = false;

  BOOST_DESCRIBE_CLASS(ActivateDisplayNameMenu, (engine::Behaviour),
                       (SelectedMatchType, _matchMakingPrefab, _sceneName, _onValidDeckSelected,
                        _onInvalidDeckSelected, DisplayNameLabel, InputBlockers, HasBeenInjected),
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

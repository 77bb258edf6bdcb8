#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "ui/HUDReferences.h"

namespace engine {
class Animator;
class Button;
class EventTrigger;
}  // namespace engine
class DragSplitter;
class InfoMessageDialog;

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}  // namespace RunBasedEvents

namespace Corvane {

class DeckViewModel;
class LeagueManager;
class WayriderContainer;
class MainMenuDirector;
class MatchmakingSlide;
class WayriderSelectionDeckInfo;
class WRDeckInspectDialog;
template <class T>
class DynamicRef;

// The main-menu island's HUD references: they hand the play panel, the
// matchmaking slide and the drag splitter the hub's shared objects, keep the
// title and the deck summary under the hero up to date (the selected deck's
// hero and deck, or the event deck of a run that is ready to play), hide the
// hero button and the summary in Training mode until the last training
// match, open the hero selection screen or the event deck from the hero
// button, pass taps on the menu's hero model on to the hero, serve the
// director its animators, and show the "KickedOut" extra of the scene intent
// once, on the first entry to the island, then remove it. Several refreshes
// may run at once; the last to finish wins. Main thread only.
class MainMenuHUDRefs : public HUDReferences {
 public:
  static constexpr const char* KickedOutExtra = "KickedOut";
  static constexpr const char* LocWayriderString = "Wayriders";
  static constexpr const char* LocEventDeck = "eventDeck";
  static constexpr const char* LocEventNameDeck = "eventNameDeck";

  engine::Ref<MatchmakingSlide> MatchSlide;
  engine::Ref<InfoMessageDialog> _messageDialog;
  engine::Ref<engine::Button> _wayriderButton;
  // The play panel: active while the battle button is enabled.
  engine::Ref<ActivateDisplayNameMenu> _displayNameMenu;
  // The menu's league widget, initialised when the menu starts.
  engine::Ref<LeagueManager> _leagueManager;
  // The deck inspect dialog the hero button opens an event deck in.
  engine::Ref<WRDeckInspectDialog> _eventsDeckInspectDialog;
  std::string _enterWayriderSelectSound;
  std::string _enterDeckEventSound;
  engine::Ref<WayriderSelectionDeckInfo> DeckInfo;
  engine::Ref<engine::TextGraphic> WayriderNameText;
  engine::Ref<engine::Animator> MainMenuAnimator;
  engine::Ref<engine::Animator> HudAnimator;
  engine::Ref<DragSplitter> DragCanvas;
  // The menu's tap receiver of the hero model: it runs copies of the shown
  // hero's own entries.
  engine::Ref<engine::EventTrigger> MenuWrEventReceiver;
  float _mainMenuAnimatorSpeed = 1;
  float _hudAnimatorSpeed = 1;
  float _hudAnimationTimeout = 0.25f;

  MainMenuHUDRefs();
  ~MainMenuHUDRefs() override;

  // Wires the island once; does not call the base, so RefsSet stays false.
  void ReferencesSet() override;
  void OnEnterScene() override;
  void OnExitScene() override;
  void EnableBattleButton(bool value);
  bool BattleButtonEnabled() const { return _battleButtonEnabled; }
  // Refreshes the title, the deck summary, the hero button and the play
  // caption.
  void UpdateUi();
  // The menu's hero model changed: taps on it now reach the new hero.
  void WayriderChange(engine::Ref<engine::GameObject> newWayrider);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WayriderButtonClicked();
  engine::Routine StartRoutine();
  engine::Routine UpdateDeckAndWrButton();
  engine::Routine WayriderButtonClickRoutine();
  void PlaySound(const std::string& eventName);

  std::shared_ptr<DynamicRef<MainMenuDirector>> _mainMenuDirector;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  bool _battleButtonEnabled = false;
  // What the refs subscribed to, unsubscribed when destroyed (a weak handle
  // reads absent once its object is gone).
  engine::Ref<DeckViewModel> _subscribedDecks;
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> _subscribedEvents;
  engine::Ref<WayriderContainer> _subscribedHeroes;

  BOOST_DESCRIBE_CLASS(MainMenuHUDRefs, (HUDReferences),
                       (MatchSlide, DeckInfo, WayriderNameText, MainMenuAnimator, HudAnimator, DragCanvas,
                        MenuWrEventReceiver),
                       (),
                       (_messageDialog, _displayNameMenu, _leagueManager, _wayriderButton,
                        _eventsDeckInspectDialog, _enterWayriderSelectSound, _enterDeckEventSound,
                        _mainMenuAnimatorSpeed, _hudAnimatorSpeed, _hudAnimationTimeout))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::MainMenuHUDRefs);

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckSet.h"
#include "decks/WayriderResponse.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/WayriderSelectionRules.h"
#include "ui/WayriderSelectionScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class TextGraphic;
class ToggleGroup;
class Transform;
}  // namespace engine
class MessageDialog;

namespace RunBasedEvents {
class RunBasedEventsViewModel;
struct EventInfo;
}  // namespace RunBasedEvents

namespace Corvane {

template <class T>
class DynamicRef;
class DeckViewModel;
class MainMenuDirector;
class WRDeckInspectDialog;
class WayriderSelectionSlot;
namespace UI {
class ToggleBaseGroup;
}

// The state of one deck button: a deck of the viewed hero, unselected or
// selected, or an empty place offering a new deck.
enum class DeckSlotState : int32_t { Empty = 0, Unselected = 1, Selected = 2 };
BOOST_DESCRIBE_ENUM(DeckSlotState, Empty, Unselected, Selected)

class WayriderSelectionScreen_Portrait;

struct DeckSlotInfo {
  engine::Ref<WayriderSelectionScreen_Portrait> Owner;
  engine::Ref<engine::ToggleGroup> Group;
  std::shared_ptr<DeckResponse> Deck;  // none for an empty place
  std::shared_ptr<DeckResponse> Starter;
  DeckSlotState State = DeckSlotState::Empty;
  bool Valid = false;  // the deck validated true; false also when not validated yet
};

// The hero selection screen in its portrait layout. It rebuilds itself from
// the deck view model on every refresh: the heroes shown (the roster, or the
// available heroes of a run-based event that bans some), the viewed hero, and
// for an owned hero its decks in button order with the chosen one marked.
// Every deck of a hero is validated once for the life of the screen; a
// starter deck counts as valid without validation. A deck press remembers the
// deck for the viewed hero; leaving the screen makes it the selected deck and
// raises OnDeckChanged with its validity.
//
// Rules: one refresh at a time (a new request stops the running one); hero
// and deck presses are ignored while the buttons are rebuilt, and deck
// presses from a press until the next deck update. A failed request for the
// viewed hero, the decks or the roster, and a viewed hero or deck set that is
// not found, leave hero selection through the director. Main thread only.
class WayriderSelectionScreen_Portrait : public WayriderSelectionScreen {
 public:
  WayriderSelectionScreen_Portrait();

  bool WRScreenLoaded() const override { return _wrScreenLoaded; }
  engine::Routine Show() override;
  void Hide() override;

  void UpdateUi();
  virtual engine::Routine UpdateUiRoutine(bool snapToSelect);
  void SelectWayrider(std::string wrId);
  void SelectDeck(std::string deckId);
  // Opens the deck's inspect dialog from _wrDeckInspectDialogPrefab; ignored
  // while the buttons are rebuilt and while the dialog opened last is open.
  void ViewDeck(std::string deckId);
  engine::Ref<WRDeckInspectDialog> _wrDeckInspectDialogPrefab;
  const engine::Ref<WRDeckInspectDialog>& DeckInspectDialog() const { return _deckInspectDialogInstance; }
  engine::Routine SaveUserChoices();
  void OnBackButtonPressed();

  // The hero buttons: made from _wrAvatarPrefab under _wrSelectionContent,
  // one per index asked for, kept and reused by later refreshes.
  engine::Ref<WayriderSelectionSlot> GetOrInstantiateSlot(size_t index);
  // Fills the first buttons from the heroes in order (portrait, ownership,
  // arrow), turns on the one of selectedWr, and scrolls to it when asked.
  // Hero presses are ignored while it runs.
  engine::Routine UpdateWrButtons(std::vector<WayriderResponse> wrs, std::string selectedWr,
                                  bool snapToSelected);
  const std::vector<engine::Ref<WayriderSelectionSlot>>& WrButtons() const { return _buttonSlots; }
  engine::Ref<WayriderSelectionSlot> _wrAvatarPrefab;
  engine::Ref<engine::Transform> _wrSelectionContent;
  engine::Ref<UI::ToggleBaseGroup> _wrSelectionToggleGroup;

  // The hero row's scroll to the chosen button (the index of the button that
  // is on; none: nothing moves). The first scroll animates, past the target
  // by the overshoot and back, unless the button is among the first three,
  // when the row jumps to its start; every later scroll is instant.
  engine::Routine ScrollToSelectedSlot(std::optional<size_t> selectedIndex,
                                       engine::Ref<engine::RectTransform> selected);
  engine::Routine ScrollToTarget(engine::Ref<engine::RectTransform> target);
  engine::Ref<engine::ScrollRect> _scroll;
  engine::Ref<engine::RectTransform> _scrollContent;
  float _scrollTime = 0;             // seconds of the first scroll's outbound phase; 0 after it
  float _bounceBackTime = 0;         // seconds parameter of the bounce back
  float _bounceDistancePercent = 0;  // overshoot as a fraction of the target's rectangle offset

  // Event hero lock-in: Next locks the viewed hero and its chosen deck in for
  // the joined event once the player confirms; a deck that did not validate
  // true is refused with a message and nothing is sent.
  void EventsNextButtonPressed();
  engine::Routine EventWayriderConfirmationRoutine();
  // The event's bottom bar (name and Next), shown only while the event
  // choice is pending; Next is interactable only for an owned hero.
  engine::Ref<engine::GameObject> _eventsBottomContainer;
  engine::Ref<engine::Button> _eventsNextButton;
  engine::Ref<engine::TextGraphic> _eventsName;
  // Refusals and the lock-in's confirmation.
  engine::Ref<::MessageDialog> _messageDialog;

  // Faded out and in around every refresh; a length of 0 or less switches
  // fading off (the groups keep their alpha and interactability).
  std::vector<engine::Ref<engine::CanvasGroup>> _fadeOnWRSelect;
  float _fadeSeconds = 0;  // seconds of game time per fade

  // What the screen shows, read by the tests and the slots.
  const std::vector<std::string>& ShownWayriderIds() const { return _shownWayriderIds; }
  const std::optional<WayriderResponse>& CurrentWayrider() const { return _currentWayriderResponse; }
  const std::vector<DeckSlotInfo>& DeckSlots() const { return _deckSlots; }
  bool ShowsCreateDeckButton() const { return _showCreateDeckButton; }
  bool ShowsDeckSelection() const { return _deckSelectContainerActive; }
  bool EventWrSelectionPending() const { return _eventWrSelectionPending; }
  const WayriderSelectionRules::ValidatedDecks& ValidatedDecks() const { return _validatedDecks; }
  bool DeckTogglesInteractable() const { return _deckTogglesInteractable; }
  int RefreshesCompleted() const { return _refreshesCompleted; }

  BOOST_DESCRIBE_CLASS(WayriderSelectionScreen_Portrait, (WayriderSelectionScreen),
                       (_fadeOnWRSelect, _fadeSeconds, _scroll, _scrollContent, _scrollTime, _bounceBackTime,
                        _bounceDistancePercent, _eventsBottomContainer, _eventsNextButton, _eventsName,
                        _messageDialog, _wrAvatarPrefab, _wrSelectionContent, _wrSelectionToggleGroup,
                        _wrDeckInspectDialogPrefab),
                       (), ())

 protected:
  void Start() override;
  void OnDestroy() override;

  engine::Routine PortraitUpdateUiRoutine(bool snapToSelect);

  engine::RoutineHandle UpdateUiCoroutine;
  std::optional<WayriderResponse> _currentWayriderResponse;

 private:
  engine::Routine StartUp();
  engine::Routine HideRoutine();
  engine::Routine _SelectWayrider(std::string wrId);
  engine::Routine _SelectDeck(std::string deckId);
  engine::Routine BackRoutine();
  void ShrinkAndFade(bool forward);
  engine::Routine FadeDuringWRSelect(bool fadeIn);
  void UpdateWRCleanup(bool owned);
  void UpdateDeckButtons(const DeckSet& deckSet, const std::string& selectedDeck);
  void LeaveSelection(const char* why);
  void OnViewModelUpdate() { UpdateUi(); }
  void SetNextInteractable(bool on);

  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<MainMenuDirector>> _mainMenuDirector;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;

  bool _wrScreenLoaded = false;
  bool _ignoreUpdates = false;
  bool _eventWrSelectionPending = false;
  bool _deckSelectContainerActive = false;
  bool _showCreateDeckButton = false;
  bool _deckTogglesInteractable = false;
  bool _subscribed = false;
  int _refreshesCompleted = 0;
  std::shared_ptr<RunBasedEvents::EventInfo> _activeEventInfo;
  WayriderSelectionRules::ValidatedDecks _validatedDecks;
  std::vector<std::string> _shownWayriderIds;
  std::vector<DeckSlotInfo> _deckSlots;
  std::vector<engine::Ref<WayriderSelectionSlot>> _buttonSlots;
  engine::Ref<WRDeckInspectDialog> _deckInspectDialogInstance;
  engine::Routine PopUpInspect(std::string deckId);
  std::map<std::string, engine::Ref<engine::Sprite>> _wrIdToSprite;
  engine::RoutineHandle _selectDeckCoroutine;
};

}  // namespace Corvane

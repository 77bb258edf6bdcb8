#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/ClickWidgets.h"
#include "decks/DeckSet.h"
#include "decks/WayriderResponse.h"
#include "engine/Event.h"
#include "engine/SceneRegistry.h"
#include "engine/TypeCode.h"
#include "engine/routine/RoutineHandle.h"
#include "rewards/RewardsDialog.h"
#include "ui/WayriderSelectionRules.h"
#include "ui/WayriderSelectionScreen.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class Image;
class TextGraphic;
class ToggleGroup;
class Transform;
struct Vector2;
}  // namespace engine
class MessageDialog;

namespace RunBasedEvents {
class RunBasedEventsViewModel;
struct EventInfo;
}  // namespace RunBasedEvents

namespace Corvane {

template <class T>
class DynamicRef;
class CardLoadingLayoutItem;
class DeckViewModel;
class InfluenceMeter;
class InfluenceViewModel;
class InventoryViewModel;
class LeagueViewModel;
class MainMenuDirector;
class StoreConfirmationDialog;
class UnownedWrVoPlayer;
class WRDeckInspectDialog;
class WayriderSelectionDeckInfo;
class WayriderSelectionDeckSlot;
class WayriderSelectionInspectDialog;
class WayriderSelectionSlot;
class WayriderSelectionWrInfo;
class WayriderTooltip;
namespace UI {
class ToggleBaseGroup;
namespace Store {
class StoreConfigViewModel;
}
}  // namespace UI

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
  // Enables or disables the toggle of every hero button made so far.
  void SetTogglesEnabled(bool enabled);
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
  // The overshoot point of an animated scroll: along x here.
  virtual engine::Vector2 GetBounceEndPosition(const engine::RectTransform& target, engine::Vector2 start,
                                               engine::Vector2 end) const;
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

  // The shown hero's name, colours, portrait and tooltip; for a hero not
  // owned also its signature cards, its comment voice-over and one recruit
  // offer: with keys, at the store configuration's alternate price without
  // keys, or the progress towards the league it requires instead of either.
  // Recruiting opens the store's confirmation for the hero's offer; the
  // store carries the purchase out and the hero-added event refreshes.
  static constexpr const char* ExitEvent = "UI_WayriderSelect_MenuOut";
  static constexpr const char* LocalizationWRRequiresLeagueText = "unlockWrRequiresLeague";
  static constexpr const char* WrAltUnlockLocKey = "wayriderAltUnlock";
  static constexpr const char* LocalizationChooseWayriderKey = "chooseWayrider";
  void UpdateWayriderTextAndIcon(const std::string& curWR);
  engine::Routine UpdateWRSignatures();
  void WayriderInspect();
  engine::Routine UpdateNotOwnedWRBehaviour(WayriderResponse wrResponse);
  engine::Routine CheckIfHasKeys(std::function<void(bool)> resultListener);
  engine::Routine PrepareAltUnlockButton();
  void UnlockWayrider();
  void AltCurrencyUnlockWayrider();
  engine::Routine WaitForBuyDialog(engine::Ref<StoreConfirmationDialog> dialog);
  void OnValidWayriderPurchase();
  void UpdateInfluence();
  engine::Routine UpdateInfluenceRoutine();
  void UpdateWRBucks();
  engine::Routine UpdateWRBucksRoutine();
  engine::Routine QueueUpKeyIsland();
  bool AltUnlockButtonPrepared() const { return _altUnlockButtonPrepared; }
  bool KeyIslandQueued() const { return static_cast<bool>(_queueUpKeyIslandCoroutine); }

  engine::Ref<WayriderSelectionWrInfo> _wrNameAndColors, _eventsWrNameAndColors;
  engine::Ref<engine::Image> _wrAuraImage;
  engine::Ref<WayriderTooltip> _tooltipDetail;
  engine::Ref<engine::GameObject> _wrSignatureContainer;
  std::vector<engine::Ref<CardLoadingLayoutItem>> _wrSignatureSlots;
  engine::Ref<WayriderSelectionInspectDialog> _wrInspectDialog;
  engine::Ref<engine::GameObject> _lockedWRBackground;
  engine::Ref<engine::Button> _recruitButton, _altRecruitButton;
  engine::Ref<engine::TextGraphic> _altRecruitButtonText;
  engine::Ref<engine::GameObject> _leagueRequiredContainer;
  engine::Ref<engine::TextGraphic> _leagueRequiredText, _leagueRequiredBarProgressText;
  engine::Ref<engine::Image> _leagueRequiredBarOverlayImage, _leagueRequiredBarTrophyIcon;
  engine::Ref<UnownedWrVoPlayer> _unownedWrVoPlayer;
  engine::Ref<StoreConfirmationDialog> _confirmationDialog;
  engine::Ref<engine::TextGraphic> _keyText;
  engine::Ref<InfluenceMeter> _influenceMeter;
  // The title, the object shown only while the screen is loaded, the
  // event's hero-choice picture and the animator of the show and hide states.
  engine::Ref<engine::TextGraphic> _sceneTitle;
  engine::Ref<engine::GameObject> _midCanvasLocator;
  engine::Ref<engine::Image> _eventPlaceholder;
  engine::Ref<engine::Animator> _wrScreenAnimator;
  // The object carrying the screen's canvas (its world camera becomes the
  // hub's main camera at start-up), the full-screen catcher enabled only
  // while the screen is loaded, and the rewards dialog the influence
  // lockers show in when the screen shows.
  engine::Ref<engine::RectTransform> _canvas;
  engine::Ref<UiClickable> _backoutRaycast;
  engine::Ref<RewardsDialog> _rewardsDialog;

  // The deck buttons: made from _deckSlotPrefab under _deckSelectionContent,
  // one per deck the viewed hero has, kept and reused for every hero; the
  // create-deck button stays the last child and shows while the hero has
  // fewer than four decks.
  engine::Ref<engine::GameObject> _deckSelectContainer;
  engine::Ref<WayriderSelectionDeckSlot> _deckSlotPrefab;
  engine::Ref<engine::Transform> _deckSelectionContent;
  engine::Ref<engine::ToggleGroup> _deckSelectionToggleGroup;
  engine::Ref<engine::GameObject> _extraCreateDeckButton;
  engine::Ref<WayriderSelectionDeckInfo> _deckInfo, _eventsDeckInfo;
  const std::vector<engine::Ref<WayriderSelectionDeckSlot>>& DeckButtons() const { return _deckButtons; }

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
                        _wrDeckInspectDialogPrefab, _wrNameAndColors, _eventsWrNameAndColors, _wrAuraImage,
                        _tooltipDetail, _wrSignatureContainer, _wrSignatureSlots, _wrInspectDialog,
                        _lockedWRBackground, _recruitButton, _altRecruitButton, _altRecruitButtonText,
                        _leagueRequiredContainer, _leagueRequiredText, _leagueRequiredBarProgressText,
                        _leagueRequiredBarOverlayImage, _leagueRequiredBarTrophyIcon, _unownedWrVoPlayer,
                        _confirmationDialog, _keyText, _influenceMeter, _sceneTitle, _midCanvasLocator,
                        _eventPlaceholder, _wrScreenAnimator, _canvas, _backoutRaycast, _rewardsDialog,
                        _deckSelectContainer, _deckSlotPrefab, _deckSelectionContent,
                        _deckSelectionToggleGroup, _extraCreateDeckButton, _deckInfo, _eventsDeckInfo),
                       (), ())

 protected:
  void Start() override;
  void OnEnable() override;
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
  std::map<std::string, std::string> _wrIdToName;
  std::map<std::string, int32_t> _wrIdToColor;
  engine::RoutineHandle _selectDeckCoroutine;
  engine::RoutineHandle _notOwnedWRCoroutine, _wrSigCoroutine, _updateInfluenceCoroutine,
      _updateWRBucksCoroutine, _queueUpKeyIslandCoroutine;
  bool _altUnlockButtonPrepared = false;
  std::vector<engine::Ref<WayriderSelectionDeckSlot>> _deckButtons;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<UI::Store::StoreConfigViewModel>> _storeConfigViewModel;
  void OnInventoryUpdate() { UpdateWRBucks(); }
  void OnInfluenceInvalidated() { UpdateInfluence(); }
  engine::Routine AltCurrencyUnlockRoutine();
  engine::Routine SetWrSelectSprite();
  engine::Routine WaitAFrameAndDeletePlusBtn();
  void SetDeckTogglesInteractable(bool interact);
  // Looked up every frame by the scripted player of the road.
  engine::SceneRegistry<WayriderSelectionScreen_Portrait> _registered{this};
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::WayriderSelectionScreen_Portrait);

/*
 * Runs the hero selection screen from opening to leaving. StartUp waits for the hub and the view
 * models and subscribes to their updates. A pick of a hero or deck is written to the deck view
 * model first, and a refresh then reads the models back and rebuilds buttons and panels from them.
 * UpdateUi stops a running refresh before starting the next, so two never write the same buttons
 * in turn. _validatedDecks carries deck verdicts from one refresh to the next and into the event
 * lock-in, and _ignoreUpdates mutes the pick handlers while buttons are being rewritten.
 */
#include "ui/WayriderSelectionScreen_Portrait.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/ClickWidgets.h"
#include "app/Localization.h"
#include "app/WayriderContainer.h"
#include "audio/UnownedWrVoPlayer.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderTooltip.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/GameConstants.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "common/Wayrider.h"
#include "decks/DeckViewModel.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventInfo.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "store/StoreConfigViewModel.h"
#include "store/StoreConfirmationDialog.h"
#include "tutorial/FeatureControl.h"
#include "tutorial/MetaNue.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/ToggleBase.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionDeckSlot.h"
#include "ui/WayriderSelectionSlot.h"
#include "ui/WayriderSelectionWrInfo.h"

ENGINE_TYPE(Corvane::WayriderSelectionScreen_Portrait, Corvane::WayriderSelectionScreen);

namespace Corvane {

namespace {

constexpr const char* kPortraitScreenTag = "WayriderSelectionScreen";

}  // namespace

// These are handles, not the models themselves. Coroutines await Wait() on the deck handle, still
// check Value() for null, and fetch Value() again after a suspension instead of keeping the old
// reference, because the model may have gone in the meantime.
WayriderSelectionScreen_Portrait::WayriderSelectionScreen_Portrait()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()),
      _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()),
      _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _storeConfigViewModel(DynamicRef<>::SearchByType<UI::Store::StoreConfigViewModel>()) {}

void WayriderSelectionScreen_Portrait::Start() { StartCoroutine(StartUp()); }

// The waits run one after another, so a model that is slow to arrive also delays the subscriptions
// to the models after it.
engine::Routine WayriderSelectionScreen_Portrait::StartUp() {
  // The deck button template of the screen's own scene stays hidden.
  if (_deckSlotPrefab && _deckSlotPrefab->gameObject().scene() == gameObject().scene())
    _deckSlotPrefab->gameObject().SetActive(false);
  co_await Tolvar::App::IsDoneStartingChildren();
  // The hub registers itself first.
  auto hubReady = engine::Until([] {
    engine::Ref<IMenuHost> host = IMenuHost::Live();
    return host && host->MainMenuSlideIsReady();
  });
  co_await hubReady;
  // The host is looked up again after the wait, since the lambda keeps no reference to it. Without
  // a slide the routine ends here, before anything is subscribed.
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  engine::Ref<MenuSlide> hub = host ? host->MainMenuSlide() : nullptr;
  if (!hub) co_return;
  if (_canvas)
    if (engine::Ref<engine::Canvas> canvas = _canvas->gameObject().GetComponent<engine::Canvas>())
      canvas->SetWorldCamera(hub->MainCamera);
  // The hub learns of this screen before the first view model wait, so it can reach the screen
  // while the subscriptions are still pending.
  hub->WrSelectionScreen = engine::Ref<WayriderSelectionScreen_Portrait>(this);
  co_await _deckViewModel->Wait();
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
    decks->OnWayriderModelUpdated.Add(this, &WayriderSelectionScreen_Portrait::OnViewModelUpdate);
    decks->OnWayriderAdded.Add(this, &WayriderSelectionScreen_Portrait::OnViewModelUpdate);
    // Set once both deck events have their handlers, which tells OnDestroy that StartUp got this
    // far and there is something to remove.
    _subscribed = true;
  }
  co_await _inventoryViewModel->Wait();
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->PlayerInventoryUpdated.Add(this, &WayriderSelectionScreen_Portrait::OnInventoryUpdate);
  co_await _influenceViewModel->Wait();
  if (engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value())
    influence->OnInvalidateInfluence.Add(this, &WayriderSelectionScreen_Portrait::OnInfluenceInvalidated);
  co_await _leagueViewModel->Wait();
  if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value())
    leagues->LeagueViewUpdated.Add(this, &WayriderSelectionScreen_Portrait::OnViewModelUpdate);
  co_await _mainMenuDirector->Wait();
  co_await PrepareAltUnlockButton();
  UpdateInfluence();
  UpdateWRBucks();
}

// Enabling the screen again restarts both updates. Stopping a running one first keeps two copies
// of the same update from working side by side.
void WayriderSelectionScreen_Portrait::OnEnable() {
  if (_updateInfluenceCoroutine.running()) StopCoroutine(_updateInfluenceCoroutine);
  if (_updateWRBucksCoroutine.running()) StopCoroutine(_updateWRBucksCoroutine);
  _updateInfluenceCoroutine = StartCoroutine(UpdateInfluenceRoutine());
  _updateWRBucksCoroutine = StartCoroutine(UpdateWRBucksRoutine());
}

void WayriderSelectionScreen_Portrait::OnDestroy() {
  if (_subscribed) {
    if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
      decks->OnWayriderModelUpdated.RemoveAll(this);
      decks->OnWayriderAdded.RemoveAll(this);
    }
  }
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->PlayerInventoryUpdated.RemoveAll(this);
  if (engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value())
    influence->OnInvalidateInfluence.RemoveAll(this);
  if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value())
    leagues->LeagueViewUpdated.RemoveAll(this);
  // The slot handlers are lambdas that capture this, so they have to be removed before the screen
  // is gone. GetOrInstantiateSlot registers them under this, which is what lets RemoveAll find
  // them.
  for (const auto& slot : _buttonSlots)
    if (slot) slot->OnSelected.RemoveAll(this);
}

// Outside the menu tutorial the first refresh is awaited, so the influence update, the rewards
// dialog and ShrinkAndFade(true) follow a finished refresh. In the tutorial branch SelectWayrider
// merely starts a coroutine, and Show goes on without waiting for the pick.
engine::Routine WayriderSelectionScreen_Portrait::Show() {
  SetTogglesEnabled(true);
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (nue) nue->SetContext(SharedConstants::MenuContext::WayriderSelect);
  // The menu slide stays disabled while this screen is up. HideRoutine enables it again, so the
  // two calls have to stay paired.
  MenuSlide::SetDisableMenuSlide(true);
  if (_wrScreenAnimator) _wrScreenAnimator->Play("WRSelection_UI_On");
  // Without a menu tutorial there is no first hero to guide the player to.
  if (!nue || nue->HasCompletedNue()) {
    if (UpdateUiCoroutine.running()) StopCoroutine(UpdateUiCoroutine);
    UpdateUiCoroutine = StartCoroutine(UpdateUiRoutine(true));
    co_await UpdateUiCoroutine;
  } else {
    SelectWayrider(std::string(GameConstants::PyrelleWayriderId));
  }
  co_await UpdateInfluenceRoutine();
  // The dialog's result is not awaited: the screen is marked as loaded right after the call,
  // whether or not a dialog is still open.
  if (_rewardsDialog) {
    auto rewards = _rewardsDialog->Show(*this, {GameConstants::LockerType::Influence},
                                        GameConstants::RewardSource::None);
    (void)rewards;
  }
  ShrinkAndFade(true);
}

void WayriderSelectionScreen_Portrait::Hide() { StartCoroutine(HideRoutine()); }

// The off animation gets 0.15 seconds before the menu slide is enabled and the middle canvas is
// switched off. Without that wait the canvas would vanish as the animation starts.
engine::Routine WayriderSelectionScreen_Portrait::HideRoutine() {
  if (engine::Ref<MetaNue> nue = MetaNue::Current()) nue->SetContext(SharedConstants::MenuContext::Main);
  if (_wrScreenAnimator) _wrScreenAnimator->Play("WRSelection_UI_Off");
  co_await engine::Seconds{0.15f};
  MenuSlide::SetDisableMenuSlide(false);
  ShrinkAndFade(false);
}

// Switches everything at once, with no animation of its own. Show calls it last with true and
// HideRoutine last with false, so _wrScreenLoaded is true only between those two points.
void WayriderSelectionScreen_Portrait::ShrinkAndFade(bool forward) {
  if (_midCanvasLocator) _midCanvasLocator->SetActive(forward);
  if (_backoutRaycast) _backoutRaycast->SetEnabled(forward);
  _wrScreenLoaded = forward;
}

// BackRoutine turns the toggles off so that no hero can be picked while the screen closes, and
// Show turns them on again. Only buttons that exist at the time of the call are reached; one
// created later keeps the state of its prefab.
void WayriderSelectionScreen_Portrait::SetTogglesEnabled(bool enabled) {
  for (const auto& slot : _buttonSlots)
    if (slot && slot->wrButtonToggle) slot->wrButtonToggle->SetEnabled(enabled);
}

// Goes through the virtual UpdateUiRoutine, so a derived layout gets its own refresh. The false
// asks for no scrolling: after a click the list stays where the player left it, unless the derived
// layout decides otherwise.
void WayriderSelectionScreen_Portrait::UpdateUi() {
  if (UpdateUiCoroutine.running()) StopCoroutine(UpdateUiCoroutine);
  UpdateUiCoroutine = StartCoroutine(UpdateUiRoutine(false));
}

// The work sits in PortraitUpdateUiRoutine so that an override can await it and add its own steps
// around it.
engine::Routine WayriderSelectionScreen_Portrait::UpdateUiRoutine(bool snapToSelect) {
  co_await PortraitUpdateUiRoutine(snapToSelect);
}

// For a refresh that has no valid state to show. It only asks the director to leave and then
// returns, so the caller must end its own routine with co_return.
void WayriderSelectionScreen_Portrait::LeaveSelection(const char* why) {
  Tolvar::Log::Warn(kPortraitScreenTag, std::string("Leaving hero selection: ") + why);
  if (engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value()) director->ExitWayriderSelect();
}

// One refresh in a fixed order: viewed hero, event, roster filter, hero buttons, then either the
// not-owned view or the decks. Next goes off first and is switched back on by UpdateWRCleanup, for
// an owned hero with an event pick pending. A refresh that ends early therefore leaves Next off.
engine::Routine WayriderSelectionScreen_Portrait::PortraitUpdateUiRoutine(bool snapToSelect) {
  SetNextInteractable(false);
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;

  auto viewed = decks->GetViewedWayrider();
  co_await engine::EnumPtr(viewed);
  if (!MetaViewModel::Succeeded(viewed)) {
    LeaveSelection("the viewed hero is unknown");
    co_return;
  }
  std::string currentId = viewed->Result();

  // The fade-out runs beside the requests below instead of holding them up. It is awaited later,
  // just before the deck and hero panels change, so that they are not swapped in plain view.
  engine::RoutineHandle fadeOut = StartCoroutine(FadeDuringWRSelect(false));

  decks = _deckViewModel->Value();
  if (!decks) co_return;
  // Both requests are made before the event is looked up and awaited after it, so the waits can
  // overlap.
  auto sets = decks->GetDecksByWayrider();
  auto roster = decks->GetWayriders();

  // Cleared before the first event wait, so a missing or failed event leaves nothing over from the
  // last refresh: the hero filter then gets null lists and no pick is pending.
  _activeEventInfo.reset();
  _eventWrSelectionPending = false;
  co_await _eventsViewModel->Wait();
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    auto active = events->GetActiveEvent();
    co_await engine::EnumPtr(active);
    // A failed active-event request counts as no active event.
    if (MetaViewModel::Succeeded(active) && active->Result()) {
      _activeEventInfo = active->Result();
      // A pending pick needs a joined event that is in the hero selection state. An active event
      // the player has not joined still passes its hero lists to the filter below.
      _eventWrSelectionPending = _activeEventInfo->JoinedEvent &&
                                 _activeEventInfo->EnrollmentState == Net::EnrollmentState::WayriderSelect;
    }
  }

  co_await engine::EnumPtr(sets);
  co_await engine::EnumPtr(roster);
  if (!MetaViewModel::Succeeded(sets) || !MetaViewModel::Succeeded(roster) || !sets->Result() ||
      !roster->Result()) {
    LeaveSelection("the decks or the roster could not be read");
    co_return;
  }

  // The filter works on the whole roster and may answer with a different current hero than the one
  // viewed. From here on its CurrentId counts, not the id read at the top.
  auto shown = WayriderSelectionRules::SelectShownHeroes(
      *roster->Result(), currentId, _activeEventInfo ? &_activeEventInfo->BannedWayriderIds : nullptr,
      _activeEventInfo ? &_activeEventInfo->AvailableWayriderIds : nullptr);
  currentId = shown.CurrentId;
  // A replaced hero is also written back to the deck view model, so that the model and the screen
  // agree. The result is not awaited, and an empty id is never written.
  if (shown.CurrentReplaced && !currentId.empty()) {
    if (engine::Ref<DeckViewModel> model = _deckViewModel->Value())
      (void)model->SetSelectedWayrider(currentId);
  }
  const WayriderResponse* current = WayriderSelectionRules::FindHero(shown.Shown, currentId);
  if (current == nullptr) {
    LeaveSelection("the viewed hero is not among the shown heroes");
    co_return;
  }
  // A copy is kept because the list behind the pointer is local to this refresh, while _SelectDeck
  // and the landscape layout read the member after it has ended.
  _currentWayriderResponse = *current;

  _shownWayriderIds.clear();
  for (const auto& hero : shown.Shown) _shownWayriderIds.push_back(hero.WayriderId);
  // Hides one button per roster entry, not per shown hero, so that buttons of filtered heroes do
  // not linger. With a roster of 10 and 6 shown heroes, buttons 0 to 9 are hidden and
  // UpdateWrButtons turns 0 to 5 back on.
  for (size_t i = 0; i < roster->Result()->size(); ++i)
    if (engine::Ref<WayriderSelectionSlot> slot = GetOrInstantiateSlot(i))
      slot->gameObject().SetActive(false);
  engine::Routine buttons = UpdateWrButtons(shown.Shown, currentId, snapToSelect);
  co_await buttons;
  if (fadeOut.running()) co_await fadeOut;

  // A hero not owned needs no deck set, so this path ends before decks are looked up or validated.
  // UpdateWRCleanup(false) hides the recruit buttons and the league container, and it runs before
  // UpdateNotOwnedWRBehaviour starts so that it cannot undo what that coroutine shows.
  if (!_currentWayriderResponse->Owned) {
    UpdateWayriderTextAndIcon(currentId);
    UpdateWRCleanup(false);
    if (_notOwnedWRCoroutine.running()) StopCoroutine(_notOwnedWRCoroutine);
    _notOwnedWRCoroutine = StartCoroutine(UpdateNotOwnedWRBehaviour(*_currentWayriderResponse));
    if (!_tooltipDetail) {
      if (_wrSigCoroutine.running()) StopCoroutine(_wrSigCoroutine);
      _wrSigCoroutine = StartCoroutine(UpdateWRSignatures());
    }
    StartCoroutine(FadeDuringWRSelect(true));
    ++_refreshesCompleted;
    co_return;
  }

  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto previous = decks->GetPreviouslySelectedDeck();
  co_await engine::EnumPtr(previous);
  // A failed request is no reason to leave: the id stays empty, and ResolveChosenDeck settles
  // which deck counts as chosen.
  std::string chosenId = MetaViewModel::Succeeded(previous) ? previous->Result() : std::string();

  std::shared_ptr<DeckSet> set = WayriderSelectionRules::FindDeckSet(*sets->Result(), currentId);
  if (!set) {
    LeaveSelection("the viewed hero has no deck set");
    co_return;
  }
  // Verdicts outlive the refresh, so a deck that already has an entry need not be validated again.
  // The remaining decks are validated one at a time, and the model is fetched anew for each
  // because every wait may outlast it.
  WayriderSelectionRules::SeedStarter(*set, _validatedDecks);
  for (const auto& deck : WayriderSelectionRules::DecksToValidate(*set, _validatedDecks)) {
    decks = _deckViewModel->Value();
    if (!decks) co_return;
    auto validation = decks->ValidateDeck(*deck);
    co_await engine::EnumPtr(validation);
    // No record: no entry, so the next refresh validates the deck again.
    if (MetaViewModel::Succeeded(validation)) _validatedDecks[deck->Id] = validation->Result().IsValid;
  }

  auto chosen = WayriderSelectionRules::ResolveChosenDeck(*set, _validatedDecks, chosenId);
  // The stored choice is corrected along with the shown one. SaveUserChoices and the event
  // confirmation read it through GetPreviouslySelectedDeck, and would otherwise still get the deck
  // that was just rejected.
  if (chosen.FellBackToStarter && set->Starter) {
    if (engine::Ref<DeckViewModel> model = _deckViewModel->Value())
      model->SetPreviouslySelectedDeck(set->WayriderId, set->Starter->Id);
  }
  // The cleanup has to come before UpdateDeckButtons: it empties _deckSlots and hides the deck
  // buttons, which the next call fills and shows again.
  UpdateWRCleanup(true);
  UpdateDeckButtons(*set, chosen.Id);
  UpdateWayriderTextAndIcon(currentId);
  StartCoroutine(FadeDuringWRSelect(true));
  // Counts only refreshes that reached the end of the owned or the not-owned path. One that was
  // stopped or returned early adds nothing.
  ++_refreshesCompleted;
}

engine::Routine WayriderSelectionScreen_Portrait::FadeDuringWRSelect(bool fadeIn) {
  if (_fadeSeconds <= 0) co_return;
  const float start = engine::Time::time;
  // Input goes off before the first step of a fade-out and comes back after the last step of a
  // fade-in, so the groups take no clicks while they are partly faded.
  if (!fadeIn) {
    for (const auto& group : _fadeOnWRSelect)
      if (group) group->SetInteractable(false);
  }
  for (;;) {
    const float progress = (engine::Time::time - start) / _fadeSeconds;
    // The end value is written too, so a fade never stops one step short.
    if (progress >= 1) {
      for (const auto& group : _fadeOnWRSelect)
        if (group) group->SetAlpha(WayriderSelectionRules::FadeAlpha(fadeIn, 1));
      break;
    }
    for (const auto& group : _fadeOnWRSelect)
      if (group) group->SetAlpha(WayriderSelectionRules::FadeAlpha(fadeIn, progress));
    co_await engine::NextFrame{};
  }
  if (fadeIn) {
    for (const auto& group : _fadeOnWRSelect)
      if (group) group->SetInteractable(true);
  }
}

// Puts the panels into a known starting state for an owned or a not-owned hero. Whatever depends
// on the hero, such as deck buttons or recruit buttons, is hidden here and has to be shown again
// by the steps that follow.
void WayriderSelectionScreen_Portrait::UpdateWRCleanup(bool owned) {
  _deckSlots.clear();
  _showCreateDeckButton = false;
  if (_deckSlotPrefab)
    for (const auto& button : _deckButtons)
      if (button) button->gameObject().SetActive(false);
  if (_deckInfo) _deckInfo->gameObject().SetActive(false);
  if (_eventsDeckInfo) _eventsDeckInfo->gameObject().SetActive(false);
  _deckSelectContainerActive = owned;
  if (_deckSelectContainer) _deckSelectContainer->SetActive(owned);
  if (_wrSignatureContainer) _wrSignatureContainer->SetActive(!owned);
  if (_lockedWRBackground) _lockedWRBackground->SetActive(!owned);
  if (_recruitButton) _recruitButton->gameObject().SetActive(false);
  if (_altRecruitButton) _altRecruitButton->gameObject().SetActive(false);
  if (_leagueRequiredContainer) _leagueRequiredContainer->SetActive(false);
  if (_eventsBottomContainer) _eventsBottomContainer->SetActive(_eventWrSelectionPending);
  // Both conditions are needed: during a pending event pick a hero not owned keeps Next off, and
  // outside an event it stays off for owned heroes too.
  SetNextInteractable(owned && _eventWrSelectionPending);
  if (_eventWrSelectionPending) {
    if (_activeEventInfo) {
      if (_eventPlaceholder) StartCoroutine(SetWrSelectSprite());
      if (_eventsName) _eventsName->SetText(_activeEventInfo->EventName);
      if (_sceneTitle) _sceneTitle->SetText(_activeEventInfo->EventName);
    }
  } else if (_sceneTitle) {
    _sceneTitle->SetText(Localization::GetLocalizedString(LocalizationChooseWayriderKey));
  }
  // Each slot unloads in a coroutine of its own and none is awaited, so the cleanup itself
  // finishes within the call.
  for (const auto& slot : _wrSignatureSlots)
    if (slot) StartCoroutine(slot->Unload());
}

// Keeps its own shared pointer to the event during the wait, because a new refresh may reset
// _activeEventInfo meanwhile. The sprite then still comes from the event the wait began with.
engine::Routine WayriderSelectionScreen_Portrait::SetWrSelectSprite() {
  std::shared_ptr<RunBasedEvents::EventInfo> info = _activeEventInfo;
  if (!info) co_return;
  co_await info->WayriderSelect.AwaitAssignment();
  if (_eventPlaceholder) _eventPlaceholder->SetSprite(info->WayriderSelect.Value());
}

// Returns the button at index, or appends one new button when the list is too short. Callers have
// to count up from 0: with 3 buttons, index 3 creates the fourth, while index 5 would also get the
// button at position 3. The result is empty if the prefab is not set or its copy has no slot
// component.
engine::Ref<WayriderSelectionSlot> WayriderSelectionScreen_Portrait::GetOrInstantiateSlot(size_t index) {
  if (index < _buttonSlots.size()) return _buttonSlots[index];
  if (!_wrAvatarPrefab) return {};
  engine::Ref<engine::GameObject> copy = engine::Instantiate(_wrAvatarPrefab->gameObject());
  engine::Ref<WayriderSelectionSlot> slot = copy->GetComponent<WayriderSelectionSlot>();
  if (!slot) return {};
  const engine::Vector3 at = _wrAvatarPrefab->transform().localPosition();
  copy->transform().SetParent(_wrSelectionContent.get(), false);
  // Set after SetParent so that position and scale are relative to the list content. x and y come
  // from the prefab and z is forced to 0.
  copy->transform().SetLocalPosition({at.x, at.y, 0.0f});
  copy->transform().SetLocalScale(engine::Vector3::one());
  slot->SetToggleGroup(_wrSelectionToggleGroup);
  // Added once, when the button is created. Buttons are reused across refreshes, so adding the
  // handler in UpdateWrButtons instead would make one click fire several times.
  slot->OnSelected.Add(this, [this](const std::string& id) { SelectWayrider(id); });
  _buttonSlots.push_back(slot);
  return slot;
}

// The hero list and the id are taken by value because the coroutine suspends while portraits load
// and needs data that stays alive. Entry i of the list belongs to button i throughout.
engine::Routine WayriderSelectionScreen_Portrait::UpdateWrButtons(std::vector<WayriderResponse> wrs,
                                                                  std::string selectedWr,
                                                                  bool snapToSelected) {
  // Setting the toggles below could otherwise be taken for a click. SelectWayrider, ViewDeck and
  // SelectDeck return at once while this is set, and it stays set through the scroll at the end.
  _ignoreUpdates = true;
  for (size_t i = 0; i < wrs.size(); ++i) {
    engine::Ref<WayriderSelectionSlot> slot = GetOrInstantiateSlot(i);
    if (!slot) continue;
    const std::string& id = wrs[i].WayriderId;
    // A portrait is requested once per hero id. A load that fails is stored as an empty sprite, so
    // it also counts as present and is not tried again on the next refresh.
    if (!_wrIdToSprite.contains(id)) {
      std::shared_ptr<AssetLoader::Request<engine::Sprite>> sprite;
      if (engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>()) {
        try {
          sprite = loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::WayriderUiSprites, id);
        } catch (const std::exception& e) {
          Tolvar::Log::Warn(kPortraitScreenTag,
                            "The portrait of hero '" + id + "' cannot be loaded: " + e.what());
        }
      }
      if (sprite) co_await sprite;
      _wrIdToSprite[id] = sprite ? sprite->Result() : engine::Ref<engine::Sprite>();
      if (!slot) continue;  // the button went while the portrait loaded
    }
    slot->Setup(_wrIdToSprite[id], id);
    slot->EnableButton(wrs[i].Owned);
    slot->gameObject().SetActive(true);
    slot->ToggleArrowUi();
  }
  // The selection is set in a second pass, after the loads, so that no wait falls between
  // switching one button off and another on. The loop is bounded by both lists because there may
  // be fewer buttons than heroes when the prefab is not set.
  std::optional<size_t> selectedIndex;
  engine::Ref<engine::RectTransform> selectedRect;
  for (size_t i = 0; i < wrs.size() && i < _buttonSlots.size(); ++i) {
    if (!_buttonSlots[i]) continue;
    const bool on = wrs[i].WayriderId == selectedWr;
    _buttonSlots[i]->SetSelected(on, false);
    if (on) {
      selectedIndex = i;
      selectedRect = _buttonSlots[i]->gameObject().GetComponent<engine::RectTransform>();
    }
  }
  if (snapToSelected) {
    engine::Routine scroll = ScrollToSelectedSlot(selectedIndex, selectedRect);
    co_await scroll;
  }
  _ignoreUpdates = false;
}

// While _scrollTime is above 0 the opening scroll is still to come. An index of 0, 1 or 2 skips it
// and jumps to the start of the list, whereas index 3 takes the animated way. Once _scrollTime is
// 0, every index goes to ScrollToTarget.
engine::Routine WayriderSelectionScreen_Portrait::ScrollToSelectedSlot(
    std::optional<size_t> selectedIndex, engine::Ref<engine::RectTransform> selected) {
  if (!selectedIndex) co_return;
  if (*selectedIndex <= 2 && _scrollTime > 0) {
    if (_scroll) _scroll->SetHorizontalNormalizedPosition(0);
    _scrollTime = 0;
    co_return;
  }
  co_await ScrollToTarget(std::move(selected));
}

engine::Routine WayriderSelectionScreen_Portrait::ScrollToTarget(engine::Ref<engine::RectTransform> target) {
  if (!target || !_scrollContent || !_scroll) co_return;
  const engine::Transform& view = _scroll->transform();
  // Both points are converted to the scroll view's local space so that they can be subtracted.
  // With the content at x = -100 and the target at x = 300, end.x is -400: the content moves left
  // by as much as the target lies to the right of it.
  const engine::Vector3 content = view.InverseTransformPoint(_scrollContent->transform().position());
  const engine::Vector3 at = view.InverseTransformPoint(target->transform().position());
  const engine::Vector2 start = _scrollContent->anchoredPosition();
  const engine::Vector2 end{content.x - at.x, content.y - at.y};
  // With no scroll time left the content is placed directly, with no overshoot. This is the usual
  // case after the first scroll.
  if (_scrollTime <= 0) {
    _scrollContent->SetAnchoredPosition(end);
    co_return;
  }
  const engine::Vector2 bounce = GetBounceEndPosition(*target, start, end);
  // The running total is added each frame, so the motion speeds up.
  float elapsed = 0, progress = 0;
  // With _scrollTime at 1 and frames of 0.25 seconds, progress runs 0.25, 0.75, 1.5, so this leg
  // ends on the third frame. The clamp keeps that last step exactly on the bounce point.
  while (progress < 1) {
    elapsed += engine::Time::deltaTime;
    progress += elapsed / _scrollTime;
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // Checked on every frame, since the content may be destroyed while the loop waits.
    if (_scrollContent)
      _scrollContent->SetAnchoredPosition(
          {start.x + (bounce.x - start.x) * t, start.y + (bounce.y - start.y) * t});
    co_await engine::NextFrame{};
  }
  elapsed = 0;
  progress = 0;
  while (progress < 1) {
    elapsed += engine::Time::deltaTime;
    // A bounce-back time of zero or less adds 1 at once, which avoids the division and puts the
    // content on its end position in a single step.
    progress += _bounceBackTime > 0 ? elapsed / _bounceBackTime : 1;
    const engine::Vector3 p =
        engine::Vector3::Slerp({bounce.x, bounce.y, 0}, {end.x, end.y, 0}, std::clamp(progress, 0.0f, 1.0f));
    if (_scrollContent) _scrollContent->SetAnchoredPosition({p.x, p.y});
    co_await engine::NextFrame{};
  }
  // Makes the animated scroll a one-time effect: later calls find 0 here and place the content
  // directly.
  _scrollTime = 0;
}

// The overshoot is along x, with y already at its end value. A layout that scrolls the other way
// overrides this function, and ScrollToTarget itself stays the same.
engine::Vector2 WayriderSelectionScreen_Portrait::GetBounceEndPosition(const engine::RectTransform& target,
                                                                       engine::Vector2 start,
                                                                       engine::Vector2 end) const {
  return {WayriderSelectionRules::BounceEnd(start.x, end.x, target.rect().x, _bounceDistancePercent), end.y};
}

void WayriderSelectionScreen_Portrait::SetNextInteractable(bool on) {
  if (_eventsNextButton) _eventsNextButton->SetInteractable(on);
}

void WayriderSelectionScreen_Portrait::EventsNextButtonPressed() {
  StartCoroutine(EventWayriderConfirmationRoutine());
}

// Checks the stored deck, asks the player, and then sends the choice. Next goes off at the start
// so that a second press cannot begin another confirmation while this one waits. Declining the
// dialog or a failed request turns it on again.
engine::Routine WayriderSelectionScreen_Portrait::EventWayriderConfirmationRoutine() {
  SetNextInteractable(false);
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto previous = decks->GetPreviouslySelectedDeck();
  auto viewed = decks->GetViewedWayrider();
  co_await engine::EnumPtr(previous);
  co_await engine::EnumPtr(viewed);
  const std::string deckId = MetaViewModel::Succeeded(previous) ? previous->Result() : std::string();
  const std::string heroId = MetaViewModel::Succeeded(viewed) ? viewed->Result() : std::string();
  // Relies on the verdicts gathered by the refreshes. A deck without an entry is treated like an
  // invalid one, and so is the empty id left by a failed request.
  const auto valid = _validatedDecks.find(deckId);
  if (valid == _validatedDecks.end() || !valid->second) {
    // Next stays off until the next refresh.
    if (_messageDialog)
      _messageDialog->ShowMessageDialog(Localization::GetLocalizedString("invalidDeck"),
                                        Localization::GetLocalizedString("pickValidDeckForEvent"), nullptr);
    co_return;
  }
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto sets = decks->GetDecksByWayrider();
  co_await engine::EnumPtr(sets);
  std::shared_ptr<DeckSet> set = MetaViewModel::Succeeded(sets) && sets->Result()
                                     ? WayriderSelectionRules::FindDeckSet(*sets->Result(), heroId)
                                     : nullptr;
  // The deck is looked up in the viewed hero's set rather than by id alone. A null result covers a
  // failed request, a hero without a set and a deck that LockInDeck does not accept.
  std::shared_ptr<DeckResponse> deck = set ? WayriderSelectionRules::LockInDeck(*set, deckId) : nullptr;
  if (!deck || !_activeEventInfo) {
    Tolvar::Log::Warn(kPortraitScreenTag,
                      "The event's deck is not among the viewed hero's decks; nothing is locked in");
    SetNextInteractable(true);
    co_return;
  }
  // The id stands in for the name when the container or the hero's info is not available, so the
  // question can still be asked.
  std::string heroName = heroId;
  if (engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>())
    if (engine::Ref<WayriderInfo> info = heroes->TryGetWayriderInfo(heroId))
      heroName = Localization::GetLocalizedString(info->NameKey);
  // Shared with the dialog's callback, so the flag stays valid for whichever side lives longer. It
  // stays false when the dialog closes without acceptance, and also when no dialog could be
  // opened: the wait then ends at once and nothing is sent.
  auto accepted = std::make_shared<bool>(false);
  engine::Ref<::MessageDialog> confirm;
  if (_messageDialog)
    confirm =
        _messageDialog->ShowMessageDialog("",
                                          Format(Localization::GetLocalizedString("youAreGoingToLockInEvent"),
                                                 heroName, deck->Name, _activeEventInfo->EventName),
                                          [accepted] { *accepted = true; });
  auto open = engine::While([confirm] { return confirm && confirm->IsOpen(); });
  co_await open;
  if (!*accepted) {
    SetNextInteractable(true);
    co_return;
  }
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  // The event is checked a second time because a refresh may have reset it while the dialog was
  // open.
  if (!events || !_activeEventInfo) {
    SetNextInteractable(true);
    co_return;
  }
  Net::SelectWayriderOptionRequest request;
  request.DeckId = deckId;
  request.PlayerEnrollmentId = _activeEventInfo->PlayerEnrollmentId;
  auto lockIn = events->SelectEventWayriderOption(std::move(request));
  co_await engine::EnumPtr(lockIn);
  if (!MetaViewModel::Succeeded(lockIn)) {
    SetNextInteractable(true);
    co_return;
  }
  // Has to be cleared before going back. BackRoutine takes a pending pick as abandoned and would
  // switch the events model to standard mode right after the lock-in.
  _eventWrSelectionPending = false;
  OnBackButtonPressed();
}

void WayriderSelectionScreen_Portrait::UpdateDeckButtons(const DeckSet& deckSet,
                                                         const std::string& selectedDeck) {
  _ignoreUpdates = true;
  _deckSlots.clear();
  const std::vector<std::shared_ptr<DeckResponse>> ordered = WayriderSelectionRules::OrderDecks(deckSet);
  // Buttons are added but never destroyed, so the list grows to the largest number of decks seen
  // so far. Going from 3 buttons to 5 decks creates two.
  for (size_t i = _deckButtons.size(); i < ordered.size() && _deckSlotPrefab; ++i) {
    engine::Ref<engine::GameObject> copy = engine::Instantiate(_deckSlotPrefab->gameObject());
    engine::Ref<WayriderSelectionDeckSlot> button = copy->GetComponent<WayriderSelectionDeckSlot>();
    if (!button) break;
    const engine::Vector3 at = _deckSlotPrefab->transform().localPosition();
    // Parenting comes first because the position and scale set next are local to the new parent.
    copy->transform().SetParent(_deckSelectionContent.get(), false);
    copy->transform().SetLocalPosition({at.x, at.y, 0.0f});
    copy->transform().SetLocalScale(engine::Vector3::one());
    // The create button stays the last child.
    if (_extraCreateDeckButton && _deckSelectionContent)
      copy->transform().SetSiblingIndex(std::max(0, _deckSelectionContent->childCount() - 2));
    _deckButtons.push_back(button);
  }
  if (_deckSelectionToggleGroup) {
    for (engine::Toggle* on : _deckSelectionToggleGroup->ActiveToggles())
      if (on) _deckSelectionToggleGroup->UnregisterToggle(*on);
  }
  engine::Ref<WayriderSelectionScreen_Portrait> self(this);
  // Builds the same description for the _deckSlots list and for the buttons, so the two cannot
  // disagree. A deck without a verdict is described as not valid, and a null deck gives an empty
  // slot.
  auto infoFor = [&](const std::shared_ptr<DeckResponse>& deck) {
    DeckSlotInfo info;
    info.Owner = self;
    info.Group = _deckSelectionToggleGroup;
    info.Deck = deck;
    info.Starter = deckSet.Starter;
    auto valid = deck ? _validatedDecks.find(deck->Id) : _validatedDecks.end();
    info.Valid = valid != _validatedDecks.end() && valid->second;
    info.State = !deck                      ? DeckSlotState::Empty
                 : deck->Id == selectedDeck ? DeckSlotState::Selected
                                            : DeckSlotState::Unselected;
    return info;
  };
  for (const auto& deck : ordered) {
    // Gets one entry per deck and none for surplus buttons, so its size is the real number of
    // decks when the create button is decided on below.
    _deckSlots.push_back(infoFor(deck));
    if (deck->Id != selectedDeck) continue;
    if (_deckInfo) _deckInfo->SetDeck(*deck);
    if (_eventWrSelectionPending && _eventsDeckInfo) _eventsDeckInfo->SetDeck(*deck);
  }
  for (size_t i = 0; i < _deckButtons.size(); ++i) {
    const engine::Ref<WayriderSelectionDeckSlot>& button = _deckButtons[i];
    if (!button) continue;
    // Surplus buttons are still initialised, with an empty slot, so they do not hold on to a deck
    // of the previous hero. With 5 buttons and 3 decks, buttons 3 and 4 become empty and stay
    // hidden.
    const std::shared_ptr<DeckResponse> deck = i < ordered.size() ? ordered[i] : nullptr;
    button->Init(infoFor(deck));
    if (!deck) continue;
    button->gameObject().SetActive(true);
    if (engine::Ref<WayriderSelectionDeckInfo> panel =
            button->gameObject().GetComponentInChildren<WayriderSelectionDeckInfo>(true))
      panel->SetDeck(*deck);
  }
  _showCreateDeckButton = WayriderSelectionRules::ShowsCreateDeckButton(static_cast<int>(_deckSlots.size()));
  if (_extraCreateDeckButton) StartCoroutine(WaitAFrameAndDeletePlusBtn());
  SetDeckTogglesInteractable(true);
  _ignoreUpdates = false;
}

// Decides on the create button a frame later, from the buttons themselves: each is refreshed and
// counted only if it holds a deck. Surplus buttons hold none and do not count towards the limit.
engine::Routine WayriderSelectionScreen_Portrait::WaitAFrameAndDeletePlusBtn() {
  co_await engine::NextFrame{};
  int decksShown = 0;
  for (const auto& button : _deckButtons) {
    if (!button) continue;
    button->Refresh();
    if (button->Info().Deck) ++decksShown;
  }
  if (_extraCreateDeckButton)
    _extraCreateDeckButton->SetActive(WayriderSelectionRules::ShowsCreateDeckButton(decksShown));
}

// The flag is stored as well as applied, because SelectDeck checks it. A deck pick is thus dropped
// even if it does not come through a button.
void WayriderSelectionScreen_Portrait::SetDeckTogglesInteractable(bool interact) {
  _deckTogglesInteractable = interact;
  for (const auto& button : _deckButtons) {
    if (!button || !button->deckSlotButton) continue;
    // A button the tutorial gates stays off while the gate is closed.
    engine::Ref<FeatureItemControl> gate =
        button->deckSlotButton->gameObject().GetComponent<FeatureItemControl>();
    button->deckSlotButton->SetInteractable(interact && (!gate || gate->Interactable()));
  }
}

// A pick that arrives while buttons are being rewritten is dropped, not queued for later.
void WayriderSelectionScreen_Portrait::SelectWayrider(std::string wrId) {
  if (_ignoreUpdates) return;
  StartCoroutine(_SelectWayrider(std::move(wrId)));
}

// Changes only the viewed hero in the deck view model. The buttons and panels are left alone here;
// a refresh brings them in line.
engine::Routine WayriderSelectionScreen_Portrait::_SelectWayrider(std::string wrId) {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto viewed = decks->GetViewedWayrider();
  co_await engine::EnumPtr(viewed);
  // The hero already viewed and shown by the hub's hero model stays.
  WayriderModelSwap* modelView = WayriderModelSwap::Instance();
  if (MetaViewModel::Succeeded(viewed) && viewed->Result() == wrId && modelView && modelView->Root())
    co_return;
  // Comes after the check above, so clicking the hero already on show does not cut off a voice
  // line that is playing.
  if (_unownedWrVoPlayer) _unownedWrVoPlayer->Stop();
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto done = decks->SetViewedWayrider(wrId);
  co_await engine::EnumPtr(done);
}

void WayriderSelectionScreen_Portrait::ViewDeck(std::string deckId) {
  if (_ignoreUpdates) return;
  StartCoroutine(PopUpInspect(std::move(deckId)));
}

// The deck is searched in the full deck list by id, so it need not belong to the viewed hero.
engine::Routine WayriderSelectionScreen_Portrait::PopUpInspect(std::string deckId) {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto list = decks->GetDeckInfo();
  co_await engine::EnumPtr(list);
  std::shared_ptr<DeckResponse> deck;
  if (MetaViewModel::Succeeded(list) && list->Result())
    for (const auto& entry : *list->Result())
      if (entry && entry->Id == deckId) deck = entry;
  Tolvar::Log::AssertNotNull(deck, "Trying to inspect a null deck.");
  // While the held dialog instance exists, a further request opens nothing, which keeps quick
  // clicks from stacking dialogs.
  if (!deck || _deckInspectDialogInstance || !_wrDeckInspectDialogPrefab) co_return;
  _deckInspectDialogInstance = WRDeckInspectDialog::Show(*_wrDeckInspectDialogPrefab, *deck, false);
}

void WayriderSelectionScreen_Portrait::SelectDeck(std::string deckId) {
  if (_ignoreUpdates || !_deckTogglesInteractable) return;
  _selectDeckCoroutine = StartCoroutine(_SelectDeck(std::move(deckId)));
}

// Blocks further deck picks until the refresh started at the end reaches UpdateDeckButtons, which
// turns the toggles on again. The choice is stored before UpdateUi because the refresh reads it
// back to mark the selected button.
engine::Routine WayriderSelectionScreen_Portrait::_SelectDeck(std::string deckId) {
  SetDeckTogglesInteractable(false);
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks || !_currentWayriderResponse) co_return;
  decks->SetPreviouslySelectedDeck(_currentWayriderResponse->WayriderId, deckId);
  UpdateUi();
}

// Turns the choices made on this screen into the selected deck, then reads that deck back and
// validates it. If the hero, the roster, the deck or the verdict cannot be read, the routine ends
// there, so listeners of OnDeckChanged hear only of a deck that was actually validated.
engine::Routine WayriderSelectionScreen_Portrait::SaveUserChoices() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto viewed = decks->GetViewedWayrider();
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(viewed);
  co_await engine::EnumPtr(roster);
  if (!MetaViewModel::Succeeded(viewed) || !MetaViewModel::Succeeded(roster) || !roster->Result()) {
    Tolvar::Log::Warn(kPortraitScreenTag,
                      "The choices were not saved: the viewed hero or the roster could not be read");
    co_return;
  }
  // A viewed hero missing from the roster gives null and is treated like one not owned.
  const WayriderResponse* hero = WayriderSelectionRules::FindHero(*roster->Result(), viewed->Result());
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  // A hero not owned keeps the selection as it is.
  auto deckId =
      hero != nullptr && hero->Owned ? decks->GetPreviouslySelectedDeck() : decks->GetSelectedDeck();
  co_await engine::EnumPtr(deckId);
  if (!MetaViewModel::Succeeded(deckId)) co_return;
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto selected = decks->SetSelectedDeck(deckId->Result());
  co_await engine::EnumPtr(selected);
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto info = decks->GetSelectedDeckInfo();
  co_await engine::EnumPtr(info);
  if (!MetaViewModel::Succeeded(info) || !info->Result()) co_return;
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto validation = decks->ValidateDeck(*info->Result());
  co_await engine::EnumPtr(validation);
  if (!MetaViewModel::Succeeded(validation)) co_return;
  // Listeners get the validity of the deck as it was read back, not the verdict cached in
  // _validatedDecks.
  if (!OnDeckChanged.empty()) OnDeckChanged(validation->Result().IsValid);
}

void WayriderSelectionScreen_Portrait::OnBackButtonPressed() { StartCoroutine(BackRoutine()); }

engine::Routine WayriderSelectionScreen_Portrait::BackRoutine() {
  SetNextInteractable(false);
  // Going back while an event pick is still open gives it up: the events model returns to standard
  // mode before the screen closes.
  if (_eventWrSelectionPending) {
    co_await _eventsViewModel->Wait();
    if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
      auto standard = events->SetStandardMode();
      co_await engine::EnumPtr(standard);
    }
    _eventWrSelectionPending = false;
  }
  engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value();
  // Ends the routine when the menu is no longer in hero selection, so a back press that arrives
  // after the screen has been left neither saves nor exits a second time.
  if (!director || director->CurrentMenuUiState() != MenuUiState::WayriderSelect) co_return;
  if (engine::Ref<MetaNue> nue = MetaNue::Current(); nue && !nue->CanAct(SharedConstants::MenuState::Close))
    co_return;
  SetTogglesEnabled(false);
  // Both coroutines are stopped before the save, so that neither goes on changing the screen while
  // it closes. The handles are reset so that later running() checks start from empty ones.
  if (_notOwnedWRCoroutine.running()) StopCoroutine(_notOwnedWRCoroutine);
  _notOwnedWRCoroutine = {};
  if (UpdateUiCoroutine.running()) StopCoroutine(UpdateUiCoroutine);
  UpdateUiCoroutine = {};
  if (_unownedWrVoPlayer) _unownedWrVoPlayer->Stop();
  engine::AudioMiddleware::PostEvent(ExitEvent, engine::Ref<engine::GameObject>(&gameObject()));
  // Awaited so that the selected deck is stored before the director leaves the screen.
  co_await SaveUserChoices();
  // Fetched again because the director may have gone during the save; in that case there is nobody
  // left to ask for the exit.
  director = _mainMenuDirector->Value();
  if (director) co_await director->ExitWayriderSelectRoutine();
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::WayriderSelectionScreen_Portrait);

#include "ui/WayriderSelectionScreen_Portrait.h"

#include <algorithm>

#include "app/App.h"
#include "app/AssetLoader.h"
#include "app/DynamicRef.h"
#include "app/Format.h"
#include "app/Localization.h"
#include "app/Log.h"
#include "app/Wayrider.h"
#include "app/WayriderContainer.h"
#include "decks/DeckViewModel.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventInfo.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/MainMenuDirector.h"
#include "ui/StandardDialogs.h"
#include "ui/ToggleBase.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionSlot.h"

ENGINE_TYPE(Corvane::WayriderSelectionScreen_Portrait, Corvane::WayriderSelectionScreen);

namespace Corvane {

namespace {

constexpr const char* LogTag = "WayriderSelectionScreen";

}  // namespace

WayriderSelectionScreen_Portrait::WayriderSelectionScreen_Portrait()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()),
      _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

void WayriderSelectionScreen_Portrait::Start() { StartCoroutine(StartUp()); }

engine::Routine WayriderSelectionScreen_Portrait::StartUp() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _deckViewModel->Wait();
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
    decks->OnWayriderModelUpdated.Add(this, &WayriderSelectionScreen_Portrait::OnViewModelUpdate);
    decks->OnWayriderAdded.Add(this, &WayriderSelectionScreen_Portrait::OnViewModelUpdate);
    _subscribed = true;
  }
}

void WayriderSelectionScreen_Portrait::OnDestroy() {
  if (!_subscribed) return;
  if (engine::Ref<DeckViewModel> decks = _deckViewModel->Value()) {
    decks->OnWayriderModelUpdated.RemoveAll(this);
    decks->OnWayriderAdded.RemoveAll(this);
  }
}

engine::Routine WayriderSelectionScreen_Portrait::Show() {
  if (UpdateUiCoroutine.running()) StopCoroutine(UpdateUiCoroutine);
  UpdateUiCoroutine = StartCoroutine(UpdateUiRoutine(true));
  co_await UpdateUiCoroutine;
  ShrinkAndFade(true);
}

void WayriderSelectionScreen_Portrait::Hide() { StartCoroutine(HideRoutine()); }

engine::Routine WayriderSelectionScreen_Portrait::HideRoutine() {
  co_await engine::Seconds{0.15f};
  ShrinkAndFade(false);
}

void WayriderSelectionScreen_Portrait::ShrinkAndFade(bool forward) { _wrScreenLoaded = forward; }

void WayriderSelectionScreen_Portrait::UpdateUi() {
  if (UpdateUiCoroutine.running()) StopCoroutine(UpdateUiCoroutine);
  UpdateUiCoroutine = StartCoroutine(UpdateUiRoutine(false));
}

engine::Routine WayriderSelectionScreen_Portrait::UpdateUiRoutine(bool snapToSelect) {
  co_await PortraitUpdateUiRoutine(snapToSelect);
}

void WayriderSelectionScreen_Portrait::LeaveSelection(const char* why) {
  Tolvar::Log::Warn(LogTag, std::string("Leaving hero selection: ") + why);
  if (engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value()) director->ExitWayriderSelect();
}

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

  engine::RoutineHandle fadeOut = StartCoroutine(FadeDuringWRSelect(false));

  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto sets = decks->GetDecksByWayrider();
  auto roster = decks->GetWayriders();

  _activeEventInfo.reset();
  _eventWrSelectionPending = false;
  co_await _eventsViewModel->Wait();
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    auto active = events->GetActiveEvent();
    co_await engine::EnumPtr(active);
    // A failed active-event request counts as no active event.
    if (MetaViewModel::Succeeded(active) && active->Result()) {
      _activeEventInfo = active->Result();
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

  auto shown = WayriderSelectionRules::SelectShownHeroes(
      *roster->Result(), currentId, _activeEventInfo ? &_activeEventInfo->BannedWayriderIds : nullptr,
      _activeEventInfo ? &_activeEventInfo->AvailableWayriderIds : nullptr);
  currentId = shown.CurrentId;
  if (shown.CurrentReplaced && !currentId.empty()) {
    if (engine::Ref<DeckViewModel> model = _deckViewModel->Value())
      (void)model->SetSelectedWayrider(currentId);
  }
  const WayriderResponse* current = WayriderSelectionRules::FindHero(shown.Shown, currentId);
  if (current == nullptr) {
    LeaveSelection("the viewed hero is not among the shown heroes");
    co_return;
  }
  _currentWayriderResponse = *current;

  _shownWayriderIds.clear();
  for (const auto& hero : shown.Shown) _shownWayriderIds.push_back(hero.WayriderId);
  for (size_t i = 0; i < roster->Result()->size(); ++i)
    if (engine::Ref<WayriderSelectionSlot> slot = GetOrInstantiateSlot(i))
      slot->gameObject().SetActive(false);
  engine::Routine buttons = UpdateWrButtons(shown.Shown, currentId, snapToSelect);
  co_await buttons;
  if (fadeOut.running()) co_await fadeOut;

  if (!_currentWayriderResponse->Owned) {
    UpdateWRCleanup(false);
    StartCoroutine(FadeDuringWRSelect(true));
    ++_refreshesCompleted;
    co_return;
  }

  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto previous = decks->GetPreviouslySelectedDeck();
  co_await engine::EnumPtr(previous);
  std::string chosenId = MetaViewModel::Succeeded(previous) ? previous->Result() : std::string();

  std::shared_ptr<DeckSet> set = WayriderSelectionRules::FindDeckSet(*sets->Result(), currentId);
  if (!set) {
    LeaveSelection("the viewed hero has no deck set");
    co_return;
  }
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
  if (chosen.FellBackToStarter && set->Starter) {
    if (engine::Ref<DeckViewModel> model = _deckViewModel->Value())
      model->SetPreviouslySelectedDeck(set->WayriderId, set->Starter->Id);
  }
  UpdateWRCleanup(true);
  UpdateDeckButtons(*set, chosen.Id);
  StartCoroutine(FadeDuringWRSelect(true));
  ++_refreshesCompleted;
}

engine::Routine WayriderSelectionScreen_Portrait::FadeDuringWRSelect(bool fadeIn) {
  if (_fadeSeconds <= 0) co_return;
  const float start = engine::Time::time;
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

void WayriderSelectionScreen_Portrait::UpdateWRCleanup(bool owned) {
  _deckSlots.clear();
  _showCreateDeckButton = false;
  _deckSelectContainerActive = owned;
  if (_eventsBottomContainer) _eventsBottomContainer->SetActive(_eventWrSelectionPending);
  if (!_eventWrSelectionPending) return;
  SetNextInteractable(owned);
  if (_eventsName && _activeEventInfo) _eventsName->SetText(_activeEventInfo->EventName);
}

engine::Ref<WayriderSelectionSlot> WayriderSelectionScreen_Portrait::GetOrInstantiateSlot(size_t index) {
  if (index < _buttonSlots.size()) return _buttonSlots[index];
  if (!_wrAvatarPrefab) return {};
  engine::Ref<engine::GameObject> copy = engine::Instantiate(_wrAvatarPrefab->gameObject());
  engine::Ref<WayriderSelectionSlot> slot = copy->GetComponent<WayriderSelectionSlot>();
  if (!slot) return {};
  const engine::Vector3 at = _wrAvatarPrefab->transform().localPosition();
  copy->transform().SetParent(_wrSelectionContent.get(), false);
  copy->transform().SetLocalPosition({at.x, at.y, 0.0f});
  copy->transform().SetLocalScale(engine::Vector3::one());
  slot->SetToggleGroup(_wrSelectionToggleGroup);
  slot->OnSelected.Add(this, [this](const std::string& id) { SelectWayrider(id); });
  _buttonSlots.push_back(slot);
  return slot;
}

engine::Routine WayriderSelectionScreen_Portrait::UpdateWrButtons(std::vector<WayriderResponse> wrs,
                                                                  std::string selectedWr,
                                                                  bool snapToSelected) {
  _ignoreUpdates = true;
  for (size_t i = 0; i < wrs.size(); ++i) {
    engine::Ref<WayriderSelectionSlot> slot = GetOrInstantiateSlot(i);
    if (!slot) continue;
    const std::string& id = wrs[i].WayriderId;
    if (!_wrIdToSprite.contains(id)) {
      std::shared_ptr<AssetLoader::Request<engine::Sprite>> sprite;
      if (engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>()) {
        try {
          sprite = loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::WayriderUiSprites, id);
        } catch (const std::exception& e) {
          Tolvar::Log::Warn(LogTag, "The portrait of hero '" + id + "' cannot be loaded: " + e.what());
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
  const engine::Vector3 content = view.InverseTransformPoint(_scrollContent->transform().position());
  const engine::Vector3 at = view.InverseTransformPoint(target->transform().position());
  const engine::Vector2 start = _scrollContent->anchoredPosition();
  const engine::Vector2 end{content.x - at.x, content.y - at.y};
  if (_scrollTime <= 0) {
    _scrollContent->SetAnchoredPosition(end);
    co_return;
  }
  const engine::Vector2 bounce{
      WayriderSelectionRules::BounceEnd(start.x, end.x, target->rect().x, _bounceDistancePercent), end.y};
  // The running total is added each frame, so the motion speeds up.
  float elapsed = 0, progress = 0;
  while (progress < 1) {
    elapsed += engine::Time::deltaTime;
    progress += elapsed / _scrollTime;
    const float t = std::clamp(progress, 0.0f, 1.0f);
    if (_scrollContent)
      _scrollContent->SetAnchoredPosition(
          {start.x + (bounce.x - start.x) * t, start.y + (bounce.y - start.y) * t});
    co_await engine::NextFrame{};
  }
  elapsed = 0;
  progress = 0;
  while (progress < 1) {
    elapsed += engine::Time::deltaTime;
    progress += _bounceBackTime > 0 ? elapsed / _bounceBackTime : 1;
    const engine::Vector3 p =
        engine::Vector3::Slerp({bounce.x, bounce.y, 0}, {end.x, end.y, 0}, std::clamp(progress, 0.0f, 1.0f));
    if (_scrollContent) _scrollContent->SetAnchoredPosition({p.x, p.y});
    co_await engine::NextFrame{};
  }
  _scrollTime = 0;
}

void WayriderSelectionScreen_Portrait::SetNextInteractable(bool on) {
  if (_eventsNextButton) _eventsNextButton->SetInteractable(on);
}

void WayriderSelectionScreen_Portrait::EventsNextButtonPressed() {
  StartCoroutine(EventWayriderConfirmationRoutine());
}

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
  std::shared_ptr<DeckResponse> deck = set ? WayriderSelectionRules::LockInDeck(*set, deckId) : nullptr;
  if (!deck || !_activeEventInfo) {
    Tolvar::Log::Warn(LogTag, "The event's deck is not among the viewed hero's decks; nothing is locked in");
    SetNextInteractable(true);
    co_return;
  }
  std::string heroName = heroId;
  if (engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>())
    if (engine::Ref<WayriderInfo> info = heroes->TryGetWayriderInfo(heroId))
      heroName = Localization::GetLocalizedString(info->NameKey);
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
  _eventWrSelectionPending = false;
  OnBackButtonPressed();
}

void WayriderSelectionScreen_Portrait::UpdateDeckButtons(const DeckSet& deckSet,
                                                         const std::string& selectedDeck) {
  _ignoreUpdates = true;
  _deckSlots.clear();
  for (const auto& deck : WayriderSelectionRules::OrderDecks(deckSet)) {
    DeckSlotInfo info;
    info.Deck = deck;
    info.Starter = deckSet.Starter;
    auto valid = _validatedDecks.find(deck->Id);
    info.Valid = valid != _validatedDecks.end() && valid->second;
    info.State = deck->Id == selectedDeck ? DeckSlotState::Selected : DeckSlotState::Unselected;
    _deckSlots.push_back(std::move(info));
  }
  _showCreateDeckButton = WayriderSelectionRules::ShowsCreateDeckButton(static_cast<int>(_deckSlots.size()));
  _deckTogglesInteractable = true;
  _ignoreUpdates = false;
}

void WayriderSelectionScreen_Portrait::SelectWayrider(std::string wrId) {
  if (_ignoreUpdates) return;
  StartCoroutine(_SelectWayrider(std::move(wrId)));
}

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
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto done = decks->SetViewedWayrider(wrId);
  co_await engine::EnumPtr(done);
}

void WayriderSelectionScreen_Portrait::ViewDeck(std::string deckId) {
  if (_ignoreUpdates) return;
  StartCoroutine(PopUpInspect(std::move(deckId)));
}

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
  if (!deck || _deckInspectDialogInstance || !_wrDeckInspectDialogPrefab) co_return;
  _deckInspectDialogInstance = WRDeckInspectDialog::Show(*_wrDeckInspectDialogPrefab, *deck, false);
}

void WayriderSelectionScreen_Portrait::SelectDeck(std::string deckId) {
  if (_ignoreUpdates || !_deckTogglesInteractable) return;
  _selectDeckCoroutine = StartCoroutine(_SelectDeck(std::move(deckId)));
}

engine::Routine WayriderSelectionScreen_Portrait::_SelectDeck(std::string deckId) {
  _deckTogglesInteractable = false;
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks || !_currentWayriderResponse) co_return;
  decks->SetPreviouslySelectedDeck(_currentWayriderResponse->WayriderId, deckId);
  UpdateUi();
}

engine::Routine WayriderSelectionScreen_Portrait::SaveUserChoices() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto viewed = decks->GetViewedWayrider();
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(viewed);
  co_await engine::EnumPtr(roster);
  if (!MetaViewModel::Succeeded(viewed) || !MetaViewModel::Succeeded(roster) || !roster->Result()) {
    Tolvar::Log::Warn(LogTag, "The choices were not saved: the viewed hero or the roster could not be read");
    co_return;
  }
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
  if (!OnDeckChanged.empty()) OnDeckChanged(validation->Result().IsValid);
}

void WayriderSelectionScreen_Portrait::OnBackButtonPressed() { StartCoroutine(BackRoutine()); }

engine::Routine WayriderSelectionScreen_Portrait::BackRoutine() {
  SetNextInteractable(false);
  if (_eventWrSelectionPending) {
    co_await _eventsViewModel->Wait();
    if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
      auto standard = events->SetStandardMode();
      co_await engine::EnumPtr(standard);
    }
    _eventWrSelectionPending = false;
  }
  engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value();
  if (!director || director->CurrentMenuUiState() != MenuUiState::WayriderSelect) co_return;
  if (UpdateUiCoroutine.running()) StopCoroutine(UpdateUiCoroutine);
  UpdateUiCoroutine = {};
  co_await SaveUserChoices();
  director = _mainMenuDirector->Value();
  if (director) co_await director->ExitWayriderSelectRoutine();
}

}  // namespace Corvane

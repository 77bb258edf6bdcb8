/*
 * Presents a pack of cards: it loads card data into the slots, deals them one by one and takes
 * them away again. InitalizePack prepares the slots, and a tap starts OpenPackWait, which waits
 * for that preparation. The pack's animation event, or OpenPackWait itself when there is no pack
 * model, then starts DealCard. DealCard and ShowNextCard start each other through coroutines, with
 * _currentCardIndex moving on by one per card. OnCardClicked turns, lifts and lowers dealt cards,
 * and DismissCards flies them to the influence meter before the slots are reset.
 */
#include "rewards/MultiCardPresentationBase.h"

#include <algorithm>

#include "audio/MultiCardPresentationVOManager.h"
#include "audio/RemoteSoundEvent.h"
#include "battle/graphs/ClientProxy.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardLoader.h"
#include "cards/view/SwapModelFrame.h"
#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "net/webmanager/RoutineRunner.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/PackCard.h"
#include "rewards/RewardsDialog.h"
#include "store/StoreConfigViewModel.h"

ENGINE_TYPE(Corvane::MultiCardPresentationBase, engine::Behaviour, engine::IPointerClickHandler);
ENGINE_TYPE(Corvane::CardPackAnimEvReciever, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kNext = "Next";
constexpr const char* kVfxOn = "VFX_On";
constexpr const char* kOpen = "Open";
constexpr const char* kReset = "Reset";
constexpr const char* kReveal = "Reveal";
constexpr const char* kRarity = "Rarity";
constexpr const char* kFaceDown = "IsFaceDown";
constexpr const char* kPresent = "Present";

void PostOn(const char* eventName, engine::Behaviour& on) {
  engine::AudioMiddleware::PostEvent(eventName, engine::Ref<engine::GameObject>(&on.gameObject()));
}

}  // namespace

MultiCardPresentationBase::MultiCardPresentationBase()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()),
      _storeConfigViewModel(DynamicRef<>::SearchByType<UI::Store::StoreConfigViewModel>()),
      _voManager(DynamicRef<>::SearchByType<MultiCardPresentationVOManager>()) {}

MultiCardPresentationBase::~MultiCardPresentationBase() = default;

void MultiCardPresentationBase::Start() {
  if (!_uiPrefs) _uiPrefs = AppUIPreferences();
  // The done button ends the presentation.
  if (_doneButton) _doneButton->onClick.AddListener(this, &MultiCardPresentationBase::ClosePack);
  // The pack's animation reports through this receiver when a card is to be shown, and CardShown
  // starts the dealing.
  if (_packAnim) {
    if (auto receiver = _packAnim->gameObject().GetComponentInChildren<CardPackAnimEvReciever>(true))
      receiver->OnCardSelected.Add(this, [this] { CardShown(); });
  }
}

void MultiCardPresentationBase::OnEnable() { StartInitialization(); }

void MultiCardPresentationBase::OnDestroy() {
  // The handler added in Start captures this object, so it must be removed before the object goes
  // away.
  if (_packAnim) {
    if (auto receiver = _packAnim->gameObject().GetComponentInChildren<CardPackAnimEvReciever>(true))
      receiver->OnCardSelected.RemoveAll(this);
  }
  if (_influenceMeter) _influenceMeter->Destroy();
}

float MultiCardPresentationBase::CardsLeavingPackTime() const {
  return _uiPrefs ? _uiPrefs->CardsLeavingPackTime : 1.0f;
}

std::shared_ptr<MultiCardPresentationBase::CardRequest> MultiCardPresentationBase::StartCardRequest(
    CardRequest::Producer producer) {
  Tolvar::WebManager::HostRoutineRunner runner(routineHost());
  return CardRequest::Start(runner, std::move(producer));
}

// An empty slot list counts as enabled, while a single null slot makes the answer false.
bool MultiCardPresentationBase::CardsEnabled() const {
  return std::all_of(_packCards.begin(), _packCards.end(),
                     [](const engine::Ref<PackCard>& card) { return card && card->isActiveAndEnabled(); });
}

// Once the cards have been seen enabled the answer stays true, even if a slot is disabled later.
bool MultiCardPresentationBase::CardsReady() {
  if (!_cardsReady) _cardsReady = CardsEnabled();
  return _cardsReady;
}

void MultiCardPresentationBase::DismissParent() {
  if (_parentDialog) _parentDialog->Dismiss();
}

void MultiCardPresentationBase::SetDoneButtonActive(bool active) {
  if (_doneButton) _doneButton->gameObject().SetActive(active);
}

// Prepares one pack: it waits for the application and the view models, works out the face-down
// threshold, fetches the cards, loads them into the slots and resets the dealing state.
// OpenPackWait and DealCard hold until it has finished.
engine::Routine MultiCardPresentationBase::InitalizePack() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _inventoryViewModel->Wait();
  co_await _storeConfigViewModel->Wait();
  // The default is set first, so it stays in force when the store configuration is absent, failed
  // or empty.
  _faceDownMinimumRarity = _defaultMinimumRarity;
  if (engine::Ref<UI::Store::StoreConfigViewModel> storeConfig = _storeConfigViewModel->Value()) {
    auto config = storeConfig->GetStoreConfig();
    co_await engine::EnumPtr(config);
    // The configured value is one above the RarityIndex at which cards are dealt face down: a
    // setting of 3 gives a threshold of 2, so cards with index 2 and up are face down.
    if (!config->IsFaulted() && config->Result())
      _faceDownMinimumRarity = config->Result()->FaceDownMinimumRarity - 1;
  }
  auto cards = GetCardData();
  co_await engine::EnumPtr(cards);
  // Taken when there is one: a client without a voice-over deals the cards
  // all the same, without waiting for one.
  if (engine::Ref<MultiCardPresentationVOManager> vo = _voManager->Value()) vo->Reset();
  // A failed or empty request closes the parent dialog and leaves before the slots and the dealing
  // state are touched.
  if (cards->IsFaulted() || !cards->Result()) {
    DismissParent();
    co_return;
  }
  _cardData = *cards->Result();
  // The smaller count bounds the loops over the slots: 7 cards for 5 slots give 5, and 3 cards for
  // 5 slots leave the last two unused.
  _cardCount = static_cast<int32_t>(std::min(_cardData.size(), _packCards.size()));
  if (_cardData.size() > _packCards.size())
    Tolvar::Log::Warn("Rewards", "A group of " + std::to_string(_cardData.size()) + " cards has " +
                                     std::to_string(_packCards.size()) + " slots; the rest are not shown");
  for (int32_t i = 0; i < _cardCount; ++i) {
    engine::Ref<PackCard> slot = _packCards[i];
    if (!slot || !slot->CardLoader) continue;
    slot->CardLoader->SetMaster(engine::Ref<engine::Behaviour>(this));
    slot->CardLoader->CleanUp();
    // The load can still be running when this method ends; OpenPackWait waits for each loader
    // before it goes on. The callback may get no detail, and then there is no frame to switch.
    slot->CardLoader->Load(_cardData[i], [](engine::Ref<CardDetail> detail) {
      if (!detail) return;
      if (auto frame = detail->gameObject().GetComponentInChildren<SwapModelFrame>())
        frame->SwitchCardFrame(false, false, false, false);
    });
  }
  SetDoneButtonActive(false);
  _currentCardIndex = 0;
  _faceDownPackCards.clear();
  _dealtFaces.clear();
  _displayCard = {};
  for (int32_t i = 0; i < _cardCount; ++i) {
    engine::Ref<PackCard> slot = _packCards[i];
    if (!slot) continue;
    if (auto anim = slot->CardAnim()) anim->SetBool(kVfxOn, false);
    // The slots are reused from pack to pack. Removing the old handler first keeps one tap from
    // reaching OnCardClicked twice.
    slot->OnClick.RemoveAll(this);
    slot->OnClick.Add(this, [this](engine::Ref<PackCard> card) { OnCardClicked(std::move(card)); });
  }
  AdditionalInit();
  // OnTap opens a pack only while this is false, so clearing it lets a tap open the pack just
  // prepared.
  _packOpened = false;
  // Set last, because the routines waiting on it go on to read the card count, the index and the
  // slots.
  _packInitialized = true;
}

engine::Routine MultiCardPresentationBase::OpenPackWait() {
  _packOpened = true;
  while (!(CardsReady() && _packInitialized)) co_await engine::NextFrame{};
  // When the previous cards have all been dealt, the index still stands at their end. Waiting for
  // 0 holds the opening until InitalizePack has reset it for the new pack.
  if (AllDealt()) {
    while (_currentCardIndex != 0) co_await engine::NextFrame{};
  }
  FireTrigger(_packAnim, kOpen);
  if (_cardContainer) _cardContainer->SetActive(true);
  // The voice-over gets one entry per slot whose loader has a proxy, in slot order. Each load must
  // have ended first, or its card would be left out.
  std::vector<VoCardPtr> proxies;
  for (int32_t i = 0; i < _cardCount; ++i) {
    engine::Ref<PackCard> slot = _packCards[i];
    while (slot && slot->CardLoader && slot->CardLoader->Loading()) co_await engine::NextFrame{};
    if (slot && slot->CardLoader && slot->CardLoader->Proxy())
      proxies.push_back(VoCardOf(*slot->CardLoader->Proxy()));
  }
  // The pack model is given the rarity of the first card to come. With no cards the index test is
  // 0 < 0, so no slot is read.
  if (_packAnim && _currentCardIndex < _cardCount && _packCards[_currentCardIndex])
    _packAnim->SetInteger(kRarity, _packCards[_currentCardIndex]->RarityIndex());
  // The voice-over picks the card it comments on.
  if (engine::Ref<MultiCardPresentationVOManager> vo = _voManager->Value()) vo->Initialize(proxies);
  // Without a pack model no animation signals the first card.
  if (!_packAnim) CardShown();
}

void MultiCardPresentationBase::CardShown() { StartCoroutine(DealCard()); }

// Deals the slot at _currentCardIndex, then schedules the next one. It is started by the pack's
// animation event, by OpenPackWait without a pack model, and by ShowNextCard.
engine::Routine MultiCardPresentationBase::DealCard() {
  if (AllDealt()) co_return;
  while (!_packInitialized) co_await engine::NextFrame{};
  // Checked again because the index and the count may have changed during the wait.
  if (AllDealt()) co_return;
  engine::Ref<PackCard> slot = _packCards[_currentCardIndex];
  const int32_t rarity = slot ? slot->RarityIndex() : 0;
  // An override of FaceDown turns the card down whatever its rarity, and with none the rarity
  // decides. Any other override deals it face up. With a threshold of 2, rarity 1 is dealt face up
  // and rarity 2 face down. A missing slot counts as rarity 0.
  const bool faceDown =
      _cardRevealedOverride == CardRevealedOverrideState::FaceDown ||
      (_cardRevealedOverride == CardRevealedOverrideState::none && rarity >= _faceDownMinimumRarity);
  // Gets an entry even for a missing slot, so its positions match the dealing order.
  // _faceDownPackCards holds just the slots still waiting to be turned.
  _dealtFaces.push_back(faceDown);
  if (slot) {
    if (faceDown) _faceDownPackCards.push_back(slot);
    // Remembered before the slot is moved, so that ResetCards can put the cards back.
    _startCardParent = engine::Ref<engine::Transform>(slot->transform().parent());
    if (_reparentCardsWhenLoaded && _selectedCardParent)
      slot->transform().SetParent(_selectedCardParent.get(), true);
    if (auto anim = slot->CardAnim()) {
      // The rarity and the face-down flag are set before the trigger, so the transition it starts
      // finds the values of this card.
      anim->SetInteger(kRarity, rarity);
      anim->SetBool(kFaceDown, faceDown);
      anim->SetTrigger(kNext);
      anim->SetBool(kVfxOn, true);
    }
    slot->RefreshRarityVFXExplosion();
  }
  // Moves on even when the slot is missing, so a gap does not stop the dealing. From here on
  // OnCardClicked accepts taps on this slot.
  ++_currentCardIndex;
  if (slot && slot->CardLoader) slot->CardLoader->TurnOnEdgeGlow();
  StartCoroutine(NextCardAfter(_packCardsSpawnRate));
}

engine::Routine MultiCardPresentationBase::NextCardAfter(float seconds) {
  co_await engine::Seconds{seconds};
  ShowNextCard();
}

// The chain of timed deals ends here once there is nothing left to deal.
void MultiCardPresentationBase::ShowNextCard() {
  if (AllDealt()) return;
  FireTrigger(_packAnim, kNext);
  // DealCard has already moved the index on, so this is the rarity of the card about to be dealt,
  // not of the one just shown.
  if (_packAnim && _packCards[_currentCardIndex])
    _packAnim->SetInteger(kRarity, _packCards[_currentCardIndex]->RarityIndex());
  StartCoroutine(DealCard());
}

void MultiCardPresentationBase::TryEnableButtons() {
  // The done button appears when no dealt card is left face down.
  if (_faceDownPackCards.empty()) SetDoneButtonActive(true);
}

void MultiCardPresentationBase::OnCardClicked(engine::Ref<PackCard> card) {
  if (!card) return;
  // A slot takes taps once it has been dealt.
  auto slot = std::find(_packCards.begin(), _packCards.end(), card);
  // With _currentCardIndex at 2, slots 0 and 1 take taps and slot 2 does not yet. A card that is
  // not among the slots is ignored as well.
  if (slot == _packCards.end() || slot - _packCards.begin() >= _currentCardIndex) return;
  auto faceDown = std::find(_faceDownPackCards.begin(), _faceDownPackCards.end(), card);
  // The first tap on a face-down card turns it over and does nothing else; lifting it takes
  // another tap.
  if (faceDown != _faceDownPackCards.end()) {
    if (auto anim = card->CardAnim()) anim->SetTrigger(kReveal);
    _faceDownPackCards.erase(faceDown);
    TryEnableButtons();
    return;
  }
  // At most one card is lifted. Tapping it again lowers it, and tapping another card lowers the
  // old one and lifts the new one.
  const engine::Ref<PackCard> lifted = _displayCard;
  if (lifted) {
    if (auto anim = lifted->CardAnim()) anim->SetBool(kPresent, false);
    PostOn(ZoomOutWhoosh, *lifted);
  }
  if (card != lifted) {
    if (auto anim = card->CardAnim()) anim->SetBool(kPresent, true);
    _displayCard = card;
    PostOn(ZoomInWhoosh, *card);
  } else {
    _displayCard = {};
  }
}

void MultiCardPresentationBase::OnPointerClick(engine::PointerEventData& eventData) {
  eventData.Use();
  OnTap();
}

void MultiCardPresentationBase::Tap() { OnTap(); }

void MultiCardPresentationBase::OnTap() {
  // A tap during the dismissal cuts it short and finishes as if no pack followed, whatever
  // showNextPack was. Otherwise the tap opens the pack if it is not open yet.
  if (_cardsDismissing.running()) {
    StopCoroutine(_cardsDismissing);
    _cardsDismissing = {};
    StartCoroutine(Finish(false));
    return;
  }
  if (!_packOpened) StartCoroutine(OpenPackWait());
}

void MultiCardPresentationBase::DismissCards(bool showNextPack) {
  // The handle is kept so that OnTap can tell that a dismissal is running and stop it.
  _cardsDismissing = StartCoroutine(DismissRoutine(showNextPack));
  SetDoneButtonActive(false);
}

engine::Routine MultiCardPresentationBase::DismissRoutine(bool showNextPack) {
  // A lifted card is lowered first and given time to settle, so that it flies off from its slot
  // with the others.
  if (engine::Ref<PackCard> lifted = _displayCard) {
    if (auto anim = lifted->CardAnim()) anim->SetBool(kPresent, false);
    PostOn(ZoomOutWhoosh, *lifted);
    _displayCard = {};
    co_await engine::Seconds{_hideDisplayedCardDelay};
  }
  const float flight = CardsLeavingPackTime();
  // Without an influence meter the cards shrink towards the origin.
  const engine::Vector3 center = _influenceMeter ? _influenceMeter->Center() : engine::Vector3{};
  for (int32_t i = 0; i < _cardCount; ++i) {
    engine::Ref<PackCard> slot = _packCards[i];
    if (!slot) continue;
    // The animator is off while the coroutine below moves and scales the slot; ResetCards decides
    // whether it comes back on.
    if (auto anim = slot->CardAnim()) anim->SetEnabled(false);
    slot->OnClick.RemoveAll(this);
    slot->DisableClick();
    StartCoroutine(Utils::LerpScaleAndPosition(
        engine::Ref<engine::Transform>(&slot->transform()), slot->transform().position(), center,
        slot->transform().localScale(), engine::Vector3{}, flight, InfluenceCardMovementXInterpolationCurve,
        InfluenceCardMovementYInterpolationCurve, InfluenceCardMovementZInterpolationCurve));
  }
  // The flights run as separate coroutines, so this waits for the same duration before the slots
  // are reset.
  co_await engine::Seconds{flight};
  ResetCards(showNextPack);
  if (_influenceMeter) co_await _influenceMeter->FillInfluenceMeter(_influenceEarned);
  StartCoroutine(Finish(showNextPack));
}

// Returns the slots to their undealt state. The animators are switched on again only when another
// pack follows.
void MultiCardPresentationBase::ResetCards(bool showNextPack) {
  for (int32_t i = 0; i < _cardCount; ++i) {
    engine::Ref<PackCard> slot = _packCards[i];
    if (!slot) continue;
    // One parent is kept for all the slots, the one DealCard stored last, so the slots need to
    // start under the same parent.
    if (_reparentCardsWhenLoaded && _startCardParent)
      slot->transform().SetParent(_startCardParent.get(), true);
    if (auto anim = slot->CardAnim()) {
      anim->SetEnabled(showNextPack);
      anim->SetTrigger(kReset);
      anim->SetBool(kVfxOn, false);
    }
  }
}

// When another pack follows there is nothing to do. Otherwise the parent dialog is dismissed
// before the rewards dialog may open.
engine::Routine MultiCardPresentationBase::Finish(bool showNextPack) {
  if (!showNextPack) {
    DismissParent();
    CollectLockerItemsAwarded();
  }
  co_return;
}

// Shows the locker items held by the influence view model. Without that model, without items or
// without a rewards dialog it does nothing.
void MultiCardPresentationBase::CollectLockerItemsAwarded() {
  engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
  if (!influence || !influence->HasLockerItems() || !_rewardsDialog) return;
  _rewardsDialog->Show(influence->GetLockerItems(), GameConstants::RewardSource::None, nullptr);
}

engine::Routine MultiCardPresentationBase::InitInfluenceUi(engine::Ref<engine::Transform> uiPos) {
  if (!_influenceMeter) co_return;
  // The rectangle stays empty when no position is given or the position has no RectTransform, and
  // the meter is activated all the same.
  engine::Ref<engine::RectTransform> rect;
  if (uiPos) rect = uiPos->gameObject().GetComponent<engine::RectTransform>();
  const float scale = _uiPrefs ? _uiPrefs->PackInfluenceScale : 1.0f;
  co_await _influenceMeter->InitAndActivate(rect, scale);
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::MultiCardPresentationBase);

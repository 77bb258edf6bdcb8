#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "net/EnumeratingAsyncRequest.h"
#include "rewards/RewardContext.h"
#include "ui/DialogStack.h"

namespace engine {
class Animator;
class Button;
class Transform;
}  // namespace engine

namespace Corvane {

class MultiCardPresentationVOManager;

class InfluenceMeter;
class InfluenceViewModel;
class InventoryViewModel;
class PackCard;
class RewardsDialog;
class UIPreferences;
namespace UI::Store {
class StoreConfigViewModel;
}

// Reveals a group of cards the way a pack is opened: the pack model opens,
// the cards are dealt onto the slots one every _packCardsSpawnRate seconds,
// cards from the store's rarity threshold on arrive face down and are
// turned by a tap, a tapped face-up card is lifted for a closer look, and
// the done button sends every card into the influence meter, which fills
// with the group's influence. Kinds supply the cards (GetCardData) and
// decide what follows a group (Finish).
//
// A group deals at most one card per slot: cards beyond the slots are
// granted but not shown (a warning line), and a group without cards ends
// the presentation. Without a pack model the dealing starts as soon as the
// pack opens. Main thread only.
class MultiCardPresentationBase : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  using CardList = std::vector<std::shared_ptr<RewardContext>>;
  // None: no group to show (the presentation ends); an empty list: a group
  // without cards.
  using CardRequest = EnumeratingAsyncRequest<std::optional<CardList>>;
  enum class CardRevealedOverrideState : int32_t { none = 0, FaceUp = 1, FaceDown = 2 };

  static constexpr int32_t _defaultMinimumRarity = std::numeric_limits<int32_t>::max();
  static constexpr const char* ZoomInWhoosh = "Store_CardPack_ExamineCard_Up";
  static constexpr const char* ZoomOutWhoosh = "Store_CardPack_ExamineCard_Down";
  static constexpr const char* OpeningPackSound = "Store_CardPack_StartOpening";

  // ---- template data ----
  engine::Ref<engine::Animator> _packAnim;  // may be absent
  engine::Ref<Tolvar::DialogStack::Dialog> _parentDialog;
  engine::Ref<engine::GameObject> _cardContainer;
  engine::Ref<engine::Button> _doneButton;
  engine::Ref<engine::Transform> _selectedCardParent;
  std::vector<engine::Ref<PackCard>> _packCards;
  engine::Ref<InfluenceMeter> _influenceMeter;
  engine::Ref<RewardsDialog> _rewardsDialog;
  float _packCardsSpawnRate = 0.1f;       // seconds between two dealt cards
  float _hideDisplayedCardDelay = 1.0f;   // seconds after putting a lifted card back
  float _waitTimeToEnableButtons = 0.8f;  // seconds after the last card (pack opener)
  bool _reparentCardsWhenLoaded = true;
  engine::AnimationCurve InfluenceCardMovementXInterpolationCurve;
  engine::AnimationCurve InfluenceCardMovementYInterpolationCurve;
  engine::AnimationCurve InfluenceCardMovementZInterpolationCurve;
  engine::Ref<UIPreferences> _uiPrefs;  // the application's when unset

  MultiCardPresentationBase();
  ~MultiCardPresentationBase() override;

  // Every slot component enabled (latched once true).
  bool CardsReady();
  bool CardsEnabled() const;
  void CollectLockerItemsAwarded();
  engine::Routine OpenPackWait();
  // The pack model's signal that the first card comes out.
  void CardShown();
  void OnCardClicked(engine::Ref<PackCard> card);
  // The done button.
  void ClosePack() { DismissCards(false); }
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // A tap on the presentation, as a pointer would give it.
  void Tap();

  // ---- what a player sees, for hosts and tests ----
  bool PackInitialized() const { return _packInitialized; }
  bool PackOpened() const { return _packOpened; }
  int32_t CurrentCardIndex() const { return _currentCardIndex; }
  int32_t CardCount() const { return _cardCount; }
  int32_t InfluenceEarned() const { return _influenceEarned; }
  const std::vector<engine::Ref<PackCard>>& FaceDownPackCards() const { return _faceDownPackCards; }
  engine::Ref<PackCard> DisplayCard() const { return _displayCard; }
  bool Dismissing() const { return _cardsDismissing.running(); }
  // The cards of the current group, in dealing order.
  const CardList& Cards() const { return _cardData; }
  // Faces of the dealt cards, in dealing order (true: face down).
  const std::vector<bool>& DealtFaces() const { return _dealtFaces; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  engine::Routine InitInfluenceUi(engine::Ref<engine::Transform> uiPos);
  virtual std::shared_ptr<CardRequest> GetCardData() = 0;
  virtual void AdditionalInit() {}
  virtual void ShowNextCard();
  virtual void TryEnableButtons();
  virtual void DismissCards(bool showNextPack);
  virtual void ResetCards(bool showNextPack);
  virtual engine::Routine Finish(bool showNextPack);
  virtual void OnTap();

  engine::Routine InitalizePack();
  void StartInitialization() { StartCoroutine(InitalizePack()); }
  void DismissParent();
  void SetDoneButtonActive(bool active);
  bool AllDealt() const { return _currentCardIndex >= _cardCount; }
  // A request over a routine of this presentation.
  std::shared_ptr<CardRequest> StartCardRequest(CardRequest::Producer producer);
  float CardsLeavingPackTime() const;

  CardList _cardData;
  CardRevealedOverrideState _cardRevealedOverride = CardRevealedOverrideState::none;
  int32_t _faceDownMinimumRarity = _defaultMinimumRarity;
  engine::Ref<PackCard> _displayCard;
  std::vector<engine::Ref<PackCard>> _faceDownPackCards;
  int32_t _currentCardIndex = 0;
  int32_t _cardCount = 0;
  int32_t _influenceEarned = 0;
  bool _packOpened = false;
  bool _packInitialized = false;
  engine::RoutineHandle _cardsDismissing;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  std::shared_ptr<DynamicRef<UI::Store::StoreConfigViewModel>> _storeConfigViewModel;
  std::shared_ptr<DynamicRef<MultiCardPresentationVOManager>> _voManager;

 private:
  engine::Routine DealCard();
  engine::Routine NextCardAfter(float seconds);
  engine::Routine DismissRoutine(bool showNextPack);

  bool _cardsReady = false;
  engine::Ref<engine::Transform> _startCardParent;
  std::vector<bool> _dealtFaces;

  BOOST_DESCRIBE_CLASS(MultiCardPresentationBase, (engine::Behaviour), (), (),
                       (_packAnim, _parentDialog, _cardContainer, _doneButton, _selectedCardParent,
                        _packCards, _influenceMeter, _rewardsDialog, _packCardsSpawnRate,
                        _hideDisplayedCardDelay, _waitTimeToEnableButtons, _reparentCardsWhenLoaded,
                        InfluenceCardMovementXInterpolationCurve, InfluenceCardMovementYInterpolationCurve,
                        InfluenceCardMovementZInterpolationCurve, _uiPrefs))
};

// The pack model's animation events: CardSelect raises OnCardSelected.
class CardPackAnimEvReciever : public engine::Behaviour {
 public:
  engine::Event<> OnCardSelected;
  void CardSelect() { OnCardSelected(); }
  BOOST_DESCRIBE_CLASS(CardPackAnimEvReciever, (engine::Behaviour), (CardSelect), (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::MultiCardPresentationBase);

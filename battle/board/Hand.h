#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/board/HandLayoutTweaker.h"
#include "battle/board/SimpleRingBuffer.h"
#include "cards/view/CardBehaviour.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class BoxCollider;
class Camera;
class PointerEventData;
}  // namespace engine

namespace Corvane {

class ClientCard;
class Player;
class ResolutionMonitor;

// A hand card's play drag as the hand's touch gesture drives it: the hand
// hands it the gesture once a swipe runs up out of the fan.
class IHandCardDrag {
 public:
  virtual ~IHandCardDrag() = default;
  virtual bool DragEnabled() const = 0;
  // inHand: the pointer is over the hand's touch area.
  virtual void BeginHandDrag(const engine::PointerEventData& data, bool inHand) = 0;
  virtual void HandDrag(const engine::PointerEventData& data, bool inHand) = 0;
  virtual void EndHandDrag(const engine::PointerEventData& data, bool inHand) = 0;
  // A touch that started no drag is released.
  virtual void CheckFailedDrag() = 0;
};

// A touch object that stands for a hand card's view: the hand's gesture
// reads a pointer over it as a pointer over that view.
class HandCardTouch final : public engine::Behaviour {
 public:
  engine::Ref<CardBehaviour> View;
};

// A side's hand laid out as a fan from the layout its tuning gives for the
// hand size. Cards no longer in the hand zone keep their place in the list
// but take no slot. A hand size the tuning has no layout for is asserted and
// laid out not at all: the cards stay where they are. Main thread only.
//
// The local hand reads the player's touches on its touch area: the samples
// of one pointer go into a small ring; a stroke that stays straight follows
// the card it passes last, and once it runs upward (above the inspect zone
// at the bottom of the screen) that card's play drag takes the gesture. A
// card that cannot be played is remembered and its failed-drag check runs on
// release. A second finger is ignored until the gesture ends.
class Hand : public engine::Behaviour,
             public ICardHand,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler {
 public:
  static constexpr int kMaxLayout = 10;

  engine::Ref<HandLayoutTweaker> _prefs;
  // The side view; set by its start routine.
  engine::Ref<Corvane::Player> Player;
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::BoxCollider> HandCollider;
  // The play drag of a card view; set by the battle input. None (or no
  // function): the card cannot be dragged.
  std::function<IHandCardDrag*(const CardBehaviour&)> DragOf;

  // ---- touch gesture ----
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override { OnPointerDown(eventData); }
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override { OnPointerUp(eventData); }
  const engine::Ref<CardBehaviour>& ActiveCard() const { return _activeCard; }
  const engine::Ref<CardBehaviour>& InactiveCard() const { return _inactiveCard; }
  bool IsDraggingCard() const { return DraggedDrag() != nullptr; }
  // Every card with a view but the skipped ids (none skipped when null)
  // goes back to the hand.
  void ReturnCardsToHand(const std::vector<int32_t>* cardsToSkip);

  // ---- input roles: every card with a view but those in toExclude ----
  // The local side's cards take the local hand's role unless the side is
  // choosing; the other side's cards the other hand's.
  void EnableInteraction(const std::vector<int32_t>* toExclude = nullptr);
  void EnableInteraction(const ClientCard& card);
  void DisableInteraction(const std::vector<int32_t>* toExclude = nullptr);
  void BeButtons(const std::vector<int32_t>* toExclude = nullptr);
  void BeTargets(const std::vector<int32_t>* toExclude = nullptr);
  void EnableHandHover(bool value, const std::vector<int32_t>* toExclude = nullptr);
  void EnableHandDrag(bool value, const std::vector<int32_t>* toExclude = nullptr);

  // The tuning in force: the active variant of _prefs.
  const HandLayoutTweaker* Preferences() const;

  // The card's view is the one the card shows in the hand.
  virtual void AddCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view);
  virtual void RemoveCard(const std::shared_ptr<ClientCard>& playedCard);
  void UpdateCardPositions(bool moveOverTime, bool hasFactor, bool flipCards);
  void ResetCards() { UpdateCardPositions(true, false, !IsLocal()); }
  void PrepareForNewCard();
  engine::Vector3 NextCardPosition() const;
  engine::Quaternion NextCardRotation() const;
  engine::Vector3 NextCardScale() const;
  std::optional<engine::Vector3> CentreOfHand() const;
  const HandLayoutTweaker::Wrapper* GetTransformForCardsInHand() const;
  const HandLayoutTweaker::Wrapper* GetHandPreferencesForHandSize(int count) const;
  engine::Quaternion HandRotation() const;
  virtual bool IsLocal() const { return true; }

  // A play drag owns the gesture, the pointer has left the hand and the
  // dragged card is this one.
  bool IsDraggingAndNotInHand(const CardBehaviour& card) const override;
  // Some card of the hand can be cast and is not a trick.
  bool PlayableCards() const;
  // Each face glows when its card can be cast, else its glow goes out.
  void UpdateCardGlow();
  // Faces of the listed cards glow as targets (tricks are left as they
  // are); the others' glow goes out.
  void ForceEnableCardGlow(const std::vector<int32_t>& targetCards);
  void DisableCardGlow();

  int Count() const { return static_cast<int>(_cards.size()); }
  const std::vector<std::shared_ptr<ClientCard>>& Cards() const { return _cards; }
  engine::Ref<CardBehaviour> ViewOf(const ClientCard& card) const;

 protected:
  void Awake() override;
  void Start() override;
  // The card views forget the hand: they may outlive it in their pools.
  void OnDestroy() override;
  void AddACardToHand(const std::shared_ptr<ClientCard>& card, engine::Ref<CardBehaviour> view,
                      bool flipCard);
  void RemoveACard(const std::shared_ptr<ClientCard>& card, bool flipCards);

 private:
  const HandLayoutTweaker::Wrapper* LayoutAt(int index, bool assertMissing) const;
  void PlaceAt(CardBehaviour& view, engine::Vector3 position, engine::Quaternion rotation, bool moveOverTime,
               bool hasFactor);

  struct Entry {
    engine::Vector2 pos;
    engine::Ref<CardBehaviour> target;
  };
  engine::Routine StartRoutine();
  void OnDimensionsChanged();
  void DragStep(engine::PointerEventData& eventData);
  bool OverHand(const engine::PointerEventData& eventData);
  bool CanDragCard(const engine::Ref<CardBehaviour>& hitCard) const;
  IHandCardDrag* DragOfView(const engine::Ref<CardBehaviour>& view) const;
  IHandCardDrag* DraggedDrag() const { return DragOfView(_draggedCard); }
  std::shared_ptr<ClientCard> CardOf(const CardBehaviour& view) const;
  void ForEachInput(const std::vector<int32_t>* toExclude,
                    const std::function<void(CardInputBehaviour&)>& act);

  std::vector<std::shared_ptr<ClientCard>> _cards;
  std::vector<engine::Ref<CardBehaviour>> _views;  // beside _cards
  // The gesture: the card it is on, the card whose drag owns it, a card it
  // touched without a drag.
  engine::Ref<CardBehaviour> _activeCard, _draggedCard, _inactiveCard;
  SimpleRingBuffer<Entry> _lastPositions{5};
  engine::Ref<ResolutionMonitor> _resolutionMonitor;
  int32_t _currentPointerId = 0;
  bool _isDraggedCardInHand = false;
};

// The opponent's hand: its cards lie face down, turned half round.
class Hand_Opponent final : public Hand {
 public:
  void AddCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view) override {
    AddACardToHand(drawnCard, std::move(view), true);
  }
  void RemoveCard(const std::shared_ptr<ClientCard>& playedCard) override { RemoveACard(playedCard, true); }
  bool IsLocal() const override { return false; }
};

}  // namespace Corvane

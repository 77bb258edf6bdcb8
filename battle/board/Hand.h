#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/board/HandLayoutTweaker.h"
#include "cards/view/CardBehaviour.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Corvane {

class ClientCard;

// A side's hand laid out as a fan from the layout its tuning gives for the
// hand size. Cards no longer in the hand zone keep their place in the list
// but take no slot. A hand size the tuning has no layout for is asserted and
// laid out not at all: the cards stay where they are. Main thread only.
class Hand : public engine::Behaviour, public ICardHand {
 public:
  static constexpr int kMaxLayout = 10;

  engine::Ref<HandLayoutTweaker> _prefs;
  engine::Ref<engine::Camera> Cam;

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

  // No play drag owns the hand's gesture here, so no card has left it.
  bool IsDraggingAndNotInHand(const CardBehaviour&) const override { return false; }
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
  // The card views forget the hand: they may outlive it in their pools.
  void OnDestroy() override;
  void AddACardToHand(const std::shared_ptr<ClientCard>& card, engine::Ref<CardBehaviour> view,
                      bool flipCard);
  void RemoveACard(const std::shared_ptr<ClientCard>& card, bool flipCards);

 private:
  const HandLayoutTweaker::Wrapper* LayoutAt(int index, bool assertMissing) const;
  void PlaceAt(CardBehaviour& view, engine::Vector3 position, engine::Quaternion rotation, bool moveOverTime,
               bool hasFactor);

  std::vector<std::shared_ptr<ClientCard>> _cards;
  std::vector<engine::Ref<CardBehaviour>> _views;  // beside _cards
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

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/presentation/ICardViews.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace Corvane {

class CardBehaviour;
class CardDetail;
class CardInspect;
class ICardBattleFacts;
class NetCard;

// The card views of a battle by living id, as the battle hub, the client
// cards and the graph tasks reach them. Each card has at most one empty
// view (a card back) and one detail view (its face); the current view is
// the detail view while it lives, else the empty view.
//
// Detail views come from the card pools in force (ICardPools::Current) and
// go back to them; empty views are kept in a pool of their own here. The
// views are parented under the board's places (Places); without a place
// source, or where it has no transform for a place, under Root. A view
// destroyed by someone else reads absent.
//
// The set-up (Cards, Places, Facts, Tuning) happens before the battle hub
// runs; the object must outlive the hub, as every battle view does.
// Routines it returns hold only engine handles, so a view destroyed while
// one waits ends it at its next step. Main thread only.
class CardViews final : public ICardViews {
 public:
  // The battle's card by living id; null when it has none.
  using CardSource = std::function<std::shared_ptr<NetCard>(int32_t cardId)>;
  // The transform of a place on the board; null where the board has none.
  using PlaceSource = std::function<engine::Transform*(CardPlace place)>;

  CardViews();
  ~CardViews() override;
  CardViews(const CardViews&) = delete;
  CardViews& operator=(const CardViews&) = delete;

  void SetCards(CardSource cards) { _cards = std::move(cards); }
  void SetPlaces(PlaceSource places) { _places = std::move(places); }
  // The battle's answers the faces glow by (not owned; null: no glows).
  void SetFacts(const ICardBattleFacts* facts) { _facts = facts; }
  void SetTuning(CardTuning tuning) { _tuning = std::move(tuning); }
  void SetInspector(engine::Ref<CardInspect> inspector) { _inspector = std::move(inspector); }

  // Binds a view made elsewhere: a detail view as the card's face, any
  // other as its empty view.
  void Register(int32_t cardId, engine::Ref<CardBehaviour> view);
  void Unregister(int32_t cardId) { _entries.erase(cardId); }
  // The current view; absent without one.
  engine::Ref<CardBehaviour> View(int32_t cardId) const;
  engine::Ref<CardBehaviour> EmptyView(int32_t cardId) const;
  engine::Ref<CardDetail> DetailView(int32_t cardId) const;
  // The living ids with a live view, in ascending order.
  std::vector<int32_t> CardIds() const;
  // The object views are parented under where no place has a transform.
  engine::Ref<engine::GameObject> Root() const { return _root; }

  engine::Ref<engine::Transform> CardViewAttachment(int32_t cardId) const override;
  void AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) override;
  void HideCardForPlay(int32_t cardId) override;
  void SetInspectAllowed(bool allowed) override;
  void HideInspectTooltips() override;

  void CreateEmptyCardView(int32_t cardId, CardPlace place, bool scaleToDeck) override;
  engine::Routine BuildCardDetail(int32_t cardId, int32_t playerId, std::string definition,
                                  std::string variantId) override;
  void RefreshCardDetail(int32_t cardId) override;
  void RecycleCardView(int32_t cardId, CardViewKind kind) override;
  bool IsCardViewFlipped(int32_t cardId, CardViewKind kind) const override;
  void FlipCardView(int32_t cardId) override;
  void ShowCardBackObject(int32_t cardId) override;
  void TurnCardFrameToBack(int32_t cardId) override;
  void TurnCardFaceUp(int32_t cardId) override;
  void SetCardViewVisible(int32_t cardId, CardViewKind kind, bool visible) override;
  void SwitchCardFrame(int32_t cardId, bool fullArt, bool inHand, bool overlay, bool showIfBlank) override;
  bool IsOverlayCard(int32_t cardId) const override;
  void SetCardInput(int32_t cardId, bool enabled) override;
  void DisableCardColliderAndGlow(int32_t cardId) override;
  void RefreshCardDescription(int32_t cardId) override;
  void ChangeCardDescription(int32_t cardId, std::vector<int32_t> values) override;
  void SetMulliganGlow(int32_t cardId, bool on) override;
  bool CardHasTargetsOrNeedsNone(int32_t cardId) const override;
  CardTuning Tuning(int32_t cardId) const override;

  engine::Routine MoveCardView(int32_t cardId, CardPlace target, bool hasFactor) override;
  engine::Routine MoveCardViewToPoint(int32_t cardId, engine::Vector3 position,
                                      engine::Quaternion rotation) override;
  void ScaleCardView(int32_t cardId) override;
  engine::Routine PresentCardView(int32_t cardId, CardPlace target, bool hasFactor) override;
  void EndCardPresentation(int32_t cardId) override;
  bool HasCardAnimator(int32_t cardId) const override;
  engine::Routine PresentOpponentCardView(int32_t cardId, CardPlace target) override;
  void PlayCardEffect(int32_t cardId, std::string effect) override;
  engine::Routine DrawCardView(int32_t cardId, int32_t playerId, bool local, bool goingToHand, float speed,
                               float revealSeconds) override;
  void ResetCardTransform(int32_t cardId) override;
  void PlayCardRejectedAction(int32_t cardId) override;
  void SetTrickArmed(int32_t cardId, bool armed) override;
  void ShowManaCost(int32_t cardId, int32_t manaCost) override;

  // Spring stiffness per second of a view moving to a place; with the
  // factor it moves this many times faster.
  static constexpr float kSpringStiffness = 12.0f;
  static constexpr float kSpringFactor = 2.0f;
  // Seconds a view takes to reach the tuning's scale.
  static constexpr float kScaleSeconds = 0.5f;

 private:
  struct Entry {
    engine::Ref<CardBehaviour> Empty;
    engine::Ref<CardDetail> Detail;
  };

  engine::Ref<CardBehaviour> ViewOf(int32_t cardId, CardViewKind kind) const;
  engine::Transform& PlaceOf(CardPlace place) const;
  engine::Ref<CardBehaviour> TakeEmptyView();
  void FaceUp(CardBehaviour& view);

  std::unordered_map<int32_t, Entry> _entries;
  std::vector<engine::Ref<CardBehaviour>> _emptyPool;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<CardInspect> _inspector;
  CardSource _cards;
  PlaceSource _places;
  const ICardBattleFacts* _facts = nullptr;
  CardTuning _tuning;
};

}  // namespace Corvane

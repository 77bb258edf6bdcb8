#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Corvane {

// The two views a card is seen through: the empty view shows only a card
// back; the detail view shows the face and carries the card's graphs.
enum class CardViewKind { Empty, Detail };

// A place on one player's side of the board where a card's view is made or
// sent.
enum class CardAnchor {
  DeckSlot,            // the centre of the side's deck slot
  GraveyardSlot,       // the side's graveyard slot
  Hand,                // the side's hand
  DefaultParent,       // the side's default card parent
  Presentation,        // the board's card-presentation point
  CenterPresentation,  // the board's centre presentation point
  LocalChoice,         // the local user's choice point
  RemoteChoice,        // the remote user's choice point
  LandPlacement,       // the side's land placement (the view is hidden there)
  InPlace,             // where the view is now
};

BOOST_DESCRIBE_ENUM(CardViewKind, Empty, Detail)
BOOST_DESCRIBE_ENUM(CardAnchor, DeckSlot, GraveyardSlot, Hand, DefaultParent, Presentation,
                    CenterPresentation, LocalChoice, RemoteChoice, LandPlacement, InPlace)

struct CardPlace {
  int32_t PlayerId = 0;  // the side's player
  CardAnchor Anchor = CardAnchor::DefaultParent;
  bool operator==(const CardPlace&) const = default;
};

// A card view's tuning asset: data of the card views, not of the program.
// Seconds unless said otherwise.
struct CardTuning {
  float Scale = 1.0f;  // the card's scale on the board and when presented
  float PresentationTimeOnPlay = 1.5f;
  float NUEPresentationTimeOnPlay = 2.5f;
  float TrickPresentationTime = 1.0f;
  float SkillPresentationTime = 1.0f;
  float NUETrickPresentationTime = 2.0f;
  float CardDestroyDelayTime = 0.5f;
  float CardDrawInterval = 0.2f;
  float CardDrawRevealTime = 0.5f;
  float DelayAfterCardPresent = 0.5f;
  float DrawCardSpeedFactor = 1.0f;  // a multiplier of animation speed
  float NUEDraw3SpeedFactor = 0.5f;
  float FlipCardTime = 0.3f;  // a flip of the card view
  // The effect templates the asset holds ("CardDestroyVFX",
  // "TrickCardDestroyVFX", "SorceryCardDestroyVFX", "CardFizzleVFX").
  std::set<std::string> Effects{"CardDestroyVFX", "TrickCardDestroyVFX", "SorceryCardDestroyVFX",
                                "CardFizzleVFX"};
};

// The cards' views and the battle's card inspector. Cards are named by
// living id; a card's "current view" is its detail view if it has one, else
// its empty view. Calls naming a card without the view they touch do
// nothing; the routines end at once then.
//
// Callers: the battle hub (play requests, phase changes, interactables, the
// rejoin replay), the client card and the card message handlers, and the
// graph tasks that attach effects to cards. Main thread only.
class ICardViews {
 public:
  virtual ~ICardViews() = default;

  // The transform under which the card's view attaches effects; absent
  // while the card has no view (or its view is gone).
  virtual engine::Ref<engine::Transform> CardViewAttachment(int32_t cardId) const = 0;
  // The card's view keeps the effect (made under its attachment) and lets
  // it go with the view; an absent effect is ignored.
  virtual void AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) = 0;
  // The card being played hides its face and stops taking taps, drags,
  // hover and glow until the server answers.
  virtual void HideCardForPlay(int32_t cardId) = 0;
  // The inspector may (true) or may not (false) open; forbidding closes it.
  virtual void SetInspectAllowed(bool allowed) = 0;
  // Every inspect tooltip closes (a phase change).
  virtual void HideInspectTooltips() = 0;

  // ---- a card's views ----
  // An empty view from the pool at the place, initialised for the card, with
  // the card's living id on its blackboard; scaled to the deck slot's scale
  // when `scaleToDeck` is set.
  virtual void CreateEmptyCardView(int32_t cardId, CardPlace place, bool scaleToDeck) = 0;
  // A detail view for the card's definition from the pool for its card type,
  // under the empty view's parent or the side's default parent, taking over
  // the empty view's state and rotations, initialised with the template and
  // the portrait of the variant (empty: the default); hidden unless flipped,
  // input off. Ends when the template has loaded and the view is set up.
  virtual engine::Routine BuildCardDetail(int32_t cardId, int32_t playerId, std::string definition,
                                          std::string variantId) = 0;
  // The detail view takes the card's costs and printed stats again.
  virtual void RefreshCardDetail(int32_t cardId) = 0;
  // The view goes back to its pool.
  virtual void RecycleCardView(int32_t cardId, CardViewKind kind) = 0;
  // Whether the view shows its back.
  virtual bool IsCardViewFlipped(int32_t cardId, CardViewKind kind) const = 0;
  // The current view turns over.
  virtual void FlipCardView(int32_t cardId) = 0;
  // The current view shows its card back object.
  virtual void ShowCardBackObject(int32_t cardId) = 0;
  // The frame of the current view turns to show its back (180 degrees about
  // the vertical axis) without a flip.
  virtual void TurnCardFrameToBack(int32_t cardId) = 0;
  // The current view shows its face at once, without a flip: the frame
  // unturned and the card back hidden. A detail view built later takes
  // this over.
  virtual void TurnCardFaceUp(int32_t cardId) = 0;
  virtual void SetCardViewVisible(int32_t cardId, CardViewKind kind, bool visible) = 0;
  virtual void SwitchCardFrame(int32_t cardId, bool fullArt, bool inHand, bool overlay, bool showIfBlank) = 0;
  // The detail view is an overlay card.
  virtual bool IsOverlayCard(int32_t cardId) const = 0;
  // Drag and hover of the current view.
  virtual void SetCardInput(int32_t cardId, bool enabled) = 0;
  // The detail view's input collider and glow go off.
  virtual void DisableCardColliderAndGlow(int32_t cardId) = 0;
  // The detail view refreshes its description text.
  virtual void RefreshCardDescription(int32_t cardId) = 0;
  // The detail view shows its localized description with the placeholders
  // {0}, {1}, ... filled by the values.
  virtual void ChangeCardDescription(int32_t cardId, std::vector<int32_t> values) = 0;
  // The detail view's full-card mulligan glow.
  virtual void SetMulliganGlow(int32_t cardId, bool on) = 0;
  // The detail view has valid targets or can be cast without one.
  virtual bool CardHasTargetsOrNeedsNone(int32_t cardId) const = 0;
  // The tuning asset of the card's current view (a default one without).
  virtual CardTuning Tuning(int32_t cardId) const = 0;

  // ---- motion and effects ----
  // The current view springs to the place (with the stiffness factor when
  // `hasFactor`); ends when it is at its destination.
  virtual engine::Routine MoveCardView(int32_t cardId, CardPlace target, bool hasFactor) = 0;
  // The current view leaves its place and springs to the world point, turned
  // to the rotation; ends when it is there.
  virtual engine::Routine MoveCardViewToPoint(int32_t cardId, engine::Vector3 position,
                                              engine::Quaternion rotation) = 0;
  // Unless it already has it, the current view scales to the tuning's scale
  // over half a second.
  virtual void ScaleCardView(int32_t cardId) = 0;
  // The detail view is presented: normal frame, created-by line on, face
  // up, input off, scaled over the distance, "GenericPresent", sprung to the
  // target; ends when it is there. EndCardPresentation turns the created-by
  // line and the animator off again.
  virtual engine::Routine PresentCardView(int32_t cardId, CardPlace target, bool hasFactor) = 0;
  virtual void EndCardPresentation(int32_t cardId) = 0;
  // Whether the detail view has a card animator (the opponent's reveal).
  virtual bool HasCardAnimator(int32_t cardId) const = 0;
  // The animated reveal of an opponent's card from the hand along the
  // tuning's curves; ends once presented and at its place.
  virtual engine::Routine PresentOpponentCardView(int32_t cardId, CardPlace target) = 0;
  // An instance of the named effect template of the tuning at the view.
  virtual void PlayCardEffect(int32_t cardId, std::string effect) = 0;
  // The draw of a card: toward the hand for the local player ("DrawCard"),
  // along the hand's curve for the other; held in place when `goingToHand`
  // is false. Ends when drawn (and revealed for `revealSeconds`).
  virtual engine::Routine DrawCardView(int32_t cardId, int32_t playerId, bool local, bool goingToHand,
                                       float speed, float revealSeconds) = 0;
  // The root moves to where its visual child is.
  virtual void ResetCardTransform(int32_t cardId) = 0;
  // The detail view returns from a refused play.
  virtual void PlayCardRejectedAction(int32_t cardId) = 0;
  // A trick's armed state, without animation.
  virtual void SetTrickArmed(int32_t cardId, bool armed) = 0;
  // The detail view shows this mana cost (the server's, whatever the card's
  // map says).
  virtual void ShowManaCost(int32_t cardId, int32_t manaCost) = 0;
};

}  // namespace Corvane

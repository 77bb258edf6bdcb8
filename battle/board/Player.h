#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/board/PlayerDataBinder.h"
#include "battle/scene/ReactionPlayer.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Corvane {

class ClientCard;
class ClientPlayer;
class DeckInspect;
class Hand;
class PawnLayout;
class ArtifactLayout;
class CardBehaviour;
class CharacterBehaviour;
class AuraUIHandler;

// The view root of one side of the board: its hand, pawn row and deck
// tooltip, bound to the side's battle object. It holds no game state.
// Main thread only.
class Player : public PlayerDataBinder {
 public:
  // (attacking pawns, legendary attackers as text or none).
  engine::Event<int32_t, const std::optional<std::string>&> OnAttackerUpdated;
  engine::Ref<Hand> PlayerHand;
  engine::Ref<PawnLayout> PawnGround;
  engine::Ref<ArtifactLayout> Artifacts;
  engine::Ref<DeckInspect> DeckTooltip;
  engine::Ref<engine::Transform> PortraitTrans;
  // Named points of the side: where drawn cards start (the deck's centre and
  // edge), the graveyard, the portrait's edge and the health frame, where
  // effects aimed at the hero land, and the bottom, middle and top of the
  // mana bar.
  engine::Ref<engine::Transform> DeckCenter, DeckEdge, GraveyardSlot, EdgeOfPortrait, HealthFrame,
      PlayerVfxTarget;
  engine::Ref<engine::Transform> ManaBottom, ManaMiddle, ManaTop;
  // Holder of the hero power widget.
  engine::Ref<Corvane::AuraUIHandler> AuraUIHandler;
  // The side's animated hero, which looks at the points of interest; none:
  // nobody looks.
  engine::Ref<CharacterBehaviour> _characterBehaviour;

  const std::shared_ptr<ClientPlayer>& BoundPlayer() const { return _clientPlayer; }
  // No side bound, or the bound side is the hub's local player.
  bool IsLocal() const;
  engine::Vector3 WorldPosition() const;
  // Where the hero power widget stands: its drag, else its rest position;
  // without a widget the hero's effect target.
  engine::Ref<engine::Transform> HeroPowerAnchor() const;

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  // Asserted when another side is bound.
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;

  void MoveCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view);
  void UpdateAttackerCallback(int32_t numberOfAttackingPawns, int32_t numberOfAttackingLegendaryPawns);
  void ShowDeckTooltip();
  void HideDeckTooltip();
  void ToggleDeckTooltip();
  // Entries of the side's "TargetNightmareCards" list; 0 without one.
  int32_t GetNightmareCountCreatedByPlayer() const;
  void CleanupHandsAndPawns();

  // Glows of the local side only. Cards glow (a) in the active player's
  // turn outside Defense while its board is enabled, or (b) for the waiting
  // player while the active player's board is disabled; never while the
  // side is choosing. Artifacts glow in case (a) whether or not the side is
  // choosing.
  void EnableCardGlow();
  void DisableCardGlow();
  void EnableArtifactGlow();
  void DisableArtifactGlow();
  // The local side's permission to activate artifacts.
  void ToggleArtifactInteraction(bool activate);
  // The reaction a change of standard mana by `amountChanged` plays for a
  // side with `unreserved` mana left.
  static ReactionPlayer::Events ManaReaction(int32_t amountChanged, int32_t unreserved, bool local);
  // Look-at targets of the side's hero (forwarded to it when there is one).
  void AddPointOfInterest(const engine::Ref<engine::Component>& target);
  void RemovePointOfInterest(const engine::Ref<engine::Component>& target);

 protected:
  void OnDestroy() override;

 private:
  enum class GlowCase { None, OwnTurn, Waiting };
  GlowCase CardGlowCase() const;
  void OnManaChanged();
  void OnStandardManaChanged(int32_t amountChanged);
  void DetachMana();

  std::shared_ptr<ClientPlayer> _clientPlayer;
};

}  // namespace Corvane

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/board/PlayerDataBinder.h"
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
class CardBehaviour;
class CharacterBehaviour;

// The view root of one side of the board: its hand, pawn row and deck
// tooltip, bound to the side's battle object. It holds no game state.
// Main thread only.
class Player : public PlayerDataBinder {
 public:
  // (attacking pawns, legendary attackers as text or none).
  engine::Event<int32_t, const std::optional<std::string>&> OnAttackerUpdated;
  engine::Ref<Hand> PlayerHand;
  engine::Ref<PawnLayout> PawnGround;
  engine::Ref<DeckInspect> DeckTooltip;
  engine::Ref<engine::Transform> PortraitTrans;
  // The side's animated hero, which looks at the points of interest; none:
  // nobody looks.
  engine::Ref<CharacterBehaviour> _characterBehaviour;

  const std::shared_ptr<ClientPlayer>& BoundPlayer() const { return _clientPlayer; }
  // No side bound, or the bound side is the hub's local player.
  bool IsLocal() const;
  engine::Vector3 WorldPosition() const;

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
  // Look-at targets of the side's hero (forwarded to it when there is one).
  void AddPointOfInterest(const engine::Ref<engine::Component>& target);
  void RemovePointOfInterest(const engine::Ref<engine::Component>& target);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ClientPlayer> _clientPlayer;
};

}  // namespace Corvane

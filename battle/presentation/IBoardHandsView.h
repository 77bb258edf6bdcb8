#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Corvane {

// The battle board's page of hands, rows and the sides' card sounds, one of the pages of
// IBattleBoardView (see there for the callers and the threading rule).
class IBoardHandsView {
 public:
  virtual ~IBoardHandsView() = default;

  // The card leaves, or joins, the player's hand view.
  virtual void RemoveCardFromHand(int32_t playerId, int32_t cardId) = 0;
  virtual void AddCardToHand(int32_t playerId, int32_t cardId) = 0;
  // The player's playable cards light up (each hand card's castability).
  virtual void EnableCardGlow(int32_t playerId) = 0;
  // The player's usable artifacts light up.
  virtual void EnableArtifactGlow(int32_t playerId) = 0;
  // The hand's playable glow is refreshed.
  virtual void UpdateHandGlow(int32_t playerId) = 0;
  // The card joins the side's mulligan row at `index` of `total`: the
  // container row (one group of `total` per hand) when handCount is given,
  // else the click-card row.
  virtual void AddCardToMulligan(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                                 std::optional<int32_t> handCount) = 0;
  // The side's board display of several cards.
  virtual void RemoveCardFromDisplay(int32_t playerId, int32_t cardId) = 0;
  virtual void ClearDisplayLayout(int32_t playerId) = 0;
  virtual void AddCardToDisplay(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                                bool ownerLocal) = 0;
  // A sound of the side: "MoveToDeck", "MoveToHand" (of the mulligan row
  // named by `row`: "Container" or "Click") or "CardDraw" (row empty).
  virtual void PlaySideSound(int32_t playerId, std::string_view sound, std::string_view row) = 0;
  // One pawn slot of the side's pawn row goes and the row is laid out again.
  virtual void RemovePawnSlot(int32_t playerId) = 0;
  // The position of pawn slot `index` of the side's pawn row: in the row
  // (local) or in the world, for the undead placement or not.
  virtual engine::Vector3 PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                           bool isPerformingUndead) const = 0;
  // A pawn is on its way to the side: its pawn row opens one more slot and
  // lays all slots out again, the pawns moving to theirs.
  virtual void OpenPawnSlot(int32_t playerId) = 0;
  // The effect plays at pawn slot `index` of the side's row; the row keeps
  // it there until the effect is destroyed.
  virtual void AddPawnSlotEffect(int32_t playerId, int32_t index,
                                 engine::Ref<engine::ParticleSystem> effect) = 0;
};

}  // namespace Corvane

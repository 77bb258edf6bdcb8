#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/SharedConstants.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class ClientPawn;

// The board as the battle hub drives it: both sides' hands and pawns, their
// glows and attack sliders, the board's input, the mulligan rows and the
// deck tooltips' counters. Players, pawns and cards are named by living id;
// the view finds them in the hub's battle state.
//
// Callers: the battle hub's message handlers, its phase changes and pass
// actions, its concession and game over, and the graph handlers. Main thread
// only, one call at a time; a call returns once the view has taken it (the
// routines say what they wait for).
class IBattleBoardView {
 public:
  virtual ~IBattleBoardView() = default;

  // ---- sides ----
  // The side's player view is bound to the player (local: the bottom side).
  virtual void BindPlayer(int32_t playerId, bool local) = 0;
  // The player's side takes taps and drags again (its pawns, artifacts and
  // hero power light up where they can act).
  virtual void EnableBoard(int32_t playerId) = 0;
  // The board's input handler takes (true) or ignores (false) taps.
  virtual void SetBoardInput(bool enabled) = 0;
  // The local side's card and artifact glows go out.
  virtual void LocalGlowsOff() = 0;
  // The local pawns' attack sliders are locked.
  virtual void DisableLocalAttackSliders() = 0;
  // The red vignette that marks a pending choice fades.
  virtual void HighlightVignetteOff() = 0;
  // The player's hand may (true) or may not (false) be dragged from.
  virtual void SetHandInteraction(int32_t playerId, bool enabled) = 0;
  // The player's hand and pawns settle when the other side's turn or second
  // main phase starts (cards return to the hand, pawns to their slots).
  virtual void CleanupHandsAndPawns(int32_t playerId) = 0;
  // The empty pawn slots are laid out again for the main phase.
  virtual void RefreshPawnSlots() = 0;

  // ---- pawns ----
  // The player's pawns clear last turn's marks as a turn starts.
  virtual void PawnsStartOfTurnCleanup(int32_t playerId) = 0;
  // The pawn goes back to rest: no attack slide, no attack mark.
  virtual void ResetPawn(int32_t pawnId) = 0;
  // The local pawn may be slid forward to attack.
  virtual void PreparePawnAttack(int32_t pawnId) = 0;
  // The pawn is shown as attacking (a rejoin restores the attack).
  virtual void ToggleAttack(int32_t pawnId) = 0;
  // The player's attacking pawns go back to rest, or resume their attack pose.
  virtual void ResetAttackingPawns(int32_t playerId) = 0;
  virtual void ResumeAttackingPawns(int32_t playerId) = 0;
  // The pawn's defence glow goes out at once (no fade).
  virtual void HardDefenseGlowOff(int32_t pawnId) = 0;
  // The pawn's status icons are brought up to date with its keywords; ends
  // when they are.
  virtual engine::Routine CheckPawnStatus(ClientPawn& pawn) = 0;
  // Whether the pawns' status icons use the multi-keyword icon: only such
  // icons play a keyword's trigger effect.
  virtual bool UsesMultiKeywordIcons() const = 0;
  // The keyword's status icon on the pawn plays its activation effect, or
  // its trigger effect.
  virtual void RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) = 0;
  virtual void RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) = 0;

  // ---- decks and mulligan ----
  // The deck tooltip of the local (localDeck) or the remote deck shows the
  // hero's counter (the mentor hero's mentors, the nightmare hero's
  // nightmares) with the count.
  virtual void ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) = 0;
  // The nightmares the player has made so far, as the board counts them.
  virtual int32_t NightmareCountCreatedBy(int32_t playerId) const = 0;
  // The mulligan's countdown stops and disappears.
  virtual void StopMulliganTimer() = 0;
  // The mulligan's card row lets go of its cards.
  virtual void CleanUpMulliganSelection() = 0;
  // The mulligan is over (a rejoin outside one): the board leaves its
  // mulligan layout.
  virtual void MulliganFinished() = 0;
  // ---- hands, rows and the sides' card sounds ----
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

  // ---- pawn stances ----
  // The pawn looks ready to attack but takes no slide.
  virtual void VisuallyPreparePawnAttack(int32_t pawnId) = 0;
  // Whether the pawn's view is selected to attack.
  virtual bool PawnSelectedToAttack(int32_t pawnId) const = 0;
  // The pawn calms down (its frame animator: local, "CalmDown").
  virtual void CalmPawn(int32_t pawnId) = 0;
  virtual void DisableAttackingEffects(int32_t pawnId) = 0;
  // The pawn is set to attack again and shows its excitement.
  virtual void SetPawnToAttack(int32_t pawnId) = 0;
  virtual void DisableAttackSlide(int32_t pawnId) = 0;
  // The pawn's view prepares to defend: it keeps the attackers it may not
  // block and the attackers of the defence, and lights where it can block.
  virtual void PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                             std::vector<int32_t> attackers) = 0;
  // The defence glow follows the pawn's targets; `hardDisable` turns glow
  // and defend drag off.
  virtual void UpdateDefenseGlow(int32_t pawnId, bool hardDisable) = 0;
  // The attackers the pawn may not block, and those of the current defence,
  // as its view last heard them.
  virtual std::vector<int32_t> UndefendablePawnIDs(int32_t pawnId) const = 0;
  virtual std::vector<int32_t> DefenceAttackers(int32_t pawnId) const = 0;
};

}  // namespace Corvane

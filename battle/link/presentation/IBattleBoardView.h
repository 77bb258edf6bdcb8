#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameConstants.h"
#include "app/SharedConstants.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Corvane {

class AgentProxy;
class ClientArtifact;
class ClientEnchantment;
class ClientPawn;
class EnchantmentProxy;
class SpringFollow;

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
  // A pawn is on its way to the side: its pawn row opens one more slot and
  // lays all slots out again, the pawns moving to theirs.
  virtual void OpenPawnSlot(int32_t playerId) = 0;
  // The effect plays at pawn slot `index` of the side's row; the row keeps
  // it there until the effect is destroyed.
  virtual void AddPawnSlotEffect(int32_t playerId, int32_t index,
                                 engine::Ref<engine::ParticleSystem> effect) = 0;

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

  // ---- the board objects' scene side (pawns, artifacts, enchantments,
  // lands): placement, templates, card objects, views and effects ----
  // Where the player's pawn of the board slot stands (isPerformingUndead:
  // the slot the Undead keyword brings the pawn back to).
  virtual engine::Vector3 BoardWorldPosition(int32_t playerId, int32_t fieldIndex,
                                             bool isPerformingUndead) = 0;
  // The pose of the player's pawn row.
  virtual engine::Vector3 PawnRowPosition(int32_t playerId) = 0;
  virtual engine::Quaternion PawnRowRotation(int32_t playerId) = 0;
  // The board's main camera.
  virtual engine::Vector3 MainCameraPosition() = 0;
  // The position of the card's detail view; none while it has none.
  virtual std::optional<engine::Vector3> CardDetailPosition(int32_t cardId) = 0;
  // The card tuning's spring stiffness (positive).
  virtual float CardStiffness() = 0;
  // The card container's load of the card object of the card id; ends once
  // it has loaded (or failed to).
  virtual engine::Routine LoadCardObject(std::string cardId) = 0;
  // An instance of the pawn (artifacts: the artifact) template named by the
  // definition under the parent, with its graph proxy; absent, after the
  // container's assertion "{0} ID doesn't exist in the database.", when the
  // container has no such template.
  // The pawn container holds a template of the definition.
  virtual bool HasPawnTemplate(std::string_view definition) = 0;
  virtual engine::Ref<AgentProxy> CreatePawnProxy(std::string_view definition, engine::Transform& parent) = 0;
  virtual engine::Ref<AgentProxy> CreateArtifactProxy(std::string_view definition,
                                                      engine::Transform& parent) = 0;
  // The enchantment bundle's template of the definition loads; ends once it
  // has. Then an instance goes under the owner's enchantment holder, with
  // its graph proxy (absent when the bundle has no such template).
  virtual engine::Routine LoadEnchantmentTemplate(std::string definition) = 0;
  virtual engine::Ref<EnchantmentProxy> CreateEnchantmentProxy(std::string_view definition,
                                                               int32_t ownerId) = 0;
  // The land's preview template loads; ends once it has. Then the card
  // object's instance goes under the land view, with its graph proxy
  // (absent without a card object).
  virtual engine::Routine LoadLandPreview(std::string cardId, std::string variantId) = 0;
  virtual engine::Ref<AgentProxy> CreateLandProxy(std::string_view definition, engine::Transform& parent) = 0;
  // Where the named point of the battle scene stands for the player's side
  // (an "Opponent" point: the other side's); the origin for a name that is
  // no point (None, Target) and for a point the scene lacks; none for a
  // player without a side and for a hand's middle when the hand is empty.
  virtual std::optional<engine::Vector3> BattleScenePosition(SharedConstants::BattleSceneComponents component,
                                                             int32_t playerId) = 0;
  // The effect's colour changer (on its root object), when it has one, takes
  // the card colour's effect colour.
  virtual void TintEffect(engine::Ref<engine::ParticleSystem> effect, SharedConstants::Color color) = 0;
  // The battle scene is shown (its effects play only then).
  virtual bool BattleSceneVisible() = 0;
  // The player's hero power widget flies over the pawn's view in that time
  // and goes back; a widget that cannot move makes a routine that ends at
  // once. None when the side has no current widget.
  virtual std::optional<engine::Routine> MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                             float seconds) = 0;
  // The player's hero power widget's bench pawn: made from the pawn
  // template when it shows none yet, then taken from the target pawn when
  // one is given, then showing its base stats plus the buffs. None when the
  // side has no widget with a bench pawn.
  virtual std::optional<engine::Routine> UpdateBenchPawn(int32_t playerId, std::string pawnDefinition,
                                                         std::optional<int32_t> targetPawnId,
                                                         int32_t healthBuff, int32_t powerBuff) = 0;
  // The spring follower that moves the object's view (a pawn's or an
  // artifact's view, a card's view); none without one.
  virtual engine::Ref<SpringFollow> ObjectFollower(int32_t livingId) = 0;

  // -- a pawn's view, named by the pawn's living id --
  // The blank pawn view stands at the point; it was scaled for the screen.
  virtual void PawnViewCreated(int32_t pawnId, engine::Vector3 spawnPoint) = 0;
  // The view binds to the pawn and its proxy (it subscribes to the pawn's
  // stat events).
  virtual void InitializePawnView(ClientPawn& pawn) = 0;
  // The spawn-scale animation plays at the speed.
  virtual void PlayPawnSpawnScale(int32_t pawnId, float speed) = 0;
  // The portrait takes the card's pawn material of the variant.
  virtual void SetPawnPortrait(int32_t pawnId, std::string_view variantId, bool foil) = 0;
  // The view looks about as it spawns.
  virtual void PawnSpawnLookAt(int32_t pawnId) = 0;
  // The view's health and power texts show the pawn's values.
  virtual void UpdatePawnStatText(int32_t pawnId) = 0;
  // The view's attack stance (set to attack, excited).
  virtual void PawnAttackStance(int32_t pawnId) = 0;
  // The view toggles its attack selection: glow, chevrons, and the pawn in
  // or out of its owner's attacking set.
  virtual void PawnToggleAttack(int32_t pawnId, bool attacking) = 0;
  // The view's frame-elements animator.
  virtual void PawnAnimatorBool(int32_t pawnId, std::string_view name, bool value) = 0;
  virtual void PawnAnimatorTrigger(int32_t pawnId, std::string_view name) = 0;
  virtual void PawnAnimatorResetTrigger(int32_t pawnId, std::string_view name) = 0;
  // Ends once the animator plays the state.
  virtual engine::Routine WaitForPawnAnimatorState(int32_t pawnId, std::string state) = 0;
  virtual void ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) = 0;
  virtual void PawnSnapBack(int32_t pawnId) = 0;
  // The view calms down: trigger "CalmDown", no chevrons, no glow,
  // desaturated.
  virtual void CalmPawnView(int32_t pawnId) = 0;
  // The view (its collider off) springs to the bench slot of its owner's
  // aura widget; ends when it is there.
  virtual engine::Routine BenchPawn(int32_t pawnId, int32_t playerId) = 0;
  // The benched view comes back to the row at the slot (collider on,
  // saturated), scaled for the screen on its way.
  virtual void UnbenchPawn(int32_t pawnId, int32_t fieldIndex) = 0;
  // The remote side's attacker counter.
  virtual void UpdateAttackerCallback(int32_t playerId, int32_t attackers, int32_t legendaryAttackers) = 0;
  // The view is marked dying; its status icons go for the destruction.
  virtual void PawnDying(int32_t pawnId) = 0;
  virtual void DisablePawnStatusIcons(int32_t pawnId) = 0;
  // The view plays the shockwave reaction to a blast `distance` away in
  // `direction` (from the pawn to the blast), the farthest and nearest
  // struck pawns and their number spreading the reactions out.
  virtual void PawnShockwave(int32_t pawnId, float distance, engine::Vector3 direction, float maxDistance,
                             float minDistance, int32_t pawnCount) = 0;
  // The view's special meshes of the type are shown (active) or hidden.
  virtual void TogglePawnMesh(int32_t pawnId, bool active, GameConstants::CustomMeshUIType type) = 0;
  // The effects attached to the view are released; ends when they are.
  virtual engine::Routine DetachPawnEffects(int32_t pawnId) = 0;
  // The view is gone; its placeholder stays at its last position.
  virtual void PawnViewDestroyed(int32_t pawnId) = 0;
  // The view shows the new definition (portrait, colour, status effects);
  // ends when it does.
  virtual engine::Routine TransformPawnView(ClientPawn& pawn, std::string targetDefinition) = 0;
  // The view gains the sound banks of the card object of the card id.
  virtual void AddPawnSoundBanks(int32_t pawnId, std::string_view cardId) = 0;

  // -- an artifact's view --
  virtual void ArtifactViewCreated(ClientArtifact& artifact, bool visible) = 0;
  // The durability text changes by delta (first: the first update).
  virtual void ArtifactDurability(int32_t artifactId, int32_t delta, bool first) = 0;
  virtual void SetArtifactPortrait(int32_t artifactId, std::string_view variantId, bool foil) = 0;
  // Its activation drag ends and the view goes.
  virtual void ArtifactViewDestroyed(int32_t artifactId) = 0;

  // -- land and enchantment views --
  virtual void EnchantmentProxyDestroyed(int32_t enchantmentId) = 0;
  // The land's view shows the card of the definition (re-skinned).
  virtual void InitializeLandView(int32_t landId, std::string_view definition) = 0;
  // The land's mana-refresh effect plays (flipped: rotated for the
  // opponent's side).
  virtual void PlayManaRefresh(int32_t landId, bool flipped) = 0;

  // The kind's fizzle effect ("Pawn", "Artifact", "Card") plays at the
  // object's view.
  virtual void PlayFizzle(std::string_view kind, int32_t livingId) = 0;
  // The inspector forgets its modified description of the pawn.
  virtual void ForgetModifiedPawnDescription(int32_t pawnId) = 0;
  // The pass button is brought up to date with the phase.
  virtual void UpdatePassButton() = 0;
  // The local side's playable cards and usable artifacts glow.
  virtual void LocalGlowsOn() = 0;
  // The player's hand cards return to their places.
  virtual void ReturnCardsToHand(int32_t playerId) = 0;
  // The player's deck tooltip and the deck-exhaustion display learn the
  // deck's new size.
  virtual void UpdateDeckCount(int32_t playerId, int32_t deckSize, int32_t prevDeckSize, bool isLocalPlayer,
                               bool isLocalPlayersTurn) = 0;
  // Whether the player's current aura widget always shows its object.
  virtual bool AuraObjectAlwaysShown(int32_t playerId) = 0;
  // The artifact's view glows as usable.
  virtual void GlowArtifactUsable(int32_t artifactId) = 0;
};

}  // namespace Corvane

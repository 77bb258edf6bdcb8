#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/GameConstants.h"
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
class ClientPawn;
class EnchantmentProxy;
class SpringFollow;

// The battle board's page of the board objects' scene side (pawns, artifacts, enchantments, lands):
// placement, templates, card objects, views and effects, one of the pages of IBattleBoardView (see there for
// the callers and the threading rule).
class IBoardObjectsView {
 public:
  virtual ~IBoardObjectsView() = default;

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

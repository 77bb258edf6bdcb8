/*
 * Lets callers hold one IBattleBoardView while the work behind it is divided among six narrower
 * views. The public pointers are the object's only data: they are filled in after construction,
 * and from then on each override reads the one for its page and forwards the call. Because a
 * pointer is read afresh on each call, replacing one redirects later calls to that page and leaves
 * the others alone. Adding a board method means declaring it in the interface, overriding it here
 * and choosing its page in the source file.
 */
#pragma once

#include "battle/presentation/IBattleBoardView.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"

namespace Corvane {

// The board the battle hub shows through: each call goes to the view of its
// page (BattlePresentation::Views), none of which it owns. Main thread only.
class BoardPages final : public IBattleBoardView {
 public:
  // The view of each page; BattlePresentation::Board sets them all before
  // it hands the board out.
  IBoardSidesView* Sides = nullptr;
  // Takes the turn cleanup, reset and attack toggling of pawns, their status checks and keyword
  // icon effects. It starts out null like the other page pointers, and the implicit destructor
  // leaves the view alone, so the view must outlive the last call made through this object.
  IBoardPawnsView* Pawns = nullptr;
  // Serves the mulligan's timer, selection and finish as well as the deck counts for inspection.
  // Placing a card in the mulligan is not among them: AddCardToMulligan goes to Hands, so a
  // mulligan involves both pages.
  IBoardDecksView* Decks = nullptr;
  // Besides cards in the hand, mulligan and display, this page handles opening and removing pawn
  // slots, their positions and effects, and the side sounds. RefreshPawnSlots is the exception
  // among the slot calls and goes to Sides.
  IBoardHandsView* Hands = nullptr;
  // Answers questions as well as taking orders: whether a pawn is selected to attack, and which
  // ids are undefendable or attacking, are read back from here. This class keeps no copy of those
  // answers.
  IPawnStancesView* Stances = nullptr;
  // The broadest page: positions, loading and creating proxies, and the views of pawns, artifacts,
  // enchantments and lands all go through it, as do the pass button and the deck count.
  IBoardObjectsView* Objects = nullptr;

  // The override on this and the following declarations makes the compiler reject a signature that
  // no longer matches IBattleBoardView. Without it, a changed parameter type could quietly declare
  // a separate method that calls through the interface never reach.
  void BindPlayer(int32_t playerId, bool local) override;
  void EnableBoard(int32_t playerId) override;
  void SetBoardInput(bool enabled) override;
  void LocalGlowsOff() override;
  void DisableLocalAttackSliders() override;
  void HighlightVignetteOff() override;
  void SetHandInteraction(int32_t playerId, bool enabled) override;
  void CleanupHandsAndPawns(int32_t playerId) override;
  void RefreshPawnSlots() override;
  void PawnsStartOfTurnCleanup(int32_t playerId) override;
  void ResetPawn(int32_t pawnId) override;
  void PreparePawnAttack(int32_t pawnId) override;
  void ToggleAttack(int32_t pawnId) override;
  void ResetAttackingPawns(int32_t playerId) override;
  void ResumeAttackingPawns(int32_t playerId) override;
  void HardDefenseGlowOff(int32_t pawnId) override;
  engine::Routine CheckPawnStatus(ClientPawn& pawn) override;
  // The const covers only this object's pointers, not the view behind them, because a const method
  // may still call non-const methods through a pointer to a non-const object. It therefore does
  // not prove that the page stays unchanged.
  bool UsesMultiKeywordIcons() const override;
  void RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) override;
  void RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) override;
  void ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) override;
  int32_t NightmareCountCreatedBy(int32_t playerId) const override;
  void StopMulliganTimer() override;
  void CleanUpMulliganSelection() override;
  void MulliganFinished() override;
  void RemoveCardFromHand(int32_t playerId, int32_t cardId) override;
  void AddCardToHand(int32_t playerId, int32_t cardId) override;
  void EnableCardGlow(int32_t playerId) override;
  void EnableArtifactGlow(int32_t playerId) override;
  void UpdateHandGlow(int32_t playerId) override;
  void AddCardToMulligan(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                         std::optional<int32_t> handCount) override;
  void RemoveCardFromDisplay(int32_t playerId, int32_t cardId) override;
  void ClearDisplayLayout(int32_t playerId) override;
  void AddCardToDisplay(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                        bool ownerLocal) override;
  void PlaySideSound(int32_t playerId, std::string_view sound, std::string_view row) override;
  void RemovePawnSlot(int32_t playerId) override;
  engine::Vector3 PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                   bool isPerformingUndead) const override;
  void OpenPawnSlot(int32_t playerId) override;
  void AddPawnSlotEffect(int32_t playerId, int32_t index,
                         engine::Ref<engine::ParticleSystem> effect) override;
  void VisuallyPreparePawnAttack(int32_t pawnId) override;
  bool PawnSelectedToAttack(int32_t pawnId) const override;
  void CalmPawn(int32_t pawnId) override;
  void DisableAttackingEffects(int32_t pawnId) override;
  void SetPawnToAttack(int32_t pawnId) override;
  void DisableAttackSlide(int32_t pawnId) override;
  void PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                     std::vector<int32_t> attackers) override;
  void UpdateDefenseGlow(int32_t pawnId, bool hardDisable) override;
  std::vector<int32_t> UndefendablePawnIDs(int32_t pawnId) const override;
  std::vector<int32_t> DefenceAttackers(int32_t pawnId) const override;
  // From here on the position and lookup calls are not const, even those that only return a value,
  // such as CardStiffness and HasPawnTemplate. They need a non-const board, unlike
  // PawnSlotPosition or PawnSelectedToAttack above.
  engine::Vector3 BoardWorldPosition(int32_t playerId, int32_t fieldIndex, bool isPerformingUndead) override;
  engine::Vector3 PawnRowPosition(int32_t playerId) override;
  engine::Quaternion PawnRowRotation(int32_t playerId) override;
  engine::Vector3 MainCameraPosition() override;
  std::optional<engine::Vector3> CardDetailPosition(int32_t cardId) override;
  float CardStiffness() override;
  engine::Routine LoadCardObject(std::string cardId) override;
  bool HasPawnTemplate(std::string_view definition) override;
  // The parent is a reference, so a caller must have a transform before it asks for a proxy; there
  // is no way to pass "no parent". CreateEnchantmentProxy differs in taking an owner's id instead
  // of a transform.
  engine::Ref<AgentProxy> CreatePawnProxy(std::string_view definition, engine::Transform& parent) override;
  engine::Ref<AgentProxy> CreateArtifactProxy(std::string_view definition,
                                              engine::Transform& parent) override;
  engine::Routine LoadEnchantmentTemplate(std::string definition) override;
  engine::Ref<EnchantmentProxy> CreateEnchantmentProxy(std::string_view definition, int32_t ownerId) override;
  engine::Routine LoadLandPreview(std::string cardId, std::string variantId) override;
  engine::Ref<AgentProxy> CreateLandProxy(std::string_view definition, engine::Transform& parent) override;
  std::optional<engine::Vector3> BattleScenePosition(SharedConstants::BattleSceneComponents component,
                                                     int32_t playerId) override;
  void TintEffect(engine::Ref<engine::ParticleSystem> effect, SharedConstants::Color color) override;
  bool BattleSceneVisible() override;
  std::optional<engine::Routine> MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                     float seconds) override;
  std::optional<engine::Routine> UpdateBenchPawn(int32_t playerId, std::string pawnDefinition,
                                                 std::optional<int32_t> targetPawnId, int32_t healthBuff,
                                                 int32_t powerBuff) override;
  engine::Ref<SpringFollow> ObjectFollower(int32_t livingId) override;
  void PawnViewCreated(int32_t pawnId, engine::Vector3 spawnPoint) override;
  void InitializePawnView(ClientPawn& pawn) override;
  void PlayPawnSpawnScale(int32_t pawnId, float speed) override;
  void SetPawnPortrait(int32_t pawnId, std::string_view variantId, bool foil) override;
  void PawnSpawnLookAt(int32_t pawnId) override;
  void UpdatePawnStatText(int32_t pawnId) override;
  void PawnAttackStance(int32_t pawnId) override;
  void PawnToggleAttack(int32_t pawnId, bool attacking) override;
  void PawnAnimatorBool(int32_t pawnId, std::string_view name, bool value) override;
  void PawnAnimatorTrigger(int32_t pawnId, std::string_view name) override;
  void PawnAnimatorResetTrigger(int32_t pawnId, std::string_view name) override;
  // The state's name is taken as a std::string, while the animator setters above take a
  // std::string_view. Those setters return no Routine, so their text need only last for the call,
  // whereas a wait may go on after the caller's buffer is gone.
  engine::Routine WaitForPawnAnimatorState(int32_t pawnId, std::string state) override;
  void ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) override;
  void PawnSnapBack(int32_t pawnId) override;
  void CalmPawnView(int32_t pawnId) override;
  engine::Routine BenchPawn(int32_t pawnId, int32_t playerId) override;
  void UnbenchPawn(int32_t pawnId, int32_t fieldIndex) override;
  void UpdateAttackerCallback(int32_t playerId, int32_t attackers, int32_t legendaryAttackers) override;
  void PawnDying(int32_t pawnId) override;
  void DisablePawnStatusIcons(int32_t pawnId) override;
  void PawnShockwave(int32_t pawnId, float distance, engine::Vector3 direction, float maxDistance,
                     float minDistance, int32_t pawnCount) override;
  void TogglePawnMesh(int32_t pawnId, bool active, GameConstants::CustomMeshUIType type) override;
  engine::Routine DetachPawnEffects(int32_t pawnId) override;
  void PawnViewDestroyed(int32_t pawnId) override;
  // The pawn is passed by reference but the definition by value. The caller may drop its string at
  // once, yet must keep the pawn alive for as long as the returned Routine may use it.
  engine::Routine TransformPawnView(ClientPawn& pawn, std::string targetDefinition) override;
  void AddPawnSoundBanks(int32_t pawnId, std::string_view cardId) override;
  void ArtifactViewCreated(ClientArtifact& artifact, bool visible) override;
  void ArtifactDurability(int32_t artifactId, int32_t delta, bool first) override;
  void SetArtifactPortrait(int32_t artifactId, std::string_view variantId, bool foil) override;
  void ArtifactViewDestroyed(int32_t artifactId) override;
  void EnchantmentProxyDestroyed(int32_t enchantmentId) override;
  void InitializeLandView(int32_t landId, std::string_view definition) override;
  void PlayManaRefresh(int32_t landId, bool flipped) override;
  void PlayFizzle(std::string_view kind, int32_t livingId) override;
  void ForgetModifiedPawnDescription(int32_t pawnId) override;
  void UpdatePassButton() override;
  void LocalGlowsOn() override;
  void ReturnCardsToHand(int32_t playerId) override;
  void UpdateDeckCount(int32_t playerId, int32_t deckSize, int32_t prevDeckSize, bool isLocalPlayer,
                       bool isLocalPlayersTurn) override;
  bool AuraObjectAlwaysShown(int32_t playerId) override;
  void GlowArtifactUsable(int32_t artifactId) override;
};

}  // namespace Corvane

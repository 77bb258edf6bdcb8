#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "battle/board/BoardInputLink.h"
#include "battle/input/MulliganLayouts.h"
#include "battle/presentation/IBattleBoardView.h"
#include "cards/view/ICardPools.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Corvane {

class ArtifactLayout;
class CardBehaviour;
class CardInspect;
class ClientCard;
class ClientPlayer;
class ClientStateBehaviour;
class CreaturePawn;
class DeckExhaustion;
class DisplayMultipleCardLayout;
class EnchantmentCounter;
class HandLayoutTweaker;
class PawnLayout;
class PawnStatusVFXPreferences;
class Player;
class ResolutionMonitor;

// The battle's board over its side views: per side a player view with its
// hand fan, pawn row, artifact row, reveal grid and deck tooltip, bound to
// the side's battle object as the hub names it; both draw piles; and the
// scene objects the board's pawns, artifacts, enchantments and lands are
// built from. Cards, pawns and players are found by living id in the hub's
// battle state. A call naming an object without the view it touches does
// nothing (with a warning where a message of the server was lost).
//
// The local side reaches the battle input through its view's InputLink:
// the board's taps, the attack slides and the mulligan's rows and timer are
// the input's; the mulligan row's card views are the board's (the remote
// side's rows are laid out by the board alone). The sounds of the sides are
// posted as the battle scene's sounds.
//
// The board builds its scene objects when made: make it after the engine and
// keep it past the engine's end (the hub's last calls reach it then).
// Main thread only.
class BattleBoard final : public IBattleBoardView {
 public:
  struct Setup {
    // The hand fans' tuning (a layout per hand size); null: the hand keeps
    // its cards unplaced, with an assertion per layout asked for.
    engine::Ref<HandLayoutTweaker> LocalHand, RemoteHand;
    // The screen whose orientation the rows follow; null: landscape.
    engine::Ref<ResolutionMonitor> Screen;
    // The battle's inspect, which a tap on a land opens; null: a tap opens
    // nothing.
    engine::Ref<CardInspect> Inspector;
    // The side status template (mana gems and numbers, health) each side
    // shows a copy of; null: the sides show neither mana nor health.
    engine::Ref<engine::GameObject> Status;
    // The pawn templates by definition (their graph hosts); none: the
    // application's pawn container's, and without one a pawn's graph host
    // is a plain object with a blackboard.
    std::function<engine::Ref<AgentProxy>(std::string_view definition)> PawnTemplates;
    // The pawns' status tuning (keyword icons and effects, summoning
    // sickness); null: pawns show no icon and no effect.
    engine::Ref<PawnStatusVFXPreferences> StatusTuning;
    // The markers each pawn view carries a copy of, inactive, by child name:
    // "StatusIcon", "FlyingIcon", "LeftTrampleIcon", "RightTrampleIcon",
    // "LeftDeathtouchIcon", "RightDeathtouchIcon" and "SwordIcon" (mesh
    // renderers, the flying one any object); null: pawns show no marker.
    engine::Ref<engine::GameObject> StatusMarkers;
  };
  // The mulligan rows' sounds: a card enters a row, leaves it for the hand
  // or for the deck; an empty name plays nothing.
  std::string DeckToMulliganSound = "combatShared_Mulligan_DeckToMulligan";
  std::string MulliganToHandSound = "combatShared_Mulligan_MulliganToHand";
  std::string MulliganToDeckSound = "combatShared_Mulligan_MulliganToDeck";
  // The spawn-speed float of a pawn's frame animator.
  static constexpr const char* kSpawnSpeedParameter = "SpawnSpeedMultipler";
  // Finds a card's board view (the one its hand shows); null when none.
  using CardViewLookup = std::function<engine::Ref<CardBehaviour>(int32_t cardId)>;

  BattleBoard(ClientStateBehaviour& hub, Setup setup);
  ~BattleBoard() override;
  BattleBoard(const BattleBoard&) = delete;
  BattleBoard& operator=(const BattleBoard&) = delete;

  // `views`: the view a card shows in the hand; `details`: its detail view
  // (where a pawn played from it starts), null while it has none.
  void SetCardViews(CardViewLookup views, CardViewLookup details) {
    _cardViews = std::move(views);
    _cardDetails = std::move(details);
  }

  // The bottom (local) or top side's view.
  engine::Ref<Player> Side(bool local) const;
  // The view bound to the player; null when no side is.
  engine::Ref<Player> SideOf(int32_t playerId) const;
  engine::Ref<ArtifactLayout> Artifacts(bool local) const;
  engine::Ref<DisplayMultipleCardLayout> Display(bool local) const;
  engine::Ref<DeckExhaustion> Decks() const { return _decks; }
  engine::Ref<EnchantmentCounter> Enchantments(bool local) const {
    return local ? _local.Enchantments : _remote.Enchantments;
  }
  // The pawn's view; null before the pawn's view is made or after it goes.
  engine::Ref<CreaturePawn> ViewOfPawn(int32_t pawnId) const { return PawnView(pawnId); }
  // The side's mulligan row: the container row or the click-card row.
  engine::Ref<engine::Transform> MulliganRow(bool local, bool container) const;

  // ---- sides ----
  void BindPlayer(int32_t playerId, bool local) override;
  void EnableBoard(int32_t playerId) override;
  void SetBoardInput(bool enabled) override;
  void LocalGlowsOff() override;
  void DisableLocalAttackSliders() override;
  void HighlightVignetteOff() override;
  void SetHandInteraction(int32_t playerId, bool enabled) override;
  void CleanupHandsAndPawns(int32_t playerId) override;
  void RefreshPawnSlots() override;

  // ---- pawns ----
  void PawnsStartOfTurnCleanup(int32_t playerId) override;
  void ResetPawn(int32_t pawnId) override;
  void PreparePawnAttack(int32_t pawnId) override;
  void ToggleAttack(int32_t pawnId) override;
  void ResetAttackingPawns(int32_t playerId) override;
  void ResumeAttackingPawns(int32_t playerId) override;
  void HardDefenseGlowOff(int32_t pawnId) override;
  engine::Routine CheckPawnStatus(ClientPawn& pawn) override;
  bool UsesMultiKeywordIcons() const override;
  void RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) override;
  void RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) override;

  // ---- decks and mulligan ----
  void ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) override;
  int32_t NightmareCountCreatedBy(int32_t playerId) const override;
  void StopMulliganTimer() override;
  void CleanUpMulliganSelection() override;
  void MulliganFinished() override;

  // ---- hands, rows and sounds ----
  void RemoveCardFromHand(int32_t playerId, int32_t cardId) override;
  void AddCardToHand(int32_t playerId, int32_t cardId) override;
  void EnableCardGlow(int32_t playerId) override;
  void EnableArtifactGlow(int32_t playerId) override;
  void GlowArtifactUsable(int32_t artifactId) override;
  void UpdateHandGlow(int32_t playerId) override;
  void AddCardToMulligan(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                         std::optional<int32_t> handCount) override;
  void RemoveCardFromDisplay(int32_t playerId, int32_t cardId) override;
  void ClearDisplayLayout(int32_t playerId) override;
  void AddCardToDisplay(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                        bool ownerLocal) override;
  void PlaySideSound(int32_t playerId, std::string_view sound, std::string_view row) override;
  void RemovePawnSlot(int32_t playerId) override;
  void OpenPawnSlot(int32_t playerId) override;
  void AddPawnSlotEffect(int32_t playerId, int32_t index,
                         engine::Ref<engine::ParticleSystem> effect) override;
  engine::Vector3 PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                   bool isPerformingUndead) const override;

  // ---- pawn stances ----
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

  // ---- board objects ----
  engine::Vector3 BoardWorldPosition(int32_t playerId, int32_t fieldIndex, bool isPerformingUndead) override;
  engine::Vector3 PawnRowPosition(int32_t playerId) override;
  engine::Quaternion PawnRowRotation(int32_t playerId) override;
  engine::Vector3 MainCameraPosition() override;
  std::optional<engine::Vector3> CardDetailPosition(int32_t cardId) override;
  float CardStiffness() override;
  engine::Routine LoadCardObject(std::string cardId) override;
  bool HasPawnTemplate(std::string_view definition) override;
  engine::Ref<AgentProxy> CreatePawnProxy(std::string_view definition, engine::Transform& parent) override;
  engine::Ref<AgentProxy> CreateArtifactProxy(std::string_view definition,
                                              engine::Transform& parent) override;
  engine::Routine LoadEnchantmentTemplate(std::string definition) override;
  engine::Ref<EnchantmentProxy> CreateEnchantmentProxy(std::string_view definition, int32_t ownerId) override;
  engine::Routine LoadLandPreview(std::string cardId, std::string variantId) override;
  engine::Ref<AgentProxy> CreateLandProxy(std::string_view definition, engine::Transform& parent) override;
  bool BattleSceneVisible() override;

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
  engine::Routine WaitForPawnAnimatorState(int32_t pawnId, std::string state) override;
  void ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) override;
  void PawnSnapBack(int32_t pawnId) override;
  void CalmPawnView(int32_t pawnId) override;
  engine::Routine BenchPawn(int32_t pawnId, int32_t playerId) override;
  void UnbenchPawn(int32_t pawnId, int32_t fieldIndex) override;
  void UpdateAttackerCallback(int32_t playerId, int32_t attackers, int32_t legendaryAttackers) override;
  void PawnDying(int32_t pawnId) override;
  void DisablePawnStatusIcons(int32_t pawnId) override;
  void TogglePawnMesh(int32_t pawnId, bool active, GameConstants::CustomMeshUIType type) override;
  void TintEffect(engine::Ref<engine::ParticleSystem> effect, SharedConstants::Color color) override;
  std::optional<engine::Routine> UpdateBenchPawn(int32_t playerId, std::string pawnDefinition,
                                                 std::optional<int32_t> targetPawnId, int32_t healthBuff,
                                                 int32_t powerBuff) override;
  engine::Ref<SpringFollow> ObjectFollower(int32_t livingId) override;
  std::optional<engine::Routine> MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                     float seconds) override;
  // The points of the sides' views: field centres, hand middles, portraits
  // and the artifact rows; the others need views the board lacks.
  std::optional<engine::Vector3> BattleScenePosition(SharedConstants::BattleSceneComponents component,
                                                     int32_t playerId) override;
  void PawnShockwave(int32_t pawnId, float distance, engine::Vector3 direction, float maxDistance,
                     float minDistance, int32_t pawnCount) override;
  engine::Routine DetachPawnEffects(int32_t pawnId) override;
  void PawnViewDestroyed(int32_t pawnId) override;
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

  // The card object last loaded for the card id (a pawn's or artifact's
  // portrait and identity); none before.
  std::shared_ptr<CardLoadResult> LoadedCardObject(std::string_view cardId) const;

 private:
  struct SideViews {
    engine::Ref<Player> View;
    engine::Ref<PawnLayout> Row;
    engine::Ref<ArtifactLayout> ArtifactRow;
    engine::Ref<DisplayMultipleCardLayout> Display;
    engine::Ref<EnchantmentCounter> Enchantments;
    engine::Ref<engine::Transform> ClickRow, ContainerRow;
  };
  SideViews MakeSide(bool local, const engine::Ref<HandLayoutTweaker>& hand,
                     const engine::Ref<engine::GameObject>& status);
  const SideViews* SideViewsOf(int32_t playerId) const;
  // As SideViewsOf, with a warning when no side is bound to the player.
  const SideViews* RowSideOf(int32_t playerId) const;
  std::shared_ptr<ClientCard> Card(int32_t cardId) const;
  engine::Ref<CardBehaviour> CardView(int32_t cardId) const;
  std::shared_ptr<ClientPawn> FindPawn(int32_t pawnId) const;
  engine::Ref<CreaturePawn> PawnView(int32_t pawnId) const;
  // A new pawn view's status effects, with the setup's tuning and a copy of
  // its markers.
  void ShowStatusEffects(engine::GameObject& pawnView);
  // The view of each pawn of the player's attacking set.
  void ForEachAttacker(int32_t playerId, const std::function<void(CreaturePawn&)>& act) const;
  template <class P>
  engine::Ref<P> MakeProxy(std::string_view definition, engine::Transform* parent);
  // The battle has pawn templates: the setup's, or the application's pawn
  // container once its bundle holds any (read once).
  bool HasPawnTemplates() const;
  // The pawn template of the definition; none without one.
  engine::Ref<AgentProxy> PawnTemplate(std::string_view definition) const;
  // The slot a card takes in the remote side's mulligan row.
  std::optional<IBoardInputLink::MulliganSlot> PlaceRemoteMulliganCard(int32_t cardId, int32_t index,
                                                                       int32_t total,
                                                                       std::optional<int32_t> handCount);
  // The local side's battle input; none without one.
  IBoardInputLink* InputLink() const;
  // Stands the sides' mulligan rows on the camera's line of sight, facing
  // it: alone, the player's row over the board's centre and the opponent's
  // above it; paired, both rows farther off, the player's in the lower part
  // of the screen and the opponent's in the upper, so that neither covers
  // the other. Either way the card rows stand as far off as makes their
  // cards fit the screen's width and their share of its height (a row of
  // the portrait layout is higher and narrower than a landscape one), each
  // centred on its place. The cards in the rows spring to their slots again.
  void PlaceMulliganRows(bool paired);
  // How far off the card rows stand and how far each is moved up the line of
  // sight's upward axis, for the cards in them now.
  struct RowPlacement {
    float Distance = 0.0f, LocalRise = 0.0f, RemoteRise = 0.0f;
    friend bool operator==(const RowPlacement&, const RowPlacement&) = default;
  };
  RowPlacement MulliganRowPlacement(bool paired) const;
  RowPlacement _rowPlacement;

  // A card in a mulligan row and its slot there.
  struct RowCard {
    int32_t CardID = 0;
    bool Local = false, Container = false;
    IBoardInputLink::MulliganSlot Slot;
  };
  std::vector<RowCard> _rowCards;
  // The rows are paired while a card of the opponent's stands in its row.
  bool _mulliganRowsPaired = false;

  ClientStateBehaviour& _hub;
  engine::Ref<ResolutionMonitor> _screen;
  engine::Ref<CardInspect> _inspector;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::GameObject> _camera;
  SideViews _local, _remote;
  engine::Ref<DeckExhaustion> _decks;
  CardViewLookup _cardViews, _cardDetails;
  std::function<engine::Ref<AgentProxy>(std::string_view)> _pawnTemplates;
  engine::Ref<PawnStatusVFXPreferences> _statusTuning;
  engine::Ref<engine::GameObject> _statusMarkers;
  mutable std::optional<bool> _containerHasTemplates;
  // The definitions whose pawns had no template (each said once).
  std::unordered_set<std::string> _untemplated;
  std::unordered_map<std::string, std::shared_ptr<CardLoadResult>> _cardObjects;
  // The loaded enchantment templates and land previews (an absent one: the
  // bundle lacks it).
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> _enchantmentTemplates, _landPreviews;
  // The scale each benched pawn's view had on the row.
  std::unordered_map<int32_t, engine::Vector3> _benchedScale;
  MulliganCardLayoutTweaker _remoteMulliganTuning = BoardMulliganTuning();
  CardClickMulliganRowSize _remoteRowSizes{_remoteMulliganTuning};
  MulliganCardLayout _remoteClickRow, _remoteContainerRow;
};

}  // namespace Corvane

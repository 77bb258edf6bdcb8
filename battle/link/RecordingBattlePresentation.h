#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/link/BattlePresentation.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"

namespace Corvane {

// Every area of the battle's presentation as one stand-in, for the tests of
// the battle link and its handlers (test support: the client links none): it
// keeps the state the hub reads (the centre banner, the turn timer, the card
// views' attachments, the heroes' values) and records every call as one line
// of text, in order, e.g. "Banner YourTurn", "Reaction FriendlyTurnStart",
// "EnableBoard 1", "Breadcrumb Start LocalPlayer turn",
// "StartScene HUD MatchId=m reloadBundles ExtraEventData=none".
// Tests set what a scene's views would hold (card views, hero graph
// durations, nightmare counts, the icon set). Main thread only.
class RecordingBattlePresentation final : public IBattleBoardView,
                                          public IPassButtonView,
                                          public IHeroViews,
                                          public ICardViews,
                                          public IBattleBanners,
                                          public IBattleScenes,
                                          public IBattleInput {
 public:
  // The battle scene's interface is up (voice lines wait for it).
  bool InterfaceReady = true;
  // Every recorded line, oldest first.
  const std::vector<std::string>& Calls() const { return _calls; }
  // The recorded lines that start with `prefix`.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
  void ClearCalls() { _calls.clear(); }

  // ---- what tests set ----
  // Seconds the heroes' graphs run for a trigger ("HeroTree <id> <trigger>"
  // is recorded at the start and "HeroTreeEnd ..." after them; none: ends at
  // once).
  std::map<std::string, float> HeroTreeSeconds;
  // The nightmares each player has made, by living id.
  std::map<int32_t, int32_t> NightmaresCreated;
  // Whether the pawns' status icons are multi-keyword icons.
  bool PawnIconsMultiKeyword = false;
  // A card has a view once it is given the transform under which the view
  // attaches effects.
  void SetCardView(int32_t cardId, engine::Ref<engine::Transform> attachmentTransform);
  // The tuning of a card's views (the default tuning for the others).
  std::map<int32_t, CardTuning> CardTunings;
  // Cards whose detail view has no valid target and needs one.
  std::set<int32_t> CardsWithoutTargets;
  // Cards whose detail view has a card animator.
  std::set<int32_t> CardsWithAnimator;
  // Overlay cards.
  std::set<int32_t> OverlayCards;
  // The players whose side has a hero power widget.
  std::set<int32_t> AuraWidgets;
  // Cards whose detail view is a trick card view.
  std::set<int32_t> TrickViews;

  // Board objects: frames a card object, a template or a preview takes to
  // load, and a pawn's animator to reach a state (1 unless set); the
  // definitions the containers lack (their proxies are absent); where the
  // cards' detail views stand; the card tuning's stiffness; whether the
  // battle scene is shown.
  int32_t LoadFrames = 1;
  int32_t AnimatorStateFrames = 1;
  std::set<std::string, std::less<>> MissingTemplates;
  // Text variables a template's proxy starts with, by definition (e.g. a
  // land card's "ManaRefreshVFX").
  std::map<std::string, std::map<std::string, std::string>, std::less<>> TemplateTexts;
  std::map<int32_t, engine::Vector3> CardDetailPositions;
  float Stiffness = 100.0f;
  // The players whose aura widget always shows its object.
  std::set<int32_t> AlwaysShownAura;
  bool SceneVisible = true;

  // ---- what tests read ----
  // The effects given to the card's view, in order.
  std::vector<engine::Ref<engine::ParticleSystem>> CardVFX(int32_t cardId) const;
  // The hero blackboard value `name` of the player, as JSON text.
  std::optional<std::string> HeroValue(int32_t playerId, std::string_view name) const;
  bool SessionConflictShown() const { return _sessionConflictShown; }
  // The views a card has as the card views hold them.
  struct CardFace {
    bool Empty = false;
    bool Detail = false;
    bool EmptyFlipped = false;
    bool DetailFlipped = false;
    bool DetailVisible = true;
    std::string Definition;  // of the detail view
    bool operator==(const CardFace&) const = default;
  };
  // None when the card has never had a view.
  std::optional<CardFace> CardFaceOf(int32_t cardId) const;

  // ---- board ----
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
  bool UsesMultiKeywordIcons() const override { return PawnIconsMultiKeyword; }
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
  void OpenPawnSlot(int32_t playerId) override;
  // Recorded as "PawnSlotEffect <player> <index>".
  void AddPawnSlotEffect(int32_t playerId, int32_t index,
                         engine::Ref<engine::ParticleSystem> effect) override;
  // Slot i of a row lies at x = i (2 * i in the world; the undead placement
  // one row behind, z = -1).
  engine::Vector3 PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                   bool isPerformingUndead) const override;
  void VisuallyPreparePawnAttack(int32_t pawnId) override;
  bool PawnSelectedToAttack(int32_t pawnId) const override { return _selectedToAttack.count(pawnId) > 0; }
  void CalmPawn(int32_t pawnId) override;
  void DisableAttackingEffects(int32_t pawnId) override;
  void SetPawnToAttack(int32_t pawnId) override;
  void DisableAttackSlide(int32_t pawnId) override;
  void PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                     std::vector<int32_t> attackers) override;
  void UpdateDefenseGlow(int32_t pawnId, bool hardDisable) override;
  std::vector<int32_t> UndefendablePawnIDs(int32_t pawnId) const override;
  std::vector<int32_t> DefenceAttackers(int32_t pawnId) const override;
  // Board slots stand 2 apart along x; the local side (player 1) at z = -3,
  // the other at z = 3; the camera at (0, 10, -10).
  engine::Vector3 BoardWorldPosition(int32_t playerId, int32_t fieldIndex, bool isPerformingUndead) override;
  engine::Vector3 PawnRowPosition(int32_t playerId) override;
  engine::Quaternion PawnRowRotation(int32_t playerId) override;
  engine::Vector3 MainCameraPosition() override { return {0.0f, 10.0f, -10.0f}; }
  std::optional<engine::Vector3> CardDetailPosition(int32_t cardId) override;
  float CardStiffness() override { return Stiffness; }
  // Each load and instance is recorded ("CardLoad c", "PawnProxy d", ...);
  // a proxy is a new object under the parent with a blackboard.
  engine::Routine LoadCardObject(std::string cardId) override;
  bool HasPawnTemplate(std::string_view definition) override {
    return !MissingTemplates.contains(definition);
  }
  engine::Ref<AgentProxy> CreatePawnProxy(std::string_view definition, engine::Transform& parent) override;
  engine::Ref<AgentProxy> CreateArtifactProxy(std::string_view definition,
                                              engine::Transform& parent) override;
  engine::Routine LoadEnchantmentTemplate(std::string definition) override;
  engine::Ref<EnchantmentProxy> CreateEnchantmentProxy(std::string_view definition, int32_t ownerId) override;
  engine::Routine LoadLandPreview(std::string cardId, std::string variantId) override;
  engine::Ref<AgentProxy> CreateLandProxy(std::string_view definition, engine::Transform& parent) override;
  bool BattleSceneVisible() override { return SceneVisible; }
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
  void UpdateAttackerCallback(int32_t playerId, int32_t attackers, int32_t legendaryAttackers) override;
  void PawnDying(int32_t pawnId) override;
  void DisablePawnStatusIcons(int32_t pawnId) override;
  void TogglePawnMesh(int32_t pawnId, bool active, GameConstants::CustomMeshUIType type) override;
  void TintEffect(engine::Ref<engine::ParticleSystem> effect, SharedConstants::Color color) override;
  // Records the move; none unless HeroPowerWidgets holds the player.
  std::optional<engine::Routine> MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                     float seconds) override;
  std::set<int32_t> HeroPowerWidgets;
  // Records the update; none unless HeroPowerWidgets holds the player.
  std::optional<engine::Routine> UpdateBenchPawn(int32_t playerId, std::string pawnDefinition,
                                                 std::optional<int32_t> targetPawnId, int32_t healthBuff,
                                                 int32_t powerBuff) override;
  // The followers set here by living id.
  engine::Ref<SpringFollow> ObjectFollower(int32_t livingId) override {
    auto it = Followers.find(livingId);
    return it == Followers.end() ? engine::Ref<SpringFollow>() : it->second;
  }
  std::map<int32_t, engine::Ref<SpringFollow>> Followers;
  // The points set in ScenePoints by (component, player); none for others.
  std::optional<engine::Vector3> BattleScenePosition(SharedConstants::BattleSceneComponents component,
                                                     int32_t playerId) override;
  std::map<std::pair<SharedConstants::BattleSceneComponents, int32_t>, engine::Vector3> ScenePoints;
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
  void CalmPawnView(int32_t pawnId) override;
  // Takes LoadFrames frames.
  engine::Routine BenchPawn(int32_t pawnId, int32_t playerId) override;
  void UnbenchPawn(int32_t pawnId, int32_t fieldIndex) override;
  void LocalGlowsOn() override;
  void ReturnCardsToHand(int32_t playerId) override;
  void UpdateDeckCount(int32_t playerId, int32_t deckSize, int32_t prevDeckSize, bool isLocalPlayer,
                       bool isLocalPlayersTurn) override;
  bool AuraObjectAlwaysShown(int32_t playerId) override { return AlwaysShownAura.contains(playerId); }
  void GlowArtifactUsable(int32_t artifactId) override {
    Record("ArtifactGlowUsable " + std::to_string(artifactId));
  }

  // ---- pass button and turn timer ----
  void SetPassButtonLabel(PassButtonLabel label) override;
  void BlockPassButton() override;
  void ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime, float timerBuffer) override;
  void AddTurnTime(float timeToAdd) override;
  void ResetTurnTimer() override;
  bool TickTurnTimer(float deltaTime) override;
  bool TurnTimerRunning() const override { return _timerRunning; }
  bool TurnTimerUrgent() const override { return _timerUrgent; }
  float TurnTimeLeft() const override { return _timeLeft; }
  float UrgentTime() const override { return _urgentTime; }

  // ---- heroes ----
  void TriggerReaction(std::string_view reaction) override;
  engine::Routine RunHeroTree(ClientPlayer& player, std::string trigger) override;
  void SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json) override;
  void AssignHeroGraphIds(int32_t playerId, std::size_t graphCount) override;
  void PlayerUpdated(int32_t playerId) override;
  void AllowLocalHeroClicks() override;
  bool HasAuraWidget(int32_t playerId) const override { return AuraWidgets.count(playerId) > 0; }
  void ShowAuraValue(int32_t playerId, int32_t value) override;
  void UpdateAuraDisplay(int32_t playerId, bool shouldDisplay) override;
  void SetAuraUsable(int32_t playerId, bool usable) override;
  void StopHeroRoutines(int32_t playerId) override;
  void StopGraphUpdates() override;
  void StopHeroTrees(std::string_view graphSet) override;

  // ---- card views ----
  engine::Ref<engine::Transform> CardViewAttachment(int32_t cardId) const override;
  // Recorded as "CardVFX <living id> <effect object's name>".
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
  bool IsOverlayCard(int32_t cardId) const override { return OverlayCards.count(cardId) > 0; }
  void SetCardInput(int32_t cardId, bool enabled) override;
  void DisableCardColliderAndGlow(int32_t cardId) override;
  void RefreshCardDescription(int32_t cardId) override;
  void ChangeCardDescription(int32_t cardId, std::vector<int32_t> values) override;
  engine::Routine MoveCardViewToPoint(int32_t cardId, engine::Vector3 position,
                                      engine::Quaternion rotation) override;
  void SetMulliganGlow(int32_t cardId, bool on) override;
  bool CardHasTargetsOrNeedsNone(int32_t cardId) const override {
    return CardsWithoutTargets.count(cardId) == 0;
  }
  CardTuning Tuning(int32_t cardId) const override;
  // Recorded as "Spring <card> <player> <anchor>"; ends at once.
  engine::Routine MoveCardView(int32_t cardId, CardPlace target, bool hasFactor) override;
  void ScaleCardView(int32_t cardId) override;
  engine::Routine PresentCardView(int32_t cardId, CardPlace target, bool hasFactor) override;
  void EndCardPresentation(int32_t cardId) override;
  bool HasCardAnimator(int32_t cardId) const override { return CardsWithAnimator.count(cardId) > 0; }
  engine::Routine PresentOpponentCardView(int32_t cardId, CardPlace target) override;
  void PlayCardEffect(int32_t cardId, std::string effect) override;
  // Recorded as "Draw <card> <player> Local|Remote Hand|Hold"; waits the
  // reveal time for a local draw toward the hand.
  engine::Routine DrawCardView(int32_t cardId, int32_t playerId, bool local, bool goingToHand, float speed,
                               float revealSeconds) override;
  void ResetCardTransform(int32_t cardId) override;
  void PlayCardRejectedAction(int32_t cardId) override;
  void SetTrickArmed(int32_t cardId, bool armed) override;
  void ShowManaCost(int32_t cardId, int32_t manaCost) override;

  // ---- banners and notes ----
  void ShowBattleMessage(GameConstants::TurnMessage message, float seconds) override;
  void ShowDeckExhaustion(bool won, float seconds) override;
  bool IsMessageDisplayed() const override;
  void StopAllMessages() override;
  engine::Routine ShowCoinTossResult(bool localPlayerWon, SharedConstants::MulliganType mulligan,
                                     float seconds) override;
  engine::Routine ShowToolTipMessage(std::string messageKey, float seconds) override;
  void ShowCustomBanner(std::string text, float seconds, bool swirl, std::string voKey) override;
  void ShowWaitingOnOpponent() override;
  bool BattleInterfaceReady() const override { return InterfaceReady; }
  void PlayVoiceLine(std::optional<bool> speakerLocal, std::string eventName) override;
  void ShowOpponentEmote(int32_t emoteIndex) override;
  void AddGameHistory(const std::vector<GameHistoryEvent>& events) override;
  void LeaveBreadcrumb(std::string message) override;
  void NoteGameId(std::string_view gameId) override;
  void NoteHero(bool local, std::string_view heroId) override;

  // ---- dialogs and scenes ----
  void ShowSessionConflictDialog() override;
  void ShowNetworkError(std::string message) override;
  void ShowServerError(std::string text, std::string reason, bool returnToHub) override;
  void ShowGameEnded() override;
  void ActivateTurnOffDuringGameplay() override;
  void StartOutro(GameConstants::GameOverState outcome, std::string matchId) override;
  void StartHubScene(std::string matchId, std::optional<std::string> extraEventData) override;
  void StartHubSceneKickedOut(std::optional<std::string> extraEventData) override;
  void LoadSoundBank(std::string bank) override;
  void UnloadSoundBank(std::string bank) override;

  // ---- the player's input ----
  // Recorded as e.g. "MulliganTimer 25.0 PickOutOf6",
  // "CardRow 1 Local [101,102] selected [] targets 2 keep",
  // "Highlight 30 on", "CustomMessage selectMultipleTargets 3".
  void StartMulliganTimer(float secondsLeft, SharedConstants::MulliganType kind) override;
  engine::Routine ShowCardChoiceRow(CardChoiceRow row) override;
  engine::Routine ShowContainerRow(int32_t playerId, bool local, std::vector<int32_t> cards) override;
  void CloseCardChoiceRow(std::vector<int32_t> chosen, bool clear, bool destroy) override;
  void CloseContainerRow(bool clear) override;
  void StartUserChoice(float seconds) override;
  void EndUserChoice() override;
  void SetTargetHighlight(int32_t livingId, bool on) override;
  engine::Routine PresentChoiceAsker(int32_t livingId, SharedConstants::SelectionDisplayType displayType,
                                     bool handTarget) override;
  void SetTargetableSet(std::vector<int32_t> ids) override;
  void HideChoiceTimeline(int32_t askerId) override;
  engine::Routine DeleteOverlays(std::optional<int32_t> ofObject) override;
  void SetHandSelectMode(int32_t cardId, bool on) override;
  void ForceEnableCardGlow(int32_t playerId, std::vector<int32_t> targets) override;
  void ShowCustomMessage(std::string key, std::optional<int32_t> argument, float seconds) override;
  void LockForChoice(int32_t playerId, bool locked) override;
  // Takes one frame.
  engine::Routine MoveBlockerReticle(int32_t defenderId, int32_t attackerId, float seconds) override;
  void HideBlockerReticle(int32_t defenderId) override;
  void ShowTargetMarker(int32_t livingId, bool on) override;
  void EnableAttackSlide(int32_t pawnId) override;
  void HideChevrons(int32_t pawnId) override;
  void PassButtonOffScreen() override;
  void ReturnHeroPowerDrag() override;
  bool IsTrickView(int32_t cardId) const override { return TrickViews.contains(cardId); }
  // Calls back after one frame, ends the frame after.
  engine::Routine AnimatePresentTrick(int32_t cardId, bool arming,
                                      std::function<void()> atManaMoment) override;
  void EnableArtifactCollider(int32_t artifactId) override;
  // Extra choice time: what a choice needs beyond the running turn time is
  // added once until the timer is reset (recorded as "ChoiceTimeAdded 12.0").
  // The targetable set as last handed over.
  const std::vector<int32_t>& TargetableSet() const { return _targetable; }

 private:
  void Record(std::string line);
  // The card's current view (detail, else empty) shows its back or not.
  void SetCurrentViewFlipped(int32_t cardId, bool flipped);
  // Records the line, then waits the frames.
  engine::Routine RecordAndWait(std::string line, int32_t frames);
  // A proxy of kind P on a new object named after the definition; absent
  // (after the container's assertion) for a missing template.
  template <class P>
  engine::Ref<P> MakeProxy(std::string_view kind, std::string_view definition, engine::Transform* parent);

  std::vector<std::string> _calls;
  std::map<int32_t, engine::Ref<engine::Transform>> _cardViews;
  std::map<int32_t, std::vector<engine::Ref<engine::ParticleSystem>>> _cardVFX;
  std::optional<float> _bannerUntil;
  std::map<std::pair<int32_t, std::string>, std::string, std::less<>> _heroValues;
  bool _sessionConflictShown = false;
  std::map<int32_t, CardFace> _cardFaces;
  std::set<int32_t> _selectedToAttack;
  std::map<int32_t, std::pair<std::vector<int32_t>, std::vector<int32_t>>> _defenceLists;
  bool _timerRunning = false;
  bool _timerLocal = false;
  bool _timerUrgent = false;
  float _timeLeft = 0.0f;
  float _urgentTime = 0.0f;
  float _timerBuffer = 0.0f;
  std::vector<int32_t> _targetable;
  bool _choiceExtended = false;
};

}  // namespace Corvane

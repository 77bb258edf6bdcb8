#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/link/BattlePresentation.h"

namespace Corvane {

// Every area of the battle's presentation as one stand-in until the board
// and HUD are built: it keeps the state the hub reads (the centre banner, the
// turn timer, the card views' attachments, the heroes' values) and records
// every call as one line of text, in order, for tests and the headless
// battle's diagnostics, e.g. "Banner YourTurn", "Reaction FriendlyTurnStart",
// "EnableBoard 1", "Breadcrumb Start LocalPlayer turn",
// "StartScene HUD MatchId=m reloadBundles ExtraEventData=none".
// Tests set what a scene's views would hold (card views, hero graph
// durations, nightmare counts, the icon set). Main thread only.
class RecordingBattlePresentation final : public IBattleBoardView,
                                          public IPassButtonView,
                                          public IHeroViews,
                                          public ICardViews,
                                          public IBattleBanners,
                                          public IBattleScenes {
 public:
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

  // ---- what tests read ----
  // The effects given to the card's view, in order.
  std::vector<engine::Ref<engine::ParticleSystem>> CardVFX(int32_t cardId) const;
  // The hero blackboard value `name` of the player, as JSON text.
  std::optional<std::string> HeroValue(int32_t playerId, std::string_view name) const;
  bool SessionConflictShown() const { return _sessionConflictShown; }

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

  // ---- banners and notes ----
  void ShowBattleMessage(GameConstants::TurnMessage message, float seconds) override;
  void ShowDeckExhaustion(bool won, float seconds) override;
  bool IsMessageDisplayed() const override;
  void StopAllMessages() override;
  engine::Routine ShowCoinTossResult(bool localPlayerWon, SharedConstants::MulliganType mulligan,
                                     float seconds) override;
  void LeaveBreadcrumb(std::string message) override;
  void NoteGameId(std::string_view gameId) override;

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

 private:
  void Record(std::string line);

  std::vector<std::string> _calls;
  std::map<int32_t, engine::Ref<engine::Transform>> _cardViews;
  std::map<int32_t, std::vector<engine::Ref<engine::ParticleSystem>>> _cardVFX;
  std::optional<float> _bannerUntil;
  std::map<std::pair<int32_t, std::string>, std::string, std::less<>> _heroValues;
  bool _sessionConflictShown = false;
  bool _timerRunning = false;
  bool _timerLocal = false;
  bool _timerUrgent = false;
  float _timeLeft = 0.0f;
  float _urgentTime = 0.0f;
  float _timerBuffer = 0.0f;
};

}  // namespace Corvane

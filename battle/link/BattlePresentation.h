#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameConstants.h"
#include "app/SharedConstants.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Corvane {

class ClientPawn;
class ClientPlayer;

// What the battle hub asks of the board, the HUD, the pass button and its
// turn timer, the hero reactions, card inspection, dialogs, scenes and the
// crash reporter. The board and HUD are not built yet: this stand-in keeps
// the state the hub's handlers read (the centre banner, the turn timer) and
// records every other call as one line of text, in order, for tests and
// the headless summary, e.g. "Banner YourTurn 2", "Reaction FriendlyTurnStart",
// "Breadcrumb Start Local Player turn". Main thread only.
class BattlePresentation {
 public:
  virtual ~BattlePresentation() = default;

  // Every recorded line, oldest first.
  const std::vector<std::string>& Calls() const { return _calls; }
  // The recorded lines that start with `prefix`.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
  void ClearCalls() { _calls.clear(); }
  void Record(std::string line);

  // ---- board (centre banner and board effects) ----
  // Shows the banner for `seconds` of game time.
  void ShowBattleMessage(GameConstants::TurnMessage message, float seconds);
  // The deck-exhaustion message, for a win or a loss.
  void ShowDeckExhaustion(bool won, float seconds);
  bool IsMessageDisplayed() const;
  void StopAllMessages();
  // Waits, for the mulligan kinds that show one, while the coin-toss tooltip
  // ("youGoFirst" to the winner, "extraCard" to the loser) is up.
  engine::Routine ShowCoinTossResult(bool localPlayerWon, SharedConstants::MulliganType mulligan,
                                     float seconds);

  // ---- hero reactions and graphs ----
  void TriggerReaction(std::string_view reaction);
  // Records "HeroTree <living id> <trigger>" and waits the seconds set for
  // the trigger (none: ends at once).
  engine::Routine RunHeroTree(ClientPlayer& player, std::string trigger);
  std::map<std::string, float> HeroTreeSeconds;
  // The blackboard value `name` of the player's hero, as JSON text.
  void SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json);
  std::optional<std::string> HeroValue(int32_t livingId, std::string_view name) const;

  // ---- dialogs ----
  // The session-conflict dialog from gameplay: unless one is up, the
  // application goes offline and shows it.
  void ShowSessionConflictDialog();
  bool SessionConflictShown() const { return _sessionConflictShown; }

  // ---- card views ----
  // A card has a view once it is given the transform under which the view
  // attaches effects. Effects handed to a card's view are kept with it, in
  // order, and recorded as "CardVFX <living id> <effect object's name>".
  void SetCardView(int32_t livingId, engine::Ref<engine::Transform> attachmentTransform);
  // Absent while the card has no view (or its view is gone).
  engine::Ref<engine::Transform> CardViewAttachment(int32_t livingId) const;
  void AddVFXToCard(int32_t livingId, engine::Ref<engine::ParticleSystem> effect);
  std::vector<engine::Ref<engine::ParticleSystem>> CardVFX(int32_t livingId) const;

  // ---- player views ----
  // The nightmares each player has made, by living id (tests set it).
  std::map<int32_t, int32_t> NightmaresCreated;
  int32_t NightmareCountCreatedBy(int32_t livingId) const;

  // ---- pawn views ----
  engine::Routine CheckPawnStatus(ClientPawn& pawn);
  // Whether the pawns' status icons use the multi-keyword icon (the icon
  // set of the views); only such icons play a keyword's trigger effect.
  bool PawnIconsMultiKeyword = false;
  // Record "StatusIconActivate <living id> <keyword>" and
  // "StatusIconTrigger <living id> <keyword>".
  void RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword);
  void RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword);

  // ---- turn timer of the pass button ----
  // Starts a countdown for the local side (localSide) or the opponent's.
  void ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime, float timerBuffer);
  void AddTurnTime(float timeToAdd);
  void ResetTurnTimer();
  // One frame of the countdown. The local side's timer reaching zero moves
  // the pass button off screen, calls onLocalTimeout and resets.
  void TickTurnTimer(float deltaTime);
  std::function<void()> onLocalTimeout;
  bool TurnTimerRunning() const { return _timerRunning; }
  bool TurnTimerUrgent() const { return _timerUrgent; }
  float TurnTimeLeft() const { return _timeLeft; }
  float UrgentTime() const { return _urgentTime; }

 private:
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

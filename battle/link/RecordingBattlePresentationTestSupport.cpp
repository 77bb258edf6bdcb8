/*
 * Turns battle presentation calls into lines of text, appended to _calls in the order they arrive
 * and read back by prefix. Beside the log it keeps the state that later calls ask about: pawns
 * selected to attack, the turn timer, hero values, card attachments and effects, and the time the
 * current banner ends. ActivateTurnTimer loads the timer, TickTurnTimer counts it down, and
 * AddTurnTime and ResetTurnTimer alter it in between. Banners are measured against engine time,
 * and routines that show something for a while suspend for that many seconds.
 */
#include "battle/link/RecordingBattlePresentation.h"

#include <cstdio>

#include <boost/describe/enum_to_string.hpp>

#include "battle/link/RecordingText.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

using RecordingText::Id;
using RecordingText::Name;
using RecordingText::OnOff;

const char* Side(bool local) { return local ? "Local" : "Remote"; }
// Seconds with two decimals ("1.25s").
std::string FormatSeconds(float seconds) {
  char text[32];
  // snprintf never writes past the buffer and always ends the text, so a number too long for 31
  // characters is cut short, losing its "s". 1.25 gives "1.25s" and 3 gives "3.00s".
  std::snprintf(text, sizeof text, "%.2fs", static_cast<double>(seconds));
  return text;
}

// Keep leaves the switch and shares "unchanged" with any value outside the enumerators. Case
// matters when matching: "EndGame" starts with a capital, "endDefense" does not.
const char* LabelText(PassButtonLabel label) {
  switch (label) {
    case PassButtonLabel::Pass:
      return "pass";
    case PassButtonLabel::Attack:
      return "attack";
    case PassButtonLabel::EndDefense:
      return "endDefense";
    case PassButtonLabel::EndGame:
      return "EndGame";
    case PassButtonLabel::Keep:
      break;
  }
  return "unchanged";
}

// Absent data reads "none", while a present but empty string adds nothing after the equals sign,
// so the two stay distinct in the scene lines.
std::string ExtraText(const std::optional<std::string>& extraEventData) {
  return extraEventData ? *extraEventData : std::string("none");
}

}  // namespace

// Returns copies in recording order, so the result stays valid while more lines are added. The
// match is on plain characters, not words: "PawnStatus" also finds "PawnStatusIconsOff". An empty
// prefix returns the whole log.
std::vector<std::string> RecordingBattlePresentation::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : _calls) {
    if (std::string_view(c).starts_with(prefix)) out.push_back(c);
  }
  return out;
}

// The single place where lines enter the log. Repeats are kept, so the number of equal lines is
// the number of calls.
void RecordingBattlePresentation::Record(std::string line) { _calls.push_back(std::move(line)); }

// ---- board ----

void RecordingBattlePresentation::BindPlayer(int32_t playerId, bool local) {
  Record("BindPlayer " + Id(playerId) + " " + Side(local));
}
void RecordingBattlePresentation::EnableBoard(int32_t playerId) { Record("EnableBoard " + Id(playerId)); }
void RecordingBattlePresentation::SetBoardInput(bool enabled) {
  Record(std::string("BoardInput ") + OnOff(enabled));
}
void RecordingBattlePresentation::LocalGlowsOff() { Record("GlowsOff Local"); }
void RecordingBattlePresentation::DisableLocalAttackSliders() { Record("DisableAttackSliders Local"); }
void RecordingBattlePresentation::HighlightVignetteOff() { Record("HighlightVignette Off"); }
void RecordingBattlePresentation::SetHandInteraction(int32_t playerId, bool enabled) {
  Record(std::string("HandInteraction ") + OnOff(enabled) + " " + Id(playerId));
}
void RecordingBattlePresentation::CleanupHandsAndPawns(int32_t playerId) {
  Record("CleanupHandsAndPawns " + Id(playerId));
}
void RecordingBattlePresentation::RefreshPawnSlots() { Record("RefreshPawnSlots"); }
void RecordingBattlePresentation::PawnsStartOfTurnCleanup(int32_t playerId) {
  Record("PawnTurnCleanup " + Id(playerId));
}
// Also drops the pawn from the attack selection. Resetting a pawn that was not selected changes
// nothing there but is still recorded.
void RecordingBattlePresentation::ResetPawn(int32_t pawnId) {
  _selectedToAttack.erase(pawnId);
  Record("ResetPawn " + Id(pawnId));
}
void RecordingBattlePresentation::PreparePawnAttack(int32_t pawnId) { Record("PrepareAttack " + Id(pawnId)); }
void RecordingBattlePresentation::ToggleAttack(int32_t pawnId) {
  // erase returns how many entries it removed; zero means the pawn was not selected, so it is
  // added. Two toggles in a row therefore restore the starting state. The recorded line is the
  // same in both directions.
  if (!_selectedToAttack.erase(pawnId)) _selectedToAttack.insert(pawnId);
  Record("ToggleAttack " + Id(pawnId));
}
// Only recorded: the entries in _selectedToAttack stay, and ResetPawn removes them one pawn at a
// time.
void RecordingBattlePresentation::ResetAttackingPawns(int32_t playerId) {
  Record("ResetAttackingPawns " + Id(playerId));
}
void RecordingBattlePresentation::ResumeAttackingPawns(int32_t playerId) {
  Record("ResumeAttackingPawns " + Id(playerId));
}
void RecordingBattlePresentation::HardDefenseGlowOff(int32_t pawnId) {
  Record("DefenseGlowOff Hard " + Id(pawnId));
}

// The co_return makes this a coroutine that finishes without waiting. The frame holds only a
// reference to the pawn, so the pawn must still exist when the body runs.
engine::Routine RecordingBattlePresentation::CheckPawnStatus(ClientPawn& pawn) {
  Record("PawnStatus " + Id(pawn.LivingID()));
  co_return;
}

void RecordingBattlePresentation::RunStatusIconActivateVFX(const ClientPawn& pawn,
                                                           SharedConstants::KeyWords keyword) {
  Record("StatusIconActivate " + Id(pawn.LivingID()) + " " + Name(keyword));
}
void RecordingBattlePresentation::RunStatusIconTriggerVFX(const ClientPawn& pawn,
                                                          SharedConstants::KeyWords keyword) {
  Record("StatusIconTrigger " + Id(pawn.LivingID()) + " " + Name(keyword));
}

void RecordingBattlePresentation::ShowDeckInspectCount(bool localDeck, int32_t count,
                                                       std::string_view heroId) {
  Record(std::string("DeckInspectCount ") + Side(localDeck) + " " + std::to_string(count) + " " +
         std::string(heroId));
}

// A player without an entry counts as 0. Using find keeps the lookup from adding entries, which a
// const method could not do.
int32_t RecordingBattlePresentation::NightmareCountCreatedBy(int32_t playerId) const {
  auto it = NightmaresCreated.find(playerId);
  return it == NightmaresCreated.end() ? 0 : it->second;
}

void RecordingBattlePresentation::StopMulliganTimer() { Record("MulliganTimer Off"); }
void RecordingBattlePresentation::CleanUpMulliganSelection() { Record("MulliganSelection Cleanup"); }
void RecordingBattlePresentation::MulliganFinished() { Record("MulliganFinished"); }

// ---- pass button and turn timer ----

void RecordingBattlePresentation::SetPassButtonLabel(PassButtonLabel label) {
  Record(std::string("PassButton ") + LabelText(label));
}
void RecordingBattlePresentation::BlockPassButton() { Record("PassButton Blocked"); }

// Starting over a running timer simply replaces it, with the urgent mark cleared so the new turn
// can announce urgency again. Only the side and the length are recorded, the length with six
// decimals.
void RecordingBattlePresentation::ActivateTurnTimer(bool localSide, float turnTimerLength, float urgentTime,
                                                    float timerBuffer) {
  Record(std::string("TurnTimer ") + Side(localSide) + " " + std::to_string(turnTimerLength));
  _timerRunning = true;
  _timerLocal = localSide;
  _timerUrgent = false;
  _timeLeft = turnTimerLength;
  _urgentTime = urgentTime;
  _timerBuffer = timerBuffer;
}

void RecordingBattlePresentation::AddTurnTime(float timeToAdd) {
  // Inside the urgent window the threshold grows in step with the time left, keeping their ratio.
  // With 5 seconds left, a threshold of 10 and 5 added, the threshold becomes 20 and the time left
  // 10, still 2 to 1. The test for more than zero prevents a division by zero, and the threshold
  // must be updated first because it needs the old time left.
  if (_timeLeft <= _urgentTime + _timerBuffer && _timeLeft > 0.0f)
    _urgentTime += timeToAdd * _urgentTime / _timeLeft;
  _timeLeft += timeToAdd;
}

// Stops the countdown but leaves the time left and the thresholds as they were; ActivateTurnTimer
// overwrites them at the next start.
void RecordingBattlePresentation::ResetTurnTimer() {
  _timerRunning = false;
  _choiceExtended = false;
  _timerUrgent = false;
}

// Returns true only on the tick in which a local timer runs out. A stopped timer ignores ticks,
// and a remote timer that runs out stops without a line and returns false.
bool RecordingBattlePresentation::TickTurnTimer(float deltaTime) {
  if (!_timerRunning) return false;
  _timeLeft -= deltaTime;
  // The mark limits the urgent line to one per activation. With a threshold of 10 and a buffer of
  // 2 it comes on the first tick that leaves 12 seconds or less. One long tick can cross this
  // point and run out as well, giving both lines.
  if (!_timerUrgent && _timeLeft <= _urgentTime + _timerBuffer) {
    _timerUrgent = true;
    Record(std::string("TurnTimerUrgent ") + Side(_timerLocal));
  }
  if (_timeLeft > 0.0f) return false;
  const bool local = _timerLocal;
  // Stopping the timer here is what makes the expiry count once; later ticks return at the top.
  ResetTurnTimer();
  if (!local) return false;
  Record("PassButtonOffScreen");
  return true;
}

// ---- heroes ----

void RecordingBattlePresentation::TriggerReaction(std::string_view reaction) {
  Record("Reaction " + std::string(reaction));
}

// Lasts as long as HeroTreeSeconds says for the trigger. The player is held by reference and read
// again after the wait, so it must outlive the routine.
engine::Routine RecordingBattlePresentation::RunHeroTree(ClientPlayer& player, std::string trigger) {
  Record("HeroTree " + Id(player.LivingID()) + " " + trigger);
  auto it = HeroTreeSeconds.find(trigger);
  // A trigger without a duration ends here, leaving a HeroTree line with no matching HeroTreeEnd.
  if (it == HeroTreeSeconds.end()) co_return;
  co_await engine::Seconds{it->second};
  Record("HeroTreeEnd " + Id(player.LivingID()) + " " + trigger);
}

// Stores the text under the player's LivingID and the name, replacing an earlier value. Nothing is
// recorded, so the value is seen through HeroValue, which must be given that same id.
void RecordingBattlePresentation::SetHeroValue(const ClientPlayer& player, std::string_view name,
                                               std::string json) {
  _heroValues[{player.LivingID(), std::string(name)}] = std::move(json);
}

std::optional<std::string> RecordingBattlePresentation::HeroValue(int32_t playerId,
                                                                  std::string_view name) const {
  auto it = _heroValues.find(std::make_pair(playerId, std::string(name)));
  if (it == _heroValues.end()) return std::nullopt;
  return it->second;
}

void RecordingBattlePresentation::AssignHeroGraphIds(int32_t playerId, std::size_t graphCount) {
  Record("AssignHeroGraphIds " + Id(playerId) + " " + std::to_string(graphCount));
}
void RecordingBattlePresentation::PlayerUpdated(int32_t playerId) { Record("PlayerUpdated " + Id(playerId)); }
void RecordingBattlePresentation::AllowLocalHeroClicks() { Record("LocalHeroClicks On"); }
void RecordingBattlePresentation::StopHeroRoutines(int32_t playerId) {
  Record("StopHeroRoutines " + Id(playerId));
}
void RecordingBattlePresentation::StopGraphUpdates() { Record("GraphUpdates Stop"); }
void RecordingBattlePresentation::StopHeroTrees(std::string_view graphSet) {
  Record("StopHeroTrees " + std::string(graphSet));
}

// ---- card views ----

void RecordingBattlePresentation::SetCardView(int32_t cardId,
                                              engine::Ref<engine::Transform> attachmentTransform) {
  _cardViews[cardId] = std::move(attachmentTransform);
}

// An unknown card gives an empty reference, the same result as a card registered with one.
engine::Ref<engine::Transform> RecordingBattlePresentation::CardViewAttachment(int32_t cardId) const {
  auto it = _cardViews.find(cardId);
  return it == _cardViews.end() ? engine::Ref<engine::Transform>() : it->second;
}

void RecordingBattlePresentation::AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) {
  if (!effect) return;
  // The name has to be read before the next statement moves the reference into the list. An empty
  // effect has already returned, leaving neither a line nor an entry.
  Record("CardVFX " + Id(cardId) + " " + effect->gameObject().name());
  _cardVFX[cardId].push_back(std::move(effect));
}

// Returns a copy of the list, so later additions to the card do not show up in it; a card without
// effects gives an empty list.
std::vector<engine::Ref<engine::ParticleSystem>> RecordingBattlePresentation::CardVFX(int32_t cardId) const {
  auto it = _cardVFX.find(cardId);
  return it == _cardVFX.end() ? std::vector<engine::Ref<engine::ParticleSystem>>() : it->second;
}

void RecordingBattlePresentation::HideCardForPlay(int32_t cardId) { Record("HideCard " + Id(cardId)); }
void RecordingBattlePresentation::SetInspectAllowed(bool allowed) {
  Record(std::string("Inspect ") + OnOff(allowed));
}
void RecordingBattlePresentation::HideInspectTooltips() { Record("HideInspectTooltips"); }

// ---- banners and notes ----

void RecordingBattlePresentation::ShowBattleMessage(GameConstants::TurnMessage message, float seconds) {
  Record("Banner " + Name(message));
  _bannerUntil = engine::Time::time + seconds;
}

void RecordingBattlePresentation::ShowDeckExhaustion(bool won, float seconds) {
  Record(won ? "DeckExhaustion Win" : "DeckExhaustion Loss");
  _bannerUntil = engine::Time::time + seconds;
}

// The end itself no longer counts as displayed, so a banner of 0 seconds is never reported. With
// no end time set the answer is false.
bool RecordingBattlePresentation::IsMessageDisplayed() const {
  return _bannerUntil && engine::Time::time < *_bannerUntil;
}

void RecordingBattlePresentation::StopAllMessages() {
  Record("StopAllMessages");
  _bannerUntil.reset();
}

engine::Routine RecordingBattlePresentation::ShowCoinTossResult(bool localPlayerWon,
                                                                SharedConstants::MulliganType mulligan,
                                                                float seconds) {
  using M = SharedConstants::MulliganType;
  // Other mulligan types end at once, with neither a line nor a wait.
  if (mulligan != M::PickOutOf6 && mulligan != M::RejectNGetNRandomCards) co_return;
  Record(std::string("Tooltip ") + (localPlayerWon ? "youGoFirst" : "extraCard"));
  co_await engine::Seconds{seconds};
}

// Leaves one line at the start and one after the wait, so lines recorded in between fall inside
// the tooltip's time. The key is held by value because it is needed again after the wait.
engine::Routine RecordingBattlePresentation::ShowToolTipMessage(std::string messageKey, float seconds) {
  Record("Tooltip " + messageKey + " " + FormatSeconds(seconds));
  co_await engine::Seconds{seconds};
  Record("Tooltip hidden " + messageKey);
}

void RecordingBattlePresentation::ShowCustomBanner(std::string text, float seconds, bool swirl,
                                                   std::string voKey) {
  Record("Banner Custom " + text + " " + FormatSeconds(seconds) + (swirl ? " swirl" : "") +
         (voKey.empty() ? "" : " vo=" + voKey));
  const float until = engine::Time::time + seconds;
  // Custom banners queue up: at time 10 with a banner ending at 12, a 3 second banner moves the
  // end to 15. If the earlier one has already ended, the new end is 13.
  _bannerUntil = _bannerUntil && *_bannerUntil > engine::Time::time ? *_bannerUntil + seconds : until;
}

void RecordingBattlePresentation::ShowWaitingOnOpponent() { Record("WaitingOnOpponent"); }

// The speaker has three states: an absent value means the narrator, otherwise true is local and
// false remote.
void RecordingBattlePresentation::PlayVoiceLine(std::optional<bool> speakerLocal, std::string eventName) {
  Record("Voice " +
         std::string(!speakerLocal   ? "Narrator"
                     : *speakerLocal ? "Local"
                                     : "Remote") +
         " " + eventName);
}

void RecordingBattlePresentation::ShowOpponentEmote(int32_t emoteIndex) {
  Record("OpponentEmote " + std::to_string(emoteIndex));
}

// Puts the whole batch on one line, in list order. An empty batch still records the bare word
// "GameHistory".
void RecordingBattlePresentation::AddGameHistory(const std::vector<GameHistoryEvent>& events) {
  std::string line = "GameHistory";
  for (const GameHistoryEvent& e : events) line += " " + e.UIPrefab;
  Record(line);
}

void RecordingBattlePresentation::LeaveBreadcrumb(std::string message) { Record("Breadcrumb " + message); }

// One call gives two lines, so counting log entries does not count calls here.
void RecordingBattlePresentation::NoteGameId(std::string_view gameId) {
  Record("MatchmakingGameId " + std::string(gameId));
  Record("CrashReportGameId " + std::string(gameId));
}

void RecordingBattlePresentation::NoteHero(bool local, std::string_view heroId) {
  Record(std::string(local ? "CrashReportLocalWayrider " : "CrashReportRemoteWayrider ") +
         std::string(heroId));
}

// ---- dialogs and scenes ----

void RecordingBattlePresentation::ShowSessionConflictDialog() {
  if (_sessionConflictShown) return;
  _sessionConflictShown = true;
  Record("GoOffline");
  Record("SessionConflictDialog Gameplay");
}

void RecordingBattlePresentation::ShowNetworkError(std::string message) {
  Record("ConfirmDialog Network Error | " + message + " | scene=HUD");
}

// The scene suffix depends on returnToHub, whereas ShowNetworkError always adds it.
void RecordingBattlePresentation::ShowServerError(std::string text, std::string reason, bool returnToHub) {
  Record("Error Parrot App " + text + " | " + reason + (returnToHub ? " | scene=HUD" : ""));
}

void RecordingBattlePresentation::ShowGameEnded() { Record("BattleSceneUI GameEnded"); }
void RecordingBattlePresentation::ActivateTurnOffDuringGameplay() {
  Record("Activate TurnOffDuringGameplay");
}

void RecordingBattlePresentation::StartOutro(GameConstants::GameOverState outcome, std::string matchId) {
  Record("Outro " + Name(outcome) + " MatchId=" + matchId);
}

// Carries the match id and the bundle reload mark, which the KickedOut variant leaves out; both
// share the "StartScene HUD" prefix.
void RecordingBattlePresentation::StartHubScene(std::string matchId,
                                                std::optional<std::string> extraEventData) {
  Record("StartScene HUD MatchId=" + matchId + " reloadBundles ExtraEventData=" + ExtraText(extraEventData));
}

void RecordingBattlePresentation::StartHubSceneKickedOut(std::optional<std::string> extraEventData) {
  Record("StartScene HUD KickedOut ExtraEventData=" + ExtraText(extraEventData));
}

// Loads and unloads are not paired or counted here; loading a bank twice simply gives two lines.
void RecordingBattlePresentation::LoadSoundBank(std::string bank) { Record("LoadBank " + bank); }
void RecordingBattlePresentation::UnloadSoundBank(std::string bank) { Record("UnloadBank " + bank); }

}  // namespace Corvane

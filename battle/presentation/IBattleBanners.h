#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/protocol/GameHistoryEvent.h"
#include "common/BattleEnums.h"
#include "common/GameConstants.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The centre banner, the coin-toss tooltip, and the notes the battle leaves
// for the crash reports and the matchmaking client. The banner's state is the
// view's: handlers wait while IsMessageDisplayed() holds.
//
// Callers: the battle hub's handlers (match start, turns, game over), its
// phase changes and its concession. Main thread only.
class IBattleBanners {
 public:
  virtual ~IBattleBanners() = default;

  // The centre banner shows the message for `seconds` of game time.
  virtual void ShowBattleMessage(GameConstants::TurnMessage message, float seconds) = 0;
  // The deck-exhaustion banner, for a win or a loss, for `seconds`.
  virtual void ShowDeckExhaustion(bool won, float seconds) = 0;
  // A banner is up.
  virtual bool IsMessageDisplayed() const = 0;
  // Every banner goes at once.
  virtual void StopAllMessages() = 0;
  // For the mulligan kinds that show one, the coin-toss tooltip
  // ("youGoFirst" to the winner, "extraCard" to the loser) is up for
  // `seconds`; ends when it has gone (at once for the other kinds).
  virtual engine::Routine ShowCoinTossResult(bool localPlayerWon, SharedConstants::MulliganType mulligan,
                                             float seconds) = 0;

  // ---- server texts, voice lines, emotes and the history ----
  // The board's tooltip shows the text of the key for `seconds`; ends when
  // it has gone.
  virtual engine::Routine ShowToolTipMessage(std::string messageKey, float seconds) = 0;
  // The centre banner queues the text (already localised) as a custom
  // message for `seconds`, with its swirl when asked; a non-empty voKey is
  // posted on the banner's object.
  virtual void ShowCustomBanner(std::string text, float seconds, bool swirl, std::string voKey) = 0;
  // The board's starting-game notice "waitingOnOpponent" shows.
  virtual void ShowWaitingOnOpponent() = 0;
  // The battle scene's interface is up (voice lines wait for it).
  virtual bool BattleInterfaceReady() const = 0;
  // A voice line: a face event of the speaker's hero when the name is one
  // (speakerLocal: whose hero; absent: a line without a hero), else the name
  // as an audio event.
  virtual void PlayVoiceLine(std::optional<bool> speakerLocal, std::string eventName) = 0;
  // The opponent's emote bubble for the index of its hero's emote list
  // (unless squelched); an index outside the list is ignored and logged.
  virtual void ShowOpponentEmote(int32_t emoteIndex) = 0;
  // The history panel adds the events (walked from the last to the first).
  virtual void AddGameHistory(const std::vector<GameHistoryEvent>& events) = 0;

  // ---- notes ----
  // A crash-report breadcrumb with the text, e.g. "Start LocalPlayer turn".
  virtual void LeaveBreadcrumb(std::string message) = 0;
  // The battle's game id goes to the matchmaking client and the crash
  // reports.
  virtual void NoteGameId(std::string_view gameId) = 0;
  // The player's hero (its id) goes to the crash reports, by its name, as the
  // local or the remote hero.
  virtual void NoteHero(bool local, std::string_view heroId) = 0;
};

}  // namespace Corvane

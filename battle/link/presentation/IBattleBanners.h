#pragma once

#include <string>
#include <string_view>

#include "app/GameConstants.h"
#include "app/SharedConstants.h"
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

  // ---- notes ----
  // A crash-report breadcrumb with the text, e.g. "Start LocalPlayer turn".
  virtual void LeaveBreadcrumb(std::string message) = 0;
  // The battle's game id goes to the matchmaking client and the crash
  // reports.
  virtual void NoteGameId(std::string_view gameId) = 0;
};

}  // namespace Corvane

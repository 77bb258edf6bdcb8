// Client handlers of the turn, phase and timer messages.
#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/AddTurnTimer.h"
#include "battle/protocol/messages/BeginMainPhase.h"
#include "battle/protocol/messages/ClearNotes.h"
#include "battle/protocol/messages/EnableAction.h"
#include "battle/protocol/messages/Note.h"
#include "battle/protocol/messages/OutOfActions.h"
#include "battle/protocol/messages/ProceedRequested.h"
#include "battle/protocol/messages/SkipRequested.h"
#include "battle/protocol/messages/StartNextTurn.h"
#include "battle/protocol/messages/StartSecondMainPhase.h"
#include "battle/protocol/messages/TimerUpdate.h"
#include "battle/protocol/messages/UpdateTurnTimer.h"
#include "battle/state/ClientPlayer.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;

// With no local player this is false, so a breadcrumb then reads Remote whichever side the message
// names.
bool LocalIs(const ClientStateBehaviour& state, int32_t livingId) {
  return state.LocalPlayer() && state.LocalPlayer()->LivingID() == livingId;
}

// Reads the player's IsActivePlayer flag instead of comparing ids, and is false with no local
// player. A true result therefore also means that LocalPlayer() can be dereferenced.
bool LocalActive(const ClientStateBehaviour& state) {
  return state.LocalPlayer() && state.LocalPlayer()->IsActivePlayer;
}

// The side named in the crash-report breadcrumbs.
std::string BreadcrumbSide(bool local) { return local ? "Local" : "Remote"; }

// The pass button's label for the phase (Keep: the current one).
void UpdatePassButton(ClientStateBehaviour& state) {
  using L = PassButtonLabel;
  const Phase phase = state.MainPhase();
  const auto& local = state.LocalPlayer();
  L label = L::Keep;
  // A DeckCount of 0 or less turns the pass label into EndGame, while 1 card left still gives
  // Pass. With no local player it is Pass.
  const L pass = local && local->DeckCount <= 0 ? L::EndGame : L::Pass;
  switch (phase) {
    // Init returns before the button is touched. A phase not listed here still reaches the call at
    // the end, with Keep.
    case Phase::Init:
      return;
    case Phase::Warmup:
    case Phase::Main:
      // Chosen attackers win over the pass label: with one pawn in AttackingPawns the button says
      // Attack even when the deck is empty.
      label = local && !local->AttackingPawns.empty() ? L::Attack : pass;
      break;
    case Phase::Defense:
      if (LocalActive(state)) label = L::EndDefense;
      break;
    case Phase::SecondMain:
      // Tests IsCurrentPlayer, not the IsActivePlayer flag that Defense goes by. With no local
      // player the label is EndDefense.
      label = local && local->IsCurrentPlayer ? pass : L::EndDefense;
      break;
    default:
      break;
  }
  state.Presentation().PassButton().SetPassButtonLabel(label);
}

}  // namespace

engine::Routine StartNextTurn::ProcessMessageClient(ClientStateBehaviour& state) {
  // Checked before StartTurn is awaited, so the reaction goes by the flag as the message found it.
  if (state.LocalPlayer() && !state.LocalPlayer()->IsActivePlayer)
    state.Presentation().Heroes().TriggerReaction("EnemyTurnEnd");
  engine::Routine turn = state.StartTurn(PlayerLivingID, CurrentTurnCount);
  co_await turn;
  state.Presentation().Banners().LeaveBreadcrumb("Start " + BreadcrumbSide(LocalIs(state, PlayerLivingID)) +
                                                 "Player turn");
  // Cleans up the sides whose turn is not starting: with players 1 and 2 and PlayerLivingID 2,
  // player 1 is cleaned up.
  for (const auto& player : state.NetState().Players) {
    if (player->LivingID() != PlayerLivingID) {
      state.Presentation().Board().CleanupHandsAndPawns(player->LivingID());
    }
  }
}

engine::Routine BeginMainPhase::ProcessMessageClient(ClientStateBehaviour& state) {
  // This first reading serves the breadcrumb and the board flag. The code after the banner wait
  // asks LocalActive again, since the state can change while the routine is suspended.
  const bool localActive = LocalActive(state);
  state.Presentation().Banners().LeaveBreadcrumb("Begin " + BreadcrumbSide(localActive) +
                                                 "Player Main Phase");
  state.ActivePlayersBoardEnabled = localActive;
  state.DoPhaseChange(Phase::Main, PhaseStep);
  while (state.Presentation().Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
  state.Presentation().Heroes().TriggerReaction(LocalActive(state) ? "FriendlyTurnStart" : "EnemyTurnStart");
  if (LocalActive(state)) {
    state.Presentation().Board().SetBoardInput(true);
    state.Presentation().Board().EnableBoard(state.LocalPlayer()->LivingID());
  }
}

engine::Routine StartSecondMainPhase::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().Banners().LeaveBreadcrumb("Start " + BreadcrumbSide(LocalIs(state, PlayerLivingID)) +
                                                 "Player second Main Phase");
  engine::Routine second = state.StartSecondMain(PlayerLivingID, PhaseStep);
  co_await second;
  // Cleans up the named player's own side, where StartNextTurn cleans up the others.
  state.Presentation().Board().CleanupHandsAndPawns(PlayerLivingID);
}

// With no co_await in the body this is an ordinary function: its work is done by the time the call
// returns a default Routine.
engine::Routine OutOfActions::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!LocalActive(state)) return {};
  UpdatePassButton(state);
  state.Presentation().Heroes().TriggerReaction("OutOfActions");
  return {};
}

engine::Routine EnableAction::ProcessMessageClient(ClientStateBehaviour& state) {
  // Only a tutorial battle's controller takes it.
  if (BattleTutorial* nue = state.GameplayNue()) nue->ProcessEnableAction(*this);
  return {};
}

engine::Routine SkipRequested::ProcessMessageClient(ClientStateBehaviour& state) {
  if (BattleTutorial* nue = state.GameplayNue()) nue->ClearAllNotes();
  return {};
}

engine::Routine ProceedRequested::ProcessMessageClient(ClientStateBehaviour&) { return {}; }

engine::Routine TimerUpdate::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().PassButton().ActivateTurnTimer(LocalActive(state), TurnTimerLength, CountdownLength,
                                                      state.UIPrefs().TimerBuffer);
  return {};
}

engine::Routine AddTurnTimer::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().PassButton().AddTurnTime(TimeToAdd);
  return {};
}

engine::Routine UpdateTurnTimer::ProcessMessageClient(ClientStateBehaviour& state) {
  // An update for another turn is dropped whole: GlobalTurn 7 against a GlobalTurnCount of 8
  // changes neither label nor timer. The test is for equality, so a number ahead of the local
  // count is dropped too.
  if (GlobalTurn != state.NetState().GlobalTurnCount) return {};
  // The label is refreshed for an active local player alone; the timer below starts on either
  // side.
  if (LocalActive(state)) UpdatePassButton(state);
  state.Presentation().PassButton().ActivateTurnTimer(LocalActive(state), TurnTimerLength, UrgentTime,
                                                      state.UIPrefs().TimerBuffer);
  return {};
}

}  // namespace Corvane

// Client handlers of the turn, phase and timer messages.
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/messages/AddTurnTimer.h"
#include "battle/link/messages/BeginMainPhase.h"
#include "battle/link/messages/EnableAction.h"
#include "battle/link/messages/OutOfActions.h"
#include "battle/link/messages/ProceedRequested.h"
#include "battle/link/messages/SkipRequested.h"
#include "battle/link/messages/StartNextTurn.h"
#include "battle/link/messages/StartSecondMainPhase.h"
#include "battle/link/messages/TimerUpdate.h"
#include "battle/link/messages/UpdateTurnTimer.h"
#include "battle/state/ClientPlayer.h"
#include "engine/routine/Waits.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;

bool LocalIs(const ClientStateBehaviour& state, int32_t livingId) {
  return state.LocalPlayer() && state.LocalPlayer()->LivingID() == livingId;
}

bool LocalActive(const ClientStateBehaviour& state) {
  return state.LocalPlayer() && state.LocalPlayer()->IsActivePlayer;
}

// The pass button's label for the phase (none: the current one).
void UpdatePassButton(ClientStateBehaviour& state) {
  const Phase phase = state.MainPhase();
  const auto& local = state.LocalPlayer();
  std::string label;
  const bool deckEmpty = local && local->DeckCount <= 0;
  switch (phase) {
    case Phase::Init:
      return;
    case Phase::Warmup:
    case Phase::Main:
      label = local && !local->AttackingPawns.empty() ? "attack" : (deckEmpty ? "EndGame" : "pass");
      break;
    case Phase::Defense:
      if (LocalActive(state)) label = "endDefense";
      break;
    case Phase::SecondMain:
      label = local && local->IsCurrentPlayer ? (deckEmpty ? "EndGame" : "pass") : "endDefense";
      break;
    default:
      break;
  }
  state.Presentation().Record("PassButton " + (label.empty() ? std::string("unchanged") : label));
}

}  // namespace

engine::Routine StartNextTurn::ProcessMessageClient(ClientStateBehaviour& state) {
  if (state.LocalPlayer() && !state.LocalPlayer()->IsActivePlayer)
    state.Presentation().TriggerReaction("EnemyTurnEnd");
  engine::Routine turn = state.StartTurn(PlayerLivingID, CurrentTurnCount);
  co_await turn;
  state.Presentation().Record(std::string("Breadcrumb Start ") +
                              (LocalIs(state, PlayerLivingID) ? "Local" : "Remote") + "Player turn");
  for (const auto& player : state.NetState().Players) {
    if (player->LivingID() != PlayerLivingID) {
      state.Presentation().Record("CleanupHandsAndPawns " + std::to_string(player->LivingID()));
    }
  }
}

engine::Routine BeginMainPhase::ProcessMessageClient(ClientStateBehaviour& state) {
  const bool localActive = LocalActive(state);
  state.Presentation().Record(std::string("Breadcrumb Begin ") + (localActive ? "Local" : "Remote") +
                              "Player Main Phase");
  state.ActivePlayersBoardEnabled = localActive;
  state.DoPhaseChange(Phase::Main, PhaseStep);
  while (state.Presentation().IsMessageDisplayed()) co_await engine::NextFrame{};
  state.Presentation().TriggerReaction(LocalActive(state) ? "FriendlyTurnStart" : "EnemyTurnStart");
  if (LocalActive(state)) {
    state.Presentation().Record("BoardInput On");
    state.Presentation().Record("EnableBoard " + std::to_string(state.LocalPlayer()->LivingID()));
  }
}

engine::Routine StartSecondMainPhase::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().Record(std::string("Breadcrumb Start ") +
                              (LocalIs(state, PlayerLivingID) ? "Local" : "Remote") +
                              "Player second Main Phase");
  engine::Routine second = state.StartSecondMain(PlayerLivingID, PhaseStep);
  co_await second;
  state.Presentation().Record("CleanupHandsAndPawns " + std::to_string(PlayerLivingID));
}

engine::Routine OutOfActions::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!LocalActive(state)) return {};
  UpdatePassButton(state);
  state.Presentation().TriggerReaction("OutOfActions");
  return {};
}

engine::Routine EnableAction::ProcessMessageClient(ClientStateBehaviour& state) {
  // Only a tutorial battle's controller takes it.
  if (GameplayNue* nue = state.GameplayNue()) nue->ProcessEnableAction(*this);
  return {};
}

engine::Routine SkipRequested::ProcessMessageClient(ClientStateBehaviour& state) {
  if (GameplayNue* nue = state.GameplayNue()) nue->ClearAllNotes();
  return {};
}

engine::Routine ProceedRequested::ProcessMessageClient(ClientStateBehaviour&) { return {}; }

engine::Routine TimerUpdate::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().ActivateTurnTimer(LocalActive(state), TurnTimerLength, CountdownLength,
                                         state.UIPrefs().TimerBuffer);
  return {};
}

engine::Routine AddTurnTimer::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().AddTurnTime(TimeToAdd);
  return {};
}

engine::Routine UpdateTurnTimer::ProcessMessageClient(ClientStateBehaviour& state) {
  if (GlobalTurn != state.NetState().GlobalTurnCount) return {};
  if (LocalActive(state)) UpdatePassButton(state);
  state.Presentation().ActivateTurnTimer(LocalActive(state), TurnTimerLength, UrgentTime,
                                         state.UIPrefs().TimerBuffer);
  return {};
}

}  // namespace Corvane

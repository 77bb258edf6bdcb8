// The battle hub's end of a battle: the concession, the game-over handler
// and the end-of-game flow.
#include <algorithm>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/GameOver.h"
#include "battle/protocol/messages/QuitMatch.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/GameConstants.h"
#include "common/GraphNames.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// Ids 1 and 2 give "[1,2]" and no ids give "[]": the comma goes before each id but the first.
std::string IdList(const std::vector<int32_t>& ids) {
  std::string out = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out + "]";
}

// Whether the id is among the ids. (A function, not a lambda: the frame of
// the coroutine that calls it would hold the lambda.)
bool IsAmong(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Start it on a behaviour other than the hub, as the tests do: StopAllCoroutines below ends the
// hub's own routines. Both early returns leave the hub's enabled state untouched, while a hub
// without a socket skips the concession and goes straight to SetEnabled.
engine::Routine ClientStateBehaviour::SendQuitMessage(bool disableClientState) {
  if (MainPhase() == MainStatePhase::GameOver) co_return;
  if (_link->HasSocket()) {
    {
      DediShared::MessageQueue& queue = _link->Queue();
      // The receive thread files frames into this queue, so the scan holds its lock. The block
      // ends before the first co_await, so the lock is not held across frames.
      std::lock_guard<std::mutex> guard(queue.Lock());
      for (const auto& queued : queue.ToArray()) {
        if (queued && queued->ID == NetMessage::IDs::GameOver) co_return;
      }
    }
    _hasConceded = true;
    _link->SetHasConceded(true);
    QuitMatch quit;
    SendMessage(quit);
    _link->ShouldReconnect = false;

    // Everything in progress stops: the pump, the listeners, every handler.
    StopAllCoroutines();
    _presentation.Board().StopMulliganTimer();
    _presentation.Board().CleanUpMulliganSelection();
    // Drops handlers left halfway, which the pump restarted below would otherwise find still on
    // its stack.
    _netMessageProcessStack.Clear();
    _presentation.Heroes().StopGraphUpdates();
    _presentation.Banners().StopAllMessages();
    for (const auto& trigger : {"CommonGraphs", "TriggerGraphs", "VfxGraphs"}) {
      _presentation.Heroes().StopHeroTrees(trigger);
    }
    StopHeroAndPawnWork(_localPlayer.get(), true);
    StopHeroAndPawnWork(_remotePlayer.get(), false);

    // Goes one step past the last known one, 6 becoming 7, where SetMainPhase would store -1.
    DoPhaseChange(MainStatePhase::GameOver, _serverPhaseStep + 1);
    DisableInteractables();
    co_await engine::Seconds{0.2f};
    // The server's GameOver is at the front of the live queue.
    EnableProcessNetMessages();
  }
  SetEnabled(!disableClientState);
}

// Either side may still be missing, hence the null check. The cast also passes over null and
// non-client pawns, and only the local side has its hand switched off.
void ClientStateBehaviour::StopHeroAndPawnWork(ClientPlayer* player, bool local) {
  if (!player) return;
  player->AttackingPawns.clear();
  for (const auto& pawn : player->PawnGround) {
    if (dynamic_cast<ClientPawn*>(pawn.get())) _presentation.Board().ResetPawn(pawn->LivingID());
  }
  _presentation.Heroes().StopHeroRoutines(player->LivingID());
  if (local) _presentation.Board().SetHandInteraction(player->LivingID(), false);
}

// Runs inside the message stream, so each co_await holds later messages back. The phase changes
// only once the banners are gone, since the change stops those still up. The losers' trees end
// before the winners' begin, and the outcome comes last.
engine::Routine GameOver::ProcessMessageClient(ClientStateBehaviour& state) {
  BattlePresentation& show = state.Presentation();
  for (const auto& player : state.NetState().Players) {
    const bool client = dynamic_cast<ClientPlayer*>(player.get()) != nullptr;
    Tolvar::Log::Assert(client, "Unable to cast netplayer to client player");
    show.Board().SetHandInteraction(player->LivingID(), false);
  }
  state.DisableInteractables();
  const std::shared_ptr<ClientPlayer> local = state.LocalPlayer();
  if (Reason == SharedConstants::MatchEndReason::EmptyDeck) {
    show.Banners().ShowDeckExhaustion(local && IsAmong(WinnerIDs, local->LivingID()),
                                      state.UIPrefs().TextDisplayTimeBattleMode);
  }
  while (show.Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
  state.SetMainPhase(SharedConstants::MainStatePhase::GameOver);

  // A copy: the trees may run for frames.
  const std::vector<std::shared_ptr<NetPlayer>> players = state.NetState().Players;
  for (const auto& entry : players) {
    auto player = std::dynamic_pointer_cast<ClientPlayer>(entry);
    if (!player) continue;
    // Set before this player's tree starts, and for winners too, whose trees run in the next loop.
    show.Heroes().SetHeroValue(*player, "Target", IdList(WinnerIDs));
    show.Heroes().SetHeroValue(*player, SharedConstants::MatchEndReasonStr,
                               std::to_string(static_cast<int32_t>(Reason)));
    if (!IsAmong(WinnerIDs, player->LivingID())) {
      engine::Routine death = player->RunBehaviourTree(std::string(GameConstants::BeforeWayriderDeath));
      co_await death;
    }
  }
  for (const auto& entry : players) {
    auto player = std::dynamic_pointer_cast<ClientPlayer>(entry);
    if (!player || !IsAmong(WinnerIDs, player->LivingID())) continue;
    engine::Routine death = player->RunBehaviourTree(std::string(GameConstants::BeforeWayriderDeath));
    co_await death;
  }
  // Waits out messages put up by the phase change; for other reasons StopAllMessages cuts them
  // off.
  if (Reason == SharedConstants::MatchEndReason::Quit) {
    while (show.Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
  }
  show.Banners().StopAllMessages();
  GameConstants::GameOverState outcome = GameConstants::GameOverState::Draw;
  // No winners is a draw whatever the reason. With winners 1 and 2 a local player 1 has won; with
  // winners but no local player the result is Lost.
  if (!WinnerIDs.empty()) {
    outcome = local && IsAmong(WinnerIDs, local->LivingID()) ? GameConstants::GameOverState::Won
                                                             : GameConstants::GameOverState::Lost;
  }
  state.ActivateGameOver(outcome);
  while (show.Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
}

void ClientStateBehaviour::ActivateGameOver(GameConstants::GameOverState gameOverState) {
  // The handle stays set after the flow ends, so a second GameOver keeps the first outcome and
  // starts no second outro.
  if (_endGameCoroutine) return;
  _outcome = gameOverState;
  _endGameCoroutine = StartCoroutine(EndGameFlow(gameOverState));
}

// Has no wait, so it ends in the step that starts it; the co_return is what makes it a coroutine.
// GameEnded is raised last, after the outro and the hub scene have been asked for.
engine::Routine ClientStateBehaviour::EndGameFlow(GameConstants::GameOverState gameOverState) {
  IBattleScenes& scenes = _presentation.Scenes();
  scenes.ShowGameEnded();
  scenes.ActivateTurnOffDuringGameplay();
  scenes.StartOutro(gameOverState, MatchId());
  scenes.StartHubScene(MatchId(), ExtraEventData);
  GameEnded();
  co_return;
}

void ClientStateBehaviour::DisableInteractables() {
  _presentation.PassButton().ResetTurnTimer();
  _presentation.PassButton().BlockPassButton();
  _presentation.Cards().SetInspectAllowed(false);
}

// Throws nothing: it hands the text to the scenes and the caller goes on.
void ClientStateBehaviour::RaiseException(std::string message) {
  _presentation.Scenes().ShowNetworkError(std::move(message));
}

}  // namespace Corvane

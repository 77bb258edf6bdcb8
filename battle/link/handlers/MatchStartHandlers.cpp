// Client handlers of the messages that open a battle and restore one after a
// rejoin.
#include <any>

#include "battle/graphs/WayriderProxy.h"
#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/AssignLocalPlayer.h"
#include "battle/protocol/messages/CoinToss.h"
#include "battle/protocol/messages/EndRejoinMessages.h"
#include "battle/protocol/messages/InitializePlayer.h"
#include "battle/protocol/messages/RejoinMainState.h"
#include "battle/protocol/messages/RejoinPlayerInfo.h"
#include "battle/protocol/messages/StartBattleMessage.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

// Brings the client's battle state in line with the server when a battle opens or is rejoined. The
// handlers look up the objects their message names, update the players and the net state, and then
// drive the presentation; some hold their routine until a banner or a graph is done. The opening
// messages build on one another: the mulligan type stored when the local player is assigned is
// read again when the coin toss result is shown.
engine::Routine AssignLocalPlayer::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player =
      state.RequireNetObject<ClientPlayer>(PlayerLivingID, "AssignLocalPlayer");
  state.SetLocalPlayer(player, DeckColor);
  state.NetState().SetMulliganType(MulliganType);
  state.Presentation().Banners().NoteGameId(GameId);
  co_return;
}

engine::Routine InitializePlayer::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player =
      state.RequireNetObject<ClientPlayer>(PlayerLivingID, "InitializePlayer");
  // The hero's graph host takes the ids only when their count matches its
  // graphs. The host and the hero's blackboard sit on a scene object of
  // their own, beside the hero's views (the board side's hero and widget),
  // so that a hero the content cannot show still runs its graphs.
  state.Presentation().Heroes().AssignHeroGraphIds(player->LivingID(), graphIds.size());
  // A player that already has a proxy keeps it: a repeated message builds no second hero object
  // and goes straight on to the graph ids.
  if (!player->ProxyAgent) {
    engine::Ref<engine::GameObject> hero =
        engine::GameObject::Create("Hero " + std::to_string(PlayerLivingID));
    hero->AddComponent<platform::graph::Blackboard>()->AddVariable("LivingID", std::any(player->LivingID()));
    player->ProxyAgent = hero->AddComponent<WayriderProxy>();
    player->ProxyAgent->Initialize(player);
  }
  player->ProxyAgent->AssignGraphIds(graphIds);
  co_return;
}

// Only the local player is compared with the winner's id; the remote player gets the opposite
// flag. With local id 1 and winner 2, the local player becomes inactive and the remote one active.
engine::Routine CoinToss::ProcessMessageClient(ClientStateBehaviour& state) {
  const std::shared_ptr<ClientPlayer>& local = state.LocalPlayer();
  const std::shared_ptr<ClientPlayer>& remote = state.RemotePlayer();
  // Comes before any flag changes, since both flags derive from the local player. A missing remote
  // player is merely skipped.
  if (!local) throw MissingBattleObjectError("CoinToss: no local player");
  local->IsActivePlayer = local->LivingID() == CoinTossWinnerID;
  if (remote) remote->IsActivePlayer = !local->IsActivePlayer;
  engine::Routine shown = state.Presentation().Banners().ShowCoinTossResult(
      local->IsActivePlayer, state.NetState().MulliganType(),
      state.UIPrefs().CoinFlipMessageAdditionalDuration);
  co_await shown;
}

engine::Routine StartBattleMessage::ProcessMessageClient(ClientStateBehaviour& state) {
  // A scenario records its starting turn for the tutorial and shows no start banner. The wait
  // below runs in both cases, so a message already on screen holds the routine too.
  if (HasInitialScenario) {
    BattleTutorial::StartingTurn = StartingTurn;
  } else {
    state.Presentation().Banners().ShowBattleMessage(GameConstants::TurnMessage::StartGame,
                                                     state.UIPrefs().TextDisplayTimeBattleMode);
  }
  while (state.Presentation().Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
}

engine::Routine RejoinPlayerInfo::ProcessMessageClient(ClientStateBehaviour&) { return {}; }

engine::Routine RejoinMainState::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  // The index is the position in Players, not the living id: with ids 1 and 2 in that order,
  // player 2 gives index 1. Without a match the old index stays.
  for (std::size_t i = 0; i < net.Players.size(); ++i) {
    if (net.Players[i]->LivingID() == PlayerLivingID) net.CurrTurnPlayerIndex = static_cast<int32_t>(i);
  }
  net.GlobalTurnCount = GlobalTurnCount;
  state.Presentation().PassButton().ResetTurnTimer();
  BattlePresentation& show = state.Presentation();
  std::shared_ptr<ClientPlayer> player =
      state.RequireNetObject<ClientPlayer>(PlayerLivingID, "RejoinMainState");
  // Emptied together with the board's own marks, because the loop below toggles: a mark left over
  // would be switched off instead of on.
  player->AttackingPawns.clear();
  show.Board().ResetAttackingPawns(player->LivingID());
  player->IsChoosing = false;
  player->SetCurrentTurn(CurrentPlayerTurnCount);
  player->IsActivePlayer = true;
  player->IsCurrentPlayer = true;
  show.Board().HighlightVignetteOff();
  const std::shared_ptr<ClientPlayer>& local = state.LocalPlayer();
  // False as well when there is no local player, so the enemy variants of the reactions are used
  // then.
  const bool localTurn = local && local == player;
  state.ActivePlayersBoardEnabled = localTurn;
  state.SetMainPhase(SharedConstants::MainStatePhase::Main);
  if (local) {
    show.Board().EnableBoard(local->LivingID());
    show.Board().SetHandInteraction(local->LivingID(), true);
  }
  if (AttackingPawns.empty()) {
    show.Heroes().TriggerReaction(localTurn ? "FriendlyTurnStart" : "EnemyTurnStart");
  } else {
    show.Heroes().TriggerReaction(localTurn ? "AssignedAttacker" : "OpponentAssignedAttacker");
    for (int32_t id : AttackingPawns) {
      std::shared_ptr<ClientPawn> pawn = state.RequireNetObject<ClientPawn>(id, "RejoinMainState attacker");
      // After the reset, the toggle marks the pawn as attacking.
      if (auto* owner = pawn->Player()) owner->AttackingPawns.insert(pawn);
      show.Board().ToggleAttack(id);
      // Awaited inside the loop, so one attacker's status check is finished before the next
      // attacker is toggled.
      engine::Routine status = show.Board().CheckPawnStatus(*pawn);
      co_await status;
    }
    // Runs once after the loop, when the whole set of attackers has been marked.
    if (localTurn) show.Board().ResumeAttackingPawns(local->LivingID());
  }
  // Comes last, so the phase change finds the turn flags and the attackers already restored.
  state.DoPhaseChange(SharedConstants::MainStatePhase::Main, PhaseStep);
  while (show.Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
}

engine::Routine EndRejoinMessages::ProcessMessageClient(ClientStateBehaviour& state) {
  // The remote player's rejoin graphs finish before the local player's are started; a player that
  // is not there is skipped.
  const std::vector<std::shared_ptr<ClientPlayer>> order{state.RemotePlayer(), state.LocalPlayer()};
  for (const std::shared_ptr<ClientPlayer>& player : order) {
    if (!player) continue;
    engine::Routine graphs = player->RunBehaviourTree("OnPlayerRejoin");
    co_await graphs;
  }
}

}  // namespace Corvane

// Client handlers of the creation and update messages, as far as the battle
// state goes: the players, their cards' zones and the players' health and
// mana. The board views these messages also drive
// do not exist yet. A rejoin repeats the creations, so each finds an
// existing object before it makes one.
#include <algorithm>

#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

engine::Routine CreatePlayer::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> player;
  const bool known = net.TryFindNetObject<ClientPlayer>(PlayerLivingID, player);
  if (!known) player = net.CreateNetObject<ClientPlayer>(PlayerLivingID);
  player->SetDefinition(WayriderID);
  player->SetCanonHealth(Health);
  player->SetHealth(Health);
  player->Mana().SetMax(MaxMana);
  player->Mana().SetStandard(StandardMana);
  player->Mana().SetTemporary(TemporaryMana);
  player->Mana().SetReserved(ReservedMana);
  player->SetCurrentTurn(CurrentTurn);
  player->SetDisplayName(DisplayName);
  player->SetTeamBadgeID(TeamBadgeID);
  player->SetIsDeveloper(IsDeveloper);
  player->SetIsBetaUser(IsBetaUser);
  player->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  player->ReservedTricks.clear();
  if (!known) state.ReceivedPlayer(player);
  co_return;
}

engine::Routine UpdatePlayer::ProcessMessageClient(ClientStateBehaviour& state) {
  if (WaitForTasks) {
    engine::RoutineHandle tracked = state.WaitForAllCoroutines("UpdatePlayer");
    if (tracked) co_await tracked;
  }
  std::shared_ptr<ClientPlayer> player = state.RequireNetObject<ClientPlayer>(LivingID, "UpdatePlayer");
  player->UpdatePlayer(SyncIndex, BBVariables, Mana, TemporaryMana, ReservedMana, MaxMana, Health,
                       MarkedForDefeat);
  state.OnPlayerUpdated(*player);
}

}  // namespace Corvane

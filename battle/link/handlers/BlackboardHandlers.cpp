// Client handlers of the messages that replace a battle object's variable
// map and bring its blackboard up to date. The blackboards that exist so far
// are those of the pawns' graph proxies; card, artifact, land and hero views
// come later, so the steps that need them end where their view is missing,
// and the view refreshes the hub asks for go through its board and hero
// views.
#include <string>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/SendArtifactBlackboard.h"
#include "battle/protocol/messages/SendBlackboard.h"
#include "battle/protocol/messages/SendCardBlackBoard.h"
#include "battle/protocol/messages/SendPawnBlackboard.h"
#include "battle/protocol/messages/SendPlayerBlackboard.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/NetArtifact.h"
#include "common/BattleEnums.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

void PlayerUpdated(ClientStateBehaviour& state, ClientPlayer& player) {
  state.Presentation().Heroes().PlayerUpdated(player.LivingID());
  state.OnPlayerUpdated(player);
}

}  // namespace

engine::Routine SendBlackboard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<NetObject> object = state.NetState().FindNetObject(LivingId);
  if (!IsCustomVariables) {
    if (!object) co_return;
    ActionUtilities::ReplaceKeepingStatBuffs(*object, BbVariables);
  }
  platform::graph::Blackboard* bb = ActionUtilities::GetBlackboardForLivingId(LivingId, state);
  if (!bb) {
    Tolvar::Log::Assert(false, "Couldn't retrieve blackboard living ID:" + std::to_string(LivingId));
    co_return;
  }
  if (VariablesToRemove) {
    for (const std::string& name : *VariablesToRemove) bb->RemoveVariable(name);
  } else {
    ActionUtilities::SetBlackboardVal(*bb, BbVariables);
  }
  if (IsCustomVariables) co_return;
  // A card's detail view is refreshed here once it exists.
  if (auto* player = dynamic_cast<ClientPlayer*>(object.get())) PlayerUpdated(state, *player);
}

engine::Routine SendCardBlackBoard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientCard> card;
  if (!state.NetState().TryFindNetObject<ClientCard>(LivingID, card)) co_return;
  // No detail view yet, so nothing past the map to update.
  card->BBVariables = BBVariables;
}

engine::Routine SendPawnBlackboard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = state.NetState().FindNetObject<ClientPawn>(LivingID);
  if (!pawn) co_return;
  if (!pawn->ProxyObject) {
    Tolvar::Log::Warn("BlackboardHandlers",
                      "PawnMessages::ProcessMessageClient Null PawnBehavior Found for: " + pawn->Name());
    co_return;
  }
  ActionUtilities::ReplaceKeepingStatBuffs(*pawn, BBVariables);
  if (platform::graph::Blackboard* bb = ActionUtilities::GetBlackboardForLivingId(LivingID, state))
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  if (UpdatePawnStatusVFX) {
    engine::Routine check = state.Presentation().Board().CheckPawnStatus(*pawn);
    co_await check;
    pawn = state.NetState().FindNetObject<ClientPawn>(LivingID);
    if (!pawn) co_return;
  }
  const std::shared_ptr<ClientPlayer>& local = state.LocalPlayer();
  auto* owner = dynamic_cast<ClientPlayer*>(pawn->Player());
  if (!local || PlayerLivingID != local->LivingID() || !owner || !owner->IsActivePlayer ||
      state.MainPhase() != SharedConstants::MainStatePhase::Main)
    co_return;
  if (!pawn->CanAttack(state.NetState())) {
    state.Presentation().Board().ResetPawn(LivingID);
    co_return;
  }
  bool noSlide = false;
  if (pawn->BBVariables && pawn->BBVariables->TryGetValue("DontAllowPawnAttackSlide", noSlide) && noSlide)
    co_return;
  state.Presentation().Board().PreparePawnAttack(LivingID);
}

engine::Routine SendArtifactBlackboard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<NetArtifact> artifact;
  if (!state.NetState().TryFindNetObject<NetArtifact>(LivingID, artifact)) co_return;
  // The artifact view, whose blackboard takes the map, does not exist yet.
  artifact->BBVariables = BBVariables;
}

engine::Routine SendPlayerBlackboard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player;
  if (!state.NetState().TryFindNetObject<ClientPlayer>(LivingID, player)) co_return;
  // The hero view, whose blackboard takes the map, does not exist yet.
  player->BBVariables = BBVariables;
  PlayerUpdated(state, *player);
}

}  // namespace Corvane

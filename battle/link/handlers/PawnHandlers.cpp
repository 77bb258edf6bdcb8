// Client handlers of the messages that put pawns and artifacts on the board,
// run their arrival graphs and change them in place (transformation, change
// of owner, the bench), and of the pawn and artifact stat updates. Each
// checks what it names before it changes anything: a message naming an
// object that is not there, is of another kind or has left the board is
// refused (HandlerRefusal) and the match goes on.
#include <algorithm>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/ExtensionBlackboard.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/GraphHandlerLog.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/CleanupSubstitution.h"
#include "battle/protocol/messages/DebutPawn.h"
#include "battle/protocol/messages/OnSpawn.h"
#include "battle/protocol/messages/SpawnArtifact.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/protocol/messages/SpellwardPawn.h"
#include "battle/protocol/messages/SubstitutePawn.h"
#include "battle/protocol/messages/SwitchPawnOwnership.h"
#include "battle/protocol/messages/TransformCard.h"
#include "battle/protocol/messages/TransformPawn.h"
#include "battle/protocol/messages/UndeadPawn.h"
#include "battle/protocol/messages/UpdateArtifact.h"
#include "battle/protocol/messages/UpdatePawn.h"
#include "battle/protocol/messages/UpdatePawnDeathDuringCombatStatus.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

// A pawn the message may change: registered, and built on the board and not
// taken off it since.
std::shared_ptr<ClientPawn> PawnOnBoard(ClientStateBehaviour& state, std::string_view message, int32_t id) {
  std::shared_ptr<ClientPawn> pawn = Refuse::UnlessFound<ClientPawn>(state.NetState(), message, id);
  // Being registered is not enough, since pawns that have left the board can still be found by id.
  if (!pawn->IsOnBoard()) throw HandlerRefusal(message, id, "the pawn is not on the board");
  return pawn;
}

// False when the pawn has no owner or there is no local player, so a caller that gets true may use
// the player pointer without testing it again.
bool IsLocal(ClientStateBehaviour& state, const ClientPlayer* player) {
  return player && state.LocalPlayer() && state.LocalPlayer().get() == player;
}

// The local player's pawn that can attack now slides to its attack-ready
// pose (unless its map forbids the slide).
void ReadyForAttack(ClientStateBehaviour& state, ClientPawn& pawn) {
  ClientPlayer* owner = pawn.Player();
  // IsLocal comes first because it also rules out a null owner before IsActivePlayer is read.
  if (!IsLocal(state, owner) || !owner->IsActivePlayer) return;
  if (state.MainPhase() != SharedConstants::MainStatePhase::Main) return;
  if (!pawn.CanAttack(state.NetState())) return;
  // Starts as false, so a pawn with no map slides.
  bool noSlide = false;
  if (pawn.BBVariables) pawn.BBVariables->TryGetValue("DontAllowPawnAttackSlide", noSlide);
  if (!noSlide) state.Presentation().Board().PreparePawnAttack(pawn.LivingID());
}

void ReactToBigPawn(ClientStateBehaviour& state, const ClientPawn& pawn) {
  // The threshold itself counts as big: with a setting of 5, a pawn of power 4 gets no reaction
  // and one of power 5 does. Power is read from the pawn, so its stats must be set before this is
  // called.
  if (pawn.Power() < state.UIPrefs().BigPlayPawnPower) return;
  state.Presentation().Heroes().TriggerReaction(IsLocal(state, pawn.Player()) ? "SummonBig" : "OPPSummonBig");
}

}  // namespace

engine::Routine SpawnPawn::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  // A spawn arriving after the game is over is dropped quietly, before the checks, so it is not
  // reported as a refusal.
  if (net.MainState() == SharedConstants::MainStatePhase::GameOver) co_return;
  Refuse::UnlessNewId(net, "SpawnPawn", LivingID);
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "SpawnPawn", PlayerLivingID, "owner");
  // The last check before the pawn is created. A throw after CreateNetObject would leave a
  // half-built pawn behind under this id, and a repeat of the message would then fail the new-id
  // check.
  if (FieldIndex < 0)
    throw HandlerRefusal("SpawnPawn", LivingID, "negative field index " + std::to_string(FieldIndex));
  // The source card is optional. Without an id, or when the id finds no ClientCard, card stays
  // null and the spawn goes on.
  std::shared_ptr<ClientCard> card;
  if (CardLivingID) card = net.FindNetObject<ClientCard>(*CardLivingID);

  // The definition, field index, owner and map are all set before CreatePawn, which builds the
  // pawn and may suspend the handler. Other code that runs meanwhile finds these already in place.
  std::shared_ptr<ClientPawn> pawn = net.CreateNetObject<ClientPawn>(LivingID);
  pawn->SetDefinition(Definition);
  pawn->FieldIndex = FieldIndex;
  pawn->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  pawn->SetPlayer(owner);
  // A spawn without a map starts from an empty one: the turn spawned and
  // the stat buffs live there.
  pawn->SetBBVariables(BBVariables ? BBVariables : std::make_shared<::Corvane::BBVariables>());

  engine::Routine create =
      pawn->CreatePawn(PlayerLivingID, engine::Ref<ClientStateBehaviour>(&state), card, IsPerformingUndead);
  co_await create;

  pawn->SetCanonPower(Power);
  pawn->SetCanonHealth(MaxHealth);
  pawn->SetHealth(Health);
  // The turn lives in the pawn's map, so it is set before the map is copied to the graph just
  // below; the other way round the graph would miss it.
  pawn->SetTurnSpawned(TurnSpawned);
  if (engine::Ref<platform::graph::Blackboard> bb = pawn->Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, pawn->BBVariables);
  // This tests the message's map, not the pawn's, which is never null by now. A spawn without a
  // map therefore keeps the Power, MaxHealth and Health written above instead of reading stats
  // from the empty map.
  if (BBVariables) pawn->SetStatsFromBlackboard(*pawn->BBVariables);
  if (pawn->ProxyObject) pawn->ProxyObject->AssignGraphIds(graphIds);
  // Started but not awaited, so the reaction, the attack pose and the return of cards to the hand
  // do not wait for it.
  state.StartTrackedCoroutine(state.Presentation().Board().CheckPawnStatus(*pawn));
  ReactToBigPawn(state, *pawn);
  ReadyForAttack(state, *pawn);
  state.Presentation().Board().ReturnCardsToHand(PlayerLivingID);
}

// Builds an artifact in the same order as SpawnPawn: checks, creation, awaited build, stats,
// graph. Here the handler runs the arrival graph itself, whereas SpawnPawn leaves it to the
// OnSpawn message.
engine::Routine SpawnArtifact::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  Refuse::UnlessNewId(net, "SpawnArtifact", LivingID);
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "SpawnArtifact", PlayerLivingID, "owner");
  std::shared_ptr<ClientArtifact> artifact = net.CreateNetObject<ClientArtifact>(LivingID);
  artifact->SetDefinition(Definition);
  artifact->SetPlayer(owner);
  artifact->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  engine::Routine create = artifact->CreateArtifact(PlayerLivingID, engine::Ref<ClientStateBehaviour>(&state),
                                                    BBVariables, HideOnClient);
  co_await create;
  // Written once the build has finished, so the message's values are the ones that remain.
  artifact->SetCanonHealth(MaxHealth);
  artifact->SetHealth(Health);
  artifact->BBVariables = BBVariables;
  artifact->LastTurnActivated = LastTurnActivated;
  if (engine::Ref<AgentProxy> proxy = artifact->Proxy()) proxy->AssignGraphIds(graphIds);
  // Needs both a graph host and a map; either may be absent. Variables are copied one by one under
  // their own names, with a fresh scratch value for each so that nothing carries over between
  // entries.
  if (engine::Ref<platform::graph::Blackboard> bb = artifact->Blackboard(); bb && BBVariables) {
    for (const auto& [name, value] : BBVariables->VariablesMap) {
      std::any scratch;
      ExtensionBlackboard::SetVariableValue(*bb, name, value.AsAny(scratch));
    }
  }
  // CanBeCast holds only for the local active owner.
  if (artifact->CanBeCast() && artifact->ActivationOrTargeted())
    state.Presentation().Board().GlowArtifactUsable(LivingID);
  // A hidden artifact is still registered and given its stats, so later messages can name it, but
  // its arrival graph does not run.
  if (!HideOnClient) {
    engine::Routine spawned = artifact->RunBehaviourTree<OnSpawnBehaviour>();
    co_await spawned;
  }
}

engine::Routine OnSpawn::ProcessMessageClient(ClientStateBehaviour& state) {
  // Tested before the pawn is looked up, so an arrival after the game is over ends quietly even if
  // the pawn is gone.
  if (state.NetState().MainState() == SharedConstants::MainStatePhase::GameOver) co_return;
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "OnSpawn", PawnLivingID);
  // A pawn without PawnBehavior has nothing to run the graph on; this counts as done, not as a
  // refusal.
  if (!pawn->PawnBehavior) co_return;
  engine::Routine run = pawn->RunBehaviourTree<OnSpawnBehaviour>();
  co_await run;
}

// The handler changes no stats or zones itself: any effect comes from the debut graph, and the
// message is finished only when that graph is.
engine::Routine DebutPawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "DebutPawn", LivingID);
  engine::Routine run = pawn->RunBehaviourTree<DebutBehaviour>();
  co_await run;
}

// Works like DebutPawn with the spellward graph, and likewise waits for it to end.
engine::Routine SpellwardPawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "SpellwardPawn", LivingID);
  engine::Routine run = pawn->RunBehaviourTree<SpellwardBehaviour>();
  co_await run;
}

// Only plays the keyword icon's effect. No graph runs, nothing is awaited, and the pawn's stats
// stay as they are.
engine::Routine UndeadPawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "UndeadPawn", LivingID);
  state.Presentation().Board().RunStatusIconActivateVFX(*pawn, SharedConstants::KeyWords::Undead);
  co_return;
}

engine::Routine TransformPawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "TransformPawn", LivingID);
  // Looked up before the transformation starts, so an unknown definition leaves the pawn in its
  // old form.
  if (!state.Presentation().Board().HasPawnTemplate(Definition))
    throw HandlerRefusal("TransformPawn", LivingID,
                         "no pawn template for \"" + GraphHandlerLog::Quote(Definition) + "\"");
  engine::Routine transform = pawn->TransformPawn(BBVariables, Definition, Health, Power);
  co_await transform;
  // ProxyObject is read after the await, so the ids go to the host the pawn has once the
  // transformation is over.
  if (pawn->ProxyObject) pawn->ProxyObject->AssignGraphIds(graphIds);
}

// Serves lands and cards through one id. An id that finds neither ends quietly, unlike in most
// handlers here; the missing definition is refused only once there is something to transform.
engine::Routine TransformCard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<NetObject> found = state.NetState().FindNetObject(CardLivingID);
  auto land = std::dynamic_pointer_cast<ClientLand>(found);
  auto card = std::dynamic_pointer_cast<ClientCard>(found);
  if (!land && !card) co_return;
  if (TransformGuid.empty())
    throw HandlerRefusal("TransformCard", CardLivingID, "no definition to transform into");
  if (land) {
    // The kept variables reach the land's graph before the transformation starts, and are passed
    // to TransformLand as well.
    if (engine::Ref<platform::graph::Blackboard> bb = land->Blackboard())
      ActionUtilities::SetBlackboardVal(*bb, VariablesToCopy);
    engine::Routine transform = land->TransformLand(TransformGuid, VariablesToCopy, graphIds);
    co_await transform;
    co_return;
  }
  // A card's face is redrawn by the card's own views; its graph host takes
  // the kept variables and the new graph ids.
  if (card->ProxyObject) {
    if (platform::graph::Blackboard* bb = card->ProxyObject->Blackboard())
      ActionUtilities::SetBlackboardVal(*bb, VariablesToCopy);
    card->ProxyObject->AssignGraphIds(graphIds);
  }
}

engine::Routine SwitchPawnOwnership::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "SwitchPawnOwnership", PawnLivingID);
  std::shared_ptr<ClientPlayer> oldOwner =
      Refuse::UnlessFound<ClientPlayer>(net, "SwitchPawnOwnership", OldPlayerLivingID, "old owner");
  std::shared_ptr<ClientPlayer> newOwner =
      Refuse::UnlessFound<ClientPlayer>(net, "SwitchPawnOwnership", NewPlayerLivingID, "new owner");
  if (NewFieldIndex < 0)
    throw HandlerRefusal("SwitchPawnOwnership", PawnLivingID,
                         "negative field index " + std::to_string(NewFieldIndex));
  // The pawn is first set to the old owner named by the message, so OnSwitchOwnership runs with
  // that player as its owner whatever it held before. Only then does it get the new owner. Moving
  // the second SetPlayer up would make the leaving step act on the wrong side.
  pawn->SetPlayer(oldOwner);
  pawn->OnSwitchOwnership(net);
  pawn->SetPlayer(newOwner);
  pawn->FieldIndex = NewFieldIndex;
  // Owner and field index are already updated when the pawn joins the new ground, so the pawn and
  // the list agree.
  newOwner->AddPawnToGround(pawn, NewFieldIndex);
  if (engine::Ref<platform::graph::Blackboard> bb = pawn->Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, pawn->BBVariables);
  IBattleBoardView& board = state.Presentation().Board();
  board.CalmPawnView(PawnLivingID);
  state.StartTrackedCoroutine(board.CheckPawnStatus(*pawn));
  // Reads the pawn's owner, so it must follow the change: the pose is prepared only if the new
  // owner is the local active player in the main phase and the pawn can attack.
  ReadyForAttack(state, *pawn);
  co_return;
}

// First half of a substitution: the pawn goes to its owner's bench, where CleanupSubstitution
// later expects it. A benched pawn must still count as on the board, because that handler looks it
// up through PawnOnBoard.
engine::Routine SubstitutePawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "SubstitutePawn", PawnLivingID);
  ClientPlayer* owner = pawn->Player();
  if (!owner) throw HandlerRefusal("SubstitutePawn", PawnLivingID, "the pawn has no owner");
  state.Presentation().Board().CalmPawnView(PawnLivingID);
  // Zones and bench are updated before the awaited move, so code running during the animation
  // already sees the pawn as benched.
  pawn->UpdateZones(true);
  owner->SetPawnOnTheBench(pawn);
  engine::Routine move = state.Presentation().Board().BenchPawn(PawnLivingID, owner->LivingID());
  co_await move;
}

engine::Routine CleanupSubstitution::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "CleanupSubstitution", OriginalPawnOnBoard);
  ClientPlayer* owner = pawn->Player();
  // The bench must hold this very pawn. Since the bench is emptied below, a repeated message is
  // refused here and cannot add the pawn to the ground twice.
  if (!owner || owner->PawnOnTheBench() != pawn)
    throw HandlerRefusal("CleanupSubstitution", OriginalPawnOnBoard, "the pawn is not on its owner's bench");
  owner->SetPawnOnTheBench(nullptr);
  // The index is taken before the pawn is added, which makes it the last slot: with three pawns at
  // 0 to 2 the size is 3, so this one gets 3. After push_back it would be 4, one past its place.
  pawn->FieldIndex = static_cast<int32_t>(owner->PawnGround.size());
  owner->PawnGround.push_back(pawn);
  state.Presentation().Board().UnbenchPawn(OriginalPawnOnBoard, pawn->FieldIndex);
  co_return;
}

// Values replace the old ones outright and nothing is awaited. The stats are written to the pawn
// alone; this handler starts no graph and no status check.
engine::Routine UpdatePawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPawn> pawn = PawnOnBoard(state, "UpdatePawn", LivingID);
  pawn->SetCanonHealth(MaxHealth);
  pawn->SetHealth(Health);
  pawn->SetCanonPower(Power);
  pawn->SetMarks(Marks);
  pawn->SetStatBuffs(StatBuffs);
  co_return;
}

engine::Routine UpdatePawnDeathDuringCombatStatus::ProcessMessageClient(ClientStateBehaviour& state) {
  // Looks the pawn up without the on-board test, so a pawn that has left the board is still
  // accepted as long as it has a graph host.
  std::shared_ptr<ClientPawn> pawn =
      Refuse::UnlessFound<ClientPawn>(state.NetState(), "UpdatePawnDeathDuringCombatStatus", LivingID);
  engine::Ref<platform::graph::Blackboard> bb = pawn->Blackboard();
  if (!bb) throw HandlerRefusal("UpdatePawnDeathDuringCombatStatus", LivingID, "the pawn has no graph host");
  // Sets the flag for graphs to read and nothing more: the pawn is neither removed nor has its
  // health changed here.
  ExtensionBlackboard::SetVariableValue(*bb, "IsDead", IsDead);
  co_return;
}

engine::Routine UpdateArtifact::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientArtifact> artifact =
      Refuse::UnlessFound<ClientArtifact>(state.NetState(), "UpdateArtifact", LivingID);
  // The artifact counterpart of PawnOnBoard, tested before the first write so that a departed
  // artifact keeps its last values.
  if (!artifact->IsOnBoard())
    throw HandlerRefusal("UpdateArtifact", LivingID, "the artifact is not on the board");
  artifact->SetCanonHealth(MaxHealth);
  artifact->SetHealth(Health);
  artifact->LastTurnActivated = LastTurnActivated;
  co_return;
}

}  // namespace Corvane

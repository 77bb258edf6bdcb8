// Client handlers of the messages that take pawns, artifacts and
// enchantments off the board: deaths (dying graphs, then removal), removals
// without a death and departures from the game. No handler unregisters an
// object: later messages and graphs may still name it. A message that names
// an object already gone, or of another kind, is refused before anything
// changes, so removing twice changes nothing the second time. An
// opponent's revealed card can lose its face again and become a back.
#include <set>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/protocol/messages/DestroyArtifact.h"
#include "battle/protocol/messages/DestroyCardDetailAndShowBack.h"
#include "battle/protocol/messages/DestroyEnchantment.h"
#include "battle/protocol/messages/DestroyPawn.h"
#include "battle/protocol/messages/RemoveArtifact.h"
#include "battle/protocol/messages/RemoveCardBeforePlay.h"
#include "battle/protocol/messages/RemoveFromGame.h"
#include "battle/protocol/messages/RemovePawn.h"
#include "battle/protocol/messages/RemovePawns.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// Every id a pawn on the board, each once; refused otherwise.
std::vector<std::shared_ptr<ClientPawn>> PawnsOnBoard(const NetGameState& net, std::string_view message,
                                                      const std::vector<int32_t>& ids) {
  // The full list is checked before any pawn is returned, so one bad id stops the whole message.
  // For ids 4, 7, 4 the third entry is refused and neither 4 nor 7 is touched.
  std::vector<std::shared_ptr<ClientPawn>> pawns;
  std::set<int32_t> seen;
  for (int32_t id : ids) {
    std::shared_ptr<ClientPawn> pawn = Refuse::UnlessFound<ClientPawn>(net, message, id);
    if (!pawn->IsOnBoard()) throw HandlerRefusal(message, id, "the pawn has already left the board");
    // The on-board test cannot catch a repeated id, because nothing has been removed yet while the
    // list is being checked. Without this test the same pawn would be destroyed or removed twice
    // in the caller's loop.
    if (!seen.insert(id).second) throw HandlerRefusal(message, id, "the pawn is named twice");
    pawns.push_back(std::move(pawn));
  }
  return pawns;
}

// Gives DestroyArtifact and RemoveArtifact their shared check: once an artifact is off the board,
// a second message of either kind is refused.
std::shared_ptr<ClientArtifact> ArtifactOnBoard(const NetGameState& net, std::string_view message,
                                                int32_t id) {
  std::shared_ptr<ClientArtifact> artifact = Refuse::UnlessFound<ClientArtifact>(net, message, id);
  if (!artifact->IsOnBoard()) throw HandlerRefusal(message, id, "the artifact has already left the board");
  return artifact;
}

}  // namespace

engine::Routine DestroyPawn::ProcessMessageClient(ClientStateBehaviour& state) {
  std::vector<std::shared_ptr<ClientPawn>> pawns =
      PawnsOnBoard(state.NetState(), "DestroyPawn", LivingIDOfPawnsToBeKilledOff);
  // Deaths run one after another, each awaited before the next begins, in the order of the
  // message. The vector holds shared pointers, so the pawns stay alive while the handler is
  // suspended.
  for (const std::shared_ptr<ClientPawn>& pawn : pawns) {
    engine::Routine death = pawn->DestroyPawnRoutine(UpdatePositions);
    co_await death;
  }
}

engine::Routine RemovePawn::ProcessMessageClient(ClientStateBehaviour& state) {
  // The braces make a list of one id, so the single removal goes through the same checks as
  // RemovePawns. The helper returns one pawn per id or throws, so front() always has an element.
  std::vector<std::shared_ptr<ClientPawn>> pawns =
      PawnsOnBoard(state.NetState(), "RemovePawn", {PawnLivingID});
  engine::Routine removal = pawns.front()->RemovePawn(ShouldUpdatePawnPositions);
  co_await removal;
}

engine::Routine RemovePawns::ProcessMessageClient(ClientStateBehaviour& state) {
  std::vector<std::shared_ptr<ClientPawn>> pawns =
      PawnsOnBoard(state.NetState(), "RemovePawns", PawnsLivingID);
  for (const std::shared_ptr<ClientPawn>& pawn : pawns) {
    // The message has no say about positions here: each removal is told to update them, while
    // RemovePawn passes on its own flag. An empty list removes nothing.
    engine::Routine removal = pawn->RemovePawn(true);
    co_await removal;
  }
}

// Takes an object out of play without a dying graph or any wait. A pawn is removed from the lists
// that hold it and a card is marked Destroyed; an object of another kind is accepted and left
// unchanged. The on-board test is not made, so a pawn already off the board is not refused.
engine::Routine RemoveFromGame::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  Refuse::UnlessValidId("RemoveFromGame", NetObjectLivingID);
  std::shared_ptr<NetObject> found = net.FindNetObject(NetObjectLivingID);
  if (!found) throw HandlerRefusal("RemoveFromGame", NetObjectLivingID, "no object has this id");
  if (auto pawn = std::dynamic_pointer_cast<ClientPawn>(found)) {
    pawn->RemoveFromLists(net);
  } else if (auto card = std::dynamic_pointer_cast<ClientCard>(found)) {
    card->SetLocation(SharedConstants::CardLocation::Destroyed);
  }
  co_return;
}

engine::Routine DestroyArtifact::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientArtifact> artifact = ArtifactOnBoard(state.NetState(), "DestroyArtifact", LivingID);
  engine::Routine death = artifact->DestroyArtifact();
  co_await death;
  // The card goes to the graveyard only after the death routine has ended. RemoveArtifact below
  // has no such step, which is the main difference between the two messages.
  BoardObjectSupport::AddCardToGraveyard(*artifact, state.NetState());
}

engine::Routine RemoveArtifact::ProcessMessageClient(ClientStateBehaviour& state) {
  // PawnLivingID holds an artifact's id in this message; a pawn's id would be refused by the
  // lookup.
  ArtifactOnBoard(state.NetState(), "RemoveArtifact", PawnLivingID)->RemoveArtifact();
  co_return;
}

engine::Routine DestroyEnchantment::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientEnchantment> enchantment =
      Refuse::UnlessFound<ClientEnchantment>(state.NetState(), "DestroyEnchantment", LivingID);
  // Destruction is only scheduled, so the enchantment may keep its proxy for a while. Testing both
  // the proxy and the schedule refuses a second message before and after the object is really
  // gone.
  if (!enchantment->ProxyAgent() || enchantment->DestroyScheduled())
    throw HandlerRefusal("DestroyEnchantment", LivingID, "the enchantment is already destroyed");
  enchantment->ScheduleDestroy();
  co_return;
}

// The card leaves the hand view only; its zone stays Hand.
engine::Routine RemoveCardBeforePlay::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientCard> card =
      Refuse::UnlessFound<ClientCard>(state.NetState(), "RemoveCardBeforePlay", CardLivingID);
  // A card without an owner is reported to the view under player id 0, which avoids reading
  // through a null player.
  state.Presentation().Board().RemoveCardFromHand(card->Player() ? card->Player()->LivingID() : 0,
                                                  CardLivingID);
  co_return;
}

// Turns an opponent's revealed card back into a face-down one. The ClientCard and its id stay;
// only what is drawn is destroyed and built anew.
engine::Routine DestroyCardDetailAndShowBack::ProcessMessageClient(ClientStateBehaviour& state) {
  // Also guarantees an owner, which the later card->Player()->LivingID() relies on.
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "DestroyCardDetailAndShowBack", LivingID);
  const bool local = state.LocalPlayer() && state.LocalPlayer().get() == card->Player();
  // The local player's own cards keep their face, and a card without a detail view has none to
  // lose. Both end quietly.
  if (local || !card->HasCardDetail()) co_return;
  engine::Ref<ClientStateBehaviour> hub(&state);
  ICardViews& views = state.Presentation().Cards();
  // Read before the zone change and the destruction, and kept for the new back at the end, so that
  // step does not depend on what those leave in the card.
  const int32_t owner = card->Player()->LivingID();
  card->MoveCardToZone(SharedConstants::CardLocation::Destroyed);
  // The face is flipped over before it is destroyed, and the wait lets the flip finish: a
  // FlipCardTime of 0.4 holds the handler for 0.4 seconds, and zero skips the wait. A card already
  // showing its back needs neither.
  if (!card->IsShowingBack()) {
    views.FlipCardView(LivingID);
    const float flip = views.Tuning(LivingID).FlipCardTime;
    if (flip > 0.0f) co_await engine::Seconds{flip};
  }
  engine::Routine destroy = card->CardDestroy(hub, SharedConstants::CardLocation::Destroyed, true, false);
  co_await destroy;
  // Status is reset before CreateEmpty, so the new back starts as a normal card.
  card->CardStatus = SharedConstants::CardStatus::Normal;
  // The back takes the place the face had.
  card->CreateEmpty({owner, CardAnchor::InPlace});
}

}  // namespace Corvane

// Client handlers of the messages about single cards outside zone moves: a
// card played (its play graphs run on its detail view's graph proxy), a
// refused play, a countered card, a card presented, a card's full data with
// its face built, and a card's data without views.
//
// A message naming an unknown card, zone or status, or playing a card that
// has no face (a card back, or a card whose views were removed), is refused
// before anything changes (HandlerRefusal, logged by the
// pump's guard); the match goes on.
#include <string>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/CardData.h"
#include "battle/protocol/messages/CardInfo.h"
#include "battle/protocol/messages/CounterPlayedCard.h"
#include "battle/protocol/messages/PlayCard.h"
#include "battle/protocol/messages/PlayCardRejected.h"
#include "battle/protocol/messages/PresentACard.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using CardLocation = SharedConstants::CardLocation;
using CardStatusKind = SharedConstants::CardStatus;

// Accepts the values from Normal through CounteredButNotDestroyed, both included, and throws a
// HandlerRefusal for anything else. An enum variable can hold a number that matches no enumerator,
// so the number is compared rather than the names. Callers run it before their first write to the
// card, so a refused message leaves the card as it was.
void RequireStatus(std::string_view message, int32_t livingId, CardStatusKind status) {
  const auto v = static_cast<int32_t>(status);
  if (v < static_cast<int32_t>(CardStatusKind::Normal) ||
      v > static_cast<int32_t>(CardStatusKind::CounteredButNotDestroyed))
    throw HandlerRefusal(message, livingId, "unknown card status " + std::to_string(v));
}

// Compares living ids, not pointers. A missing local player or a card without an owner gives
// false, so such a card is reported as remote.
bool OwnerIsLocal(const ClientStateBehaviour& state, const ClientCard& card) {
  return state.LocalPlayer() && card.Player() && state.LocalPlayer()->LivingID() == card.Player()->LivingID();
}

}  // namespace

engine::Routine PlayCard::ProcessMessageClient(ClientStateBehaviour& state) {
  engine::Ref<ClientStateBehaviour> hub(&state);
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "PlayCard", LivingID);
  // The play runs on the card's detail view, so a card without one is turned away here, ahead of
  // the hand removal and the blackboard writes below.
  if (!card->HasCardDetail())
    throw HandlerRefusal("PlayCard", LivingID,
                         "the card has no face to play (a card back or a removed card)");
  const bool local = OwnerIsLocal(state, *card);
  // The cast gives null both for an empty ProxyObject and for a proxy of another type; the
  // breadcrumb then ends with an empty id instead of failing.
  const auto* agent = dynamic_cast<const AgentProxy*>(card->ProxyObject.get());
  const std::string tolvarId = agent ? agent->TolvarID : std::string();
  state.Presentation().Banners().LeaveBreadcrumb(std::string(local ? "Local" : "Remote") + " player played " +
                                                 tolvarId);
  // A message without variables keeps the map the card already has. With variables, the map goes
  // to the card and also into the graph's blackboard, and both must be written before
  // PlayCardAction starts the graphs that read them.
  if (BBVariables) {
    card->BBVariables = BBVariables;
    if (engine::Ref<platform::graph::Blackboard> bb = card->Blackboard())
      ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  }
  // The flag is raised here but not lowered: a message without ForcePresentCard leaves an earlier
  // true in place.
  if (ForcePresentCard) card->PresentForReplacement = true;
  state.Presentation().Board().RemoveCardFromHand(card->Player()->LivingID(), LivingID);
  engine::Routine action = card->PlayCardAction(hub);
  co_await action;
  // Reached once the awaited action has ended, so the stored routine is dropped after its work is
  // done and not while it still runs.
  card->PlayCardRoutine.reset();
}

engine::Routine PlayCardRejected::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientCard> card;
  // An unknown or ownerless card ends the handler quietly, without a HandlerRefusal. The owner
  // test also protects the dereference of card->Player() further down.
  if (!state.NetState().TryFindNetObject<ClientCard>(LivingID, card) || !card->Player()) co_return;
  card->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  if (!card->IsCardBackNull()) state.Presentation().Cards().PlayCardRejectedAction(LivingID);
  ClientPlayer& owner = *card->Player();
  // The mana amounts and the disabled flag come from the message and replace the client's values
  // outright; nothing is added back by calculation. The hand glow is refreshed last so that it is
  // worked out from the new numbers.
  owner.Mana().SetStandard(StandardMana);
  owner.Mana().SetTemporary(TemporaryMana);
  card->IsDisabled = IsDisabled;
  state.Presentation().Board().UpdateHandGlow(owner.LivingID());
}

engine::Routine CounterPlayedCard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<NetCard> card;
  if (!state.NetState().TryFindNetObject<NetCard>(LivingID, card)) co_return;
  // Runs after the lookup, so a bad status on an unknown card is passed over silently, while on a
  // known card it is refused before CardStatus changes.
  RequireStatus("CounterPlayedCard", LivingID, CounteredCardStatus);
  card->CardStatus = CounteredCardStatus;
  // The message brings no variables of its own: the card's current map is copied again into the
  // graph blackboard, if there is one.
  if (platform::graph::Blackboard* bb = ActionUtilities::GetBlackboardForLivingId(LivingID, state))
    ActionUtilities::SetBlackboardVal(*bb, card->BBVariables);
}

engine::Routine PresentACard::ProcessMessageClient(ClientStateBehaviour& state) {
  engine::Ref<ClientStateBehaviour> hub(&state);
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "PresentACard", LivingCardID);
  // Unlike PlayCard, a missing detail view is logged through Assert and ends the handler normally,
  // with no refusal thrown.
  if (!card->HasCardDetail()) {
    Tolvar::Log::Assert(false, "Card detail for living ID:{0} is null Local:{1}", LivingCardID,
                        OwnerIsLocal(state, *card));
    co_return;
  }
  if (!MoveToPresentArea) co_return;
  state.Presentation().Cards().SetCardViewVisible(LivingCardID, CardViewKind::Detail, true);
  engine::Routine present = card->PresentCard(hub, false, PresentationTime, false);
  co_await present;
  // The pause comes after the presentation has finished and adds to PresentationTime. A tuning
  // value of zero or less means no wait at all.
  if (DelayAfterPresent) {
    const float delay = state.Presentation().Cards().Tuning(LivingCardID).DelayAfterCardPresent;
    if (delay > 0.0f) co_await engine::Seconds{delay};
  }
}

engine::Routine CardInfo::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!BBVariables) {
    Tolvar::Log::Assert(false, "Received null BBVariables, for card: {0}", Definition);
    co_return;
  }
  engine::Ref<ClientStateBehaviour> hub(&state);
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "CardInfo", LivingID);
  // The returned player is not needed; the call is there for its refusal when PlayerLivingID names
  // no player.
  Refuse::UnlessFound<ClientPlayer>(state.NetState(), "CardInfo", PlayerLivingID, "player");
  Refuse::UnlessKnownZone("CardInfo", LivingID, Location);
  RequireStatus("CardInfo", LivingID, CardStatus);
  // A card that already shows a face may receive its own definition again, but not a different
  // one. A card without a detail view, or with an empty definition, may take any definition, which
  // is how a hidden card becomes known.
  if (card->HasCardDetail() && !card->Definition().empty() && card->Definition() != Definition)
    throw HandlerRefusal("CardInfo", LivingID, "the card's face would change into another card");

  // From here on the card is changed. The definition, zone, status and facing are all set before
  // PopulateCard, which builds the views from the card's state.
  card->BBVariables = BBVariables;
  card->SetStatsFromBlackboard(*BBVariables);
  card->SetDefinition(Definition);
  card->IsDisabled = isDisabled;
  card->MoveCardToZone(Location);
  card->CardStatus = CardStatus;
  card->ShowFaceDown(state, PlayerLivingID);
  engine::Routine populate = card->PopulateCard(card, Draft);
  co_await populate;
  // Asked again because PopulateCard may have just created the detail view. Graph ids and the
  // trick's armed state apply to a card with a face; a trick in hand is armed exactly when it is
  // not disabled.
  if (card->HasCardDetail()) {
    if (card->ProxyObject) card->ProxyObject->AssignGraphIds(graphIds);
    if (card->CardType() == SharedConstants::CardType::Trick && card->Location() == CardLocation::Hand)
      state.Presentation().Cards().SetTrickArmed(LivingID, !card->IsDisabled);
  }
  engine::Routine place = card->PlaceOnLand();
  co_await place;
}

// The data-only counterpart of CardInfo: it runs the same zone and status checks, then stores
// variables, definition, zone and status, and builds no view, so it has nothing to wait for.
engine::Routine CardData::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!BBVariables) {
    Tolvar::Log::Assert(false, "Received null BBVariables for card: {0}", Definition);
    co_return;
  }
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "CardData", LivingID);
  Refuse::UnlessKnownZone("CardData", LivingID, Location);
  RequireStatus("CardData", LivingID, CardStatus);
  card->BBVariables = BBVariables;
  card->SetDefinition(Definition);
  card->MoveCardToZone(Location);
  card->CardStatus = CardStatus;
}

}  // namespace Corvane

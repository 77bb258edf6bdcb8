// Client handlers of the card move messages: one card to a zone, several
// cards of a player to a zone, the draw of a card and the discard of cards.
// Each changes the card's zone in the battle state and animates its view
// through the hub's card views and board; the pump starts the next message
// only once the handler has ended, so the waits pace the stream.
//
// A move of an unknown card, to an unknown zone or to a slot outside its row
// is refused before anything changes (HandlerRefusal, logged by the pump's guard).
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/link/handlers/HandlerSupport.h"
#include "battle/protocol/messages/DiscardCards.h"
#include "battle/protocol/messages/DrawACard.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

using CardLocation = SharedConstants::CardLocation;

using Handlers::IsLocal;
using Handlers::WaitSeconds;

// A card without a player gives 0, so callers can pass the result on to IsLocal or a CardPlace
// without a null check of their own.
int32_t OwnerOf(const ClientCard& card) { return card.Player() ? card.Player()->LivingID() : 0; }

// The overlay flag of the card's detail view; a card without one counts as
// `withoutDetail`.
bool Overlay(ClientStateBehaviour& state, const ClientCard& card, bool withoutDetail) {
  // The detail test comes first, so the views are asked only about a card that has one. Callers
  // choose the fallback: MoveCard's Hand case passes true, the other calls here pass false.
  return card.HasCardDetail() ? state.Presentation().Cards().IsOverlayCard(card.LivingID()) : withoutDetail;
}

// Into the player's hand: the zone and the hand view.
void MoveCardToHand(ClientStateBehaviour& state, ClientCard& card, int32_t playerId) {
  // The zone is set here at once, so a MoveCard to the hand changes it even when UpdateZone is
  // false.
  card.MoveCardToZone(CardLocation::Hand);
  state.Presentation().Board().AddCardToHand(playerId, card.LivingID());
}

// Moves the view to the place. A card without a view gives an empty routine, which callers await
// like any other, so they need no test before the co_await.
engine::Routine SpringTo(ClientStateBehaviour& state, const ClientCard& card, CardPlace place) {
  if (card.IsCardBackNull()) return {};
  return state.Presentation().Cards().MoveCardView(card.LivingID(), place, false);
}

// The detail view's tuning, else the default one.
CardTuning TuningOf(ClientStateBehaviour& state, int32_t cardId) {
  return state.Presentation().Cards().Tuning(cardId);
}

}  // namespace

// Runs in three steps: checks that may throw, then detaching the card from where it was, then one
// switch case that animates the destination. Keep new checks above the first change to the card or
// board, or a refused message leaves the move half-done.
engine::Routine MoveCard::ProcessMessageClient(ClientStateBehaviour& state) {
  engine::Ref<ClientStateBehaviour> hub(&state);
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "MoveCard", LivingID);
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(state.NetState(), "MoveCard", PlayerLivingID, "player");
  Refuse::UnlessKnownZone("MoveCard", LivingID, MoveTo);
  Refuse::UnlessKnownZone("MoveCard", LivingID, MoveFrom);
  Refuse::UnlessSlotInRow("MoveCard", LivingID, CardIndex, TotalCards);
  // An absent count and a count of 0 both pass; -1 is refused.
  if (HandCount && *HandCount < 0)
    throw HandlerRefusal("MoveCard", LivingID, "negative hand count " + std::to_string(*HandCount));

  ICardViews& views = state.Presentation().Cards();
  IBattleBoardView& board = state.Presentation().Board();
  const int32_t id = LivingID;
  // The card's owner and the message's player are looked up separately and can differ. The owner
  // picks the deck or graveyard slot and the hand the card leaves; the player picks the hand,
  // mulligan or board row it enters.
  const int32_t owner = OwnerOf(*card);
  const bool local = IsLocal(state, player->LivingID());
  // A card coming from a pile may have no view yet, so an empty one is made at that pile to give
  // the move a starting point. From Graveyard it starts at GraveyardSlot; from other zones, or
  // with no MoveFrom, none is made.
  if (card->IsCardBackNull() && MoveFrom &&
      (*MoveFrom == CardLocation::Deck || *MoveFrom == CardLocation::Graveyard)) {
    card->CreateEmpty(
        {owner, *MoveFrom == CardLocation::Deck ? CardAnchor::DeckSlot : CardAnchor::GraveyardSlot}, true);
  }
  // This goes by the zone held in the state, not by MoveFrom. A card in hand only leaves the hand
  // view here and keeps its zone for now; a card from elsewhere bound for the hand gets its zone
  // in MoveCardToHand.
  if (card->Location() == CardLocation::Hand)
    board.RemoveCardFromHand(owner, id);
  else if (MoveTo != CardLocation::Hand)
    card->MoveToZone(MoveTo);
  state.PresentingCards.erase(id);
  // Read after the empty view may have been made, so a card drawn from a pile counts as having
  // one.
  const bool hasView = !card->IsCardBackNull();
  // Input goes off before any flip below, as a view without input turns at once.
  if (hasView) views.SetCardInput(id, false);
  // An absent MoveFrom compares unequal, so it counts as not coming from the mulligan.
  // MoveMultipleCards reads this from the card's own zone instead.
  const bool fromMulligan = MoveFrom == CardLocation::Mulligan;
  const char* row = HandCount ? "Container" : "Click";

  switch (MoveTo) {
    case CardLocation::Deck: {
      if (fromMulligan && local) board.PlaySideSound(player->LivingID(), "MoveToDeck", row);
      engine::Routine spring = SpringTo(state, *card, {owner, CardAnchor::DeckSlot});
      // The spring must end before CardDestroy starts, or the view would be taken down while still
      // on its way to the deck.
      co_await spring;
      engine::Routine destroy = card->CardDestroy(hub, CardLocation::Deck, false, false);
      co_await destroy;
      break;
    }
    case CardLocation::Hand: {
      if (hasView) {
        // The local player sees the face and the opponent's hand shows backs, so only a view on
        // the wrong side is flipped. A local card already face up matches neither branch and stays
        // as it is.
        if (local && card->IsShowingBack()) {
          views.FlipCardView(id);
        } else if (!local && !card->IsShowingBack()) {
          views.FlipCardView(id);
          views.ShowCardBackObject(id);
        }
        views.SetCardViewVisible(id, *card->CardBehaviour(), true);
      }
      if (fromMulligan && local) board.PlaySideSound(player->LivingID(), "MoveToHand", row);
      MoveCardToHand(state, *card, player->LivingID());
      if (hasView) views.SwitchCardFrame(id, true, true, Overlay(state, *card, true), false);
      board.EnableCardGlow(player->LivingID());
      engine::Routine spring = SpringTo(state, *card, {player->LivingID(), CardAnchor::Hand});
      co_await spring;
      // This wait comes after the spring has ended and holds back the next message, so cards moved
      // to the hand one by one arrive spaced out.
      engine::Routine interval = WaitSeconds(TuningOf(state, id).CardDrawInterval);
      co_await interval;
      break;
    }
    case CardLocation::Graveyard: {
      engine::Routine spring = SpringTo(state, *card, {owner, CardAnchor::GraveyardSlot});
      co_await spring;
      engine::Routine destroy = card->CardDestroy(hub, CardLocation::Graveyard, false, false);
      co_await destroy;
      break;
    }
    case CardLocation::Mulligan:
      // Without a slot the handler ends here, so the UpdateZone step after the switch does not run
      // either.
      if (!CardIndex || !TotalCards) co_return;
      // There is no test for the local player: a mulligan card turns face up whoever holds it.
      if (hasView && card->IsShowingBack()) views.FlipCardView(id);
      if (hasView)
        views.SwitchCardFrame(id, HandCount.has_value(), false, Overlay(state, *card, false), false);
      board.AddCardToMulligan(player->LivingID(), id, *CardIndex, *TotalCards, HandCount);
      if (hasView) views.ScaleCardView(id);
      break;
    case CardLocation::Destroyed:
    // No spring to a pile here, unlike Deck and Graveyard: the card is destroyed where it is.
    case CardLocation::Resolving: {
      engine::Routine destroy = card->CardDestroy(hub, MoveTo, true, false);
      co_await destroy;
      break;
    }
    case CardLocation::Board: {
      // While rejoining, the card goes straight to CardDestroy with Board as its zone: no frame,
      // flip or layout, and the return skips the UpdateZone step.
      if (state.Rejoining()) {
        engine::Routine destroy = card->CardDestroy(hub, CardLocation::Board, false, false);
        co_await destroy;
        co_return;
      }
      if (hasView) views.SwitchCardFrame(id, false, false, Overlay(state, *card, false), false);
      // The layout below tests both values again, so it does not rely on these asserts to keep it
      // from reading an empty optional.
      Tolvar::Log::Assert(TotalCards.has_value(), "Total cards number never set");
      Tolvar::Log::Assert(CardIndex.has_value(), "Card index never set");
      // Every card on the board shows its face, the opponent's too.
      if (hasView && card->IsShowingBack()) views.FlipCardView(id);
      // Without its slot the card is not laid out, but it is on the board
      // all the same: the zone below follows the server.
      if (!KeepWorldPosition && TotalCards && CardIndex) {
        // The row belongs to the message's player, while the last argument tells whether the
        // card's owner is local. With KeepWorldPosition the view is neither laid out nor scaled.
        board.AddCardToDisplay(player->LivingID(), id, *CardIndex, *TotalCards, IsLocal(state, owner));
        if (hasView) views.ScaleCardView(id);
      }
      break;
    }
    case CardLocation::Lands:
      break;
  }
  // Reached by the cases that break, once their animation has ended. For a card that left the hand
  // for Mulligan, Board or Lands, this is the handler's only direct zone change.
  if (UpdateZone) card->MoveCardToZone(MoveTo);
}

// Prepares the view before a group move. For the local player it creates nothing and at most turns
// a face up; for the opponent it makes a missing view or, with flip, turns a shown face down.
void MoveMultipleCards::CreateCardBack(ClientStateBehaviour& state, ClientCard& card, bool flip) {
  const int32_t owner = OwnerOf(card);
  if (IsLocal(state, owner)) {
    // Views start face down: the local player's own card turns its face up.
    if (flip && card.IsShowingBack()) state.Presentation().Cards().FlipCardView(card.LivingID());
    return;
  }
  if (card.IsCardBackNull()) {
    // The new view starts at the owner's deck slot, whatever zone the card came from.
    card.CreateEmpty({owner, CardAnchor::DeckSlot});
  } else if (flip && card.HasCardDetail() && !card.IsShowingBack()) {
    state.Presentation().Cards().FlipCardView(card.LivingID());
  }
}

// Works in passes: find and check all cards, detach them and set their zones, then animate them in
// list order. The zones are set before the first wait, so the state already holds the whole move
// while the first card is still animating.
engine::Routine MoveMultipleCards::ProcessMessageClient(ClientStateBehaviour& state) {
  // A missing or empty list ends quietly, before the player is looked up. The calls to back() and
  // front() below rely on at least one card.
  if (!CardLivingIDs || CardLivingIDs->empty()) co_return;
  engine::Ref<ClientStateBehaviour> hub(&state);
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(state.NetState(), "MoveMultipleCards", PlayerLivingID, "player");
  Refuse::UnlessKnownZone("MoveMultipleCards", PlayerLivingID, MoveTo);
  if (MoveTo == CardLocation::Board) {
    Tolvar::Log::Assert(TotalCards.has_value(), "Total cards to show is null");
    // Checking the last slot covers the whole list, since card i takes slot i. Three cards give
    // slot 2: inside a row of 5, outside a row of 2. Without TotalCards the list's own size is the
    // row.
    Refuse::UnlessSlotInRow(
        "MoveMultipleCards", PlayerLivingID, static_cast<int32_t>(CardLivingIDs->size()) - 1,
        TotalCards ? TotalCards : std::optional<int32_t>(static_cast<int32_t>(CardLivingIDs->size())));
  }
  // Every card is found before any moves, so a bad id leaves all in place.
  std::vector<std::shared_ptr<ClientCard>> cards;
  for (int32_t id : *CardLivingIDs) {
    std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "MoveMultipleCards", id);
    // A card listed twice would be detached, destroyed or laid out twice, so the whole message is
    // refused while nothing has moved.
    if (std::find(cards.begin(), cards.end(), card) != cards.end())
      throw HandlerRefusal("MoveMultipleCards", id, "the card is listed twice");
    cards.push_back(std::move(card));
  }
  ICardViews& views = state.Presentation().Cards();
  IBattleBoardView& board = state.Presentation().Board();
  const int32_t pid = player->LivingID();
  const bool local = IsLocal(state, pid);
  // Must be read before the loop below overwrites the zones. The last card speaks for the whole
  // group.
  const CardLocation oldLocation = cards.back()->Location();
  for (const auto& card : cards) {
    const int32_t owner = OwnerOf(*card);
    board.RemoveCardFromDisplay(owner, card->LivingID());
    // Tested before MoveCardToZone, after which the card would no longer count as being in the
    // hand.
    if (card->Location() == CardLocation::Hand) board.RemoveCardFromHand(owner, card->LivingID());
    state.PresentingCards.erase(card->LivingID());
    card->MoveCardToZone(MoveTo);
    // A view without input turns at once when its side changes below.
    if (!card->IsCardBackNull()) views.SetCardInput(card->LivingID(), false);
    if (card->HasCardDetail()) views.SetMulliganGlow(card->LivingID(), false);
  }
  const bool fromMulligan = oldLocation == CardLocation::Mulligan && local;
  switch (MoveTo) {
    case CardLocation::Deck:
    case CardLocation::Graveyard:
      for (const auto& card : cards) {
        const bool deck = MoveTo == CardLocation::Deck;
        if (deck && fromMulligan) board.PlaySideSound(pid, "MoveToDeck", "Click");
        // An opponent's card without a view gets one here, so the spring has something to move;
        // passing false leaves the shown side alone.
        CreateCardBack(state, *card, false);
        engine::Routine spring =
            SpringTo(state, *card, {OwnerOf(*card), deck ? CardAnchor::DeckSlot : CardAnchor::GraveyardSlot});
        co_await spring;
        card->MoveCardToZone(MoveTo);
        engine::Routine destroy = card->CardDestroy(hub, MoveTo, false, false);
        co_await destroy;
      }
      break;
    case CardLocation::Hand:
      for (const auto& card : cards) {
        if (fromMulligan) board.PlaySideSound(pid, "MoveToHand", "Click");
        CreateCardBack(state, *card, true);
        MoveCardToHand(state, *card, pid);
        // Only cards with a detail view take a pause. Three of them take three CardDrawInterval
        // waits, while a card without one enters the hand and the loop goes straight on.
        if (card->HasCardDetail()) {
          views.SwitchCardFrame(card->LivingID(), true, true, Overlay(state, *card, false), false);
          engine::Routine interval = WaitSeconds(TuningOf(state, card->LivingID()).CardDrawInterval);
          co_await interval;
        }
      }
      // Once, after the loop, so the glow is set with all the cards in the hand.
      board.EnableCardGlow(pid);
      break;
    case CardLocation::Destroyed:
    case CardLocation::Resolving:
      for (const auto& card : cards) {
        card->MoveCardToZone(MoveTo);
        card->PlayDestructionEffects();
        engine::Routine destroy = card->CardDestroy(hub, MoveTo, true, false);
        co_await destroy;
      }
      break;
    case CardLocation::Board: {
      // Without a row size nothing is laid out, but the zones are already set and the closing wait
      // still runs.
      if (!TotalCards) break;
      // The row is emptied first because the loop fills it again from slot 0.
      board.ClearDisplayLayout(pid);
      // The first card's owner decides the side for the whole row.
      const bool ownerLocal = IsLocal(state, OwnerOf(*cards.front()));
      for (std::size_t i = 0; i < cards.size(); ++i) {
        ClientCard& card = *cards[i];
        card.MoveCardToZone(CardLocation::Board);
        if (!card.IsCardBackNull()) {
          views.SwitchCardFrame(card.LivingID(), false, false, Overlay(state, card, false), false);
          if (card.IsShowingBack()) views.FlipCardView(card.LivingID());
        }
        board.AddCardToDisplay(pid, card.LivingID(), static_cast<int32_t>(i), *TotalCards, ownerLocal);
        if (!card.IsCardBackNull()) views.ScaleCardView(card.LivingID());
      }
      break;
    }
    case CardLocation::Mulligan:
    case CardLocation::Lands:
      break;
  }
  // Every destination ends in this wait, including Mulligan and Lands, which have no view work of
  // their own.
  engine::Routine wait = WaitSeconds(WaitDuration);
  co_await wait;
}

// Plays the draw only: the handler sets no zone and adds nothing to the hand itself, and
// GoingToHand is just passed on to the view.
engine::Routine DrawACard::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientCard> card = Refuse::UnlessOwnedCard(state, "DrawACard", LivingCardID);
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(state.NetState(), "DrawACard", PlayerLivingID, "player");
  ICardViews& views = state.Presentation().Cards();
  const int32_t id = LivingCardID;
  // Kept as a copy, so the whole draw, including the wait after the animation, uses one set of
  // values.
  const CardTuning tuning = TuningOf(state, id);
  if (card->HasCardDetail()) views.SwitchCardFrame(id, false, false, Overlay(state, *card, false), false);
  state.Presentation().Board().PlaySideSound(OwnerOf(*card), "CardDraw", "");
  float speed = tuning.DrawCardSpeedFactor;
  if (BattleTutorial::InNueMode && state.NetState().GlobalTurnCount <= 1) speed = tuning.NUEDraw3SpeedFactor;
  // Written as a negated test because NaN fails every comparison; speed <= 0 would let it through.
  if (!(speed > 0.0f)) speed = 1.0f;  // a zero or NaN factor would stall the stream
  const bool local = IsLocal(state, player->LivingID());
  // -1 means "use the tuning", compared with a small tolerance as it is a float. -1 gives |0| and
  // takes CardDrawRevealTime; 0.5 gives 1.5 and is used as sent.
  const float reveal = std::fabs(RevealTime + 1.0f) < 1e-4f ? tuning.CardDrawRevealTime : RevealTime;
  if (!card->IsCardBackNull()) {
    engine::Routine draw = views.DrawCardView(id, player->LivingID(), local, GoingToHand, speed, reveal);
    co_await draw;
    views.ResetCardTransform(id);
  }
  // Same -1 rule as the reveal time. The factor shortens the wait as well: 0.6 seconds at speed 2
  // waits 0.3. A card without a view still waits, so the stream keeps its pace.
  const float interval = std::fabs(DrawInterval + 1.0f) < 1e-4f ? tuning.CardDrawInterval : DrawInterval;
  engine::Routine wait = WaitSeconds(interval / speed);
  co_await wait;
}

// Handles the cards strictly one after another: present if needed, play the effects, destroy, then
// the pawn slot.
engine::Routine DiscardCards::ProcessMessageClient(ClientStateBehaviour& state) {
  if (DiscardCardIDs.empty()) co_return;
  Refuse::UnlessKnownZone("DiscardCards", DiscardCardIDs.front(), FinalLocation);
  engine::Ref<ClientStateBehaviour> hub(&state);
  // The null test comes first, so without a local player nothing is presented.
  const bool shownToLocal =
      state.LocalPlayer() && std::find(PlayersToPresent.begin(), PlayersToPresent.end(),
                                       state.LocalPlayer()->LivingID()) != PlayersToPresent.end();
  for (int32_t id : DiscardCardIDs) {
    std::shared_ptr<ClientCard> card;
    // Unlike the move messages, an unknown or ownerless card is skipped rather than refused, so
    // the rest of the list is still discarded.
    if (!state.NetState().TryFindNetObject<ClientCard>(id, card) || !card->Player()) continue;
    card->SetClientState(hub);
    // A copy for each card, so clearing it below affects neither the message nor the next card.
    bool countered = IsCountered;
    if (shownToLocal && !BurnCard) {
      engine::Routine present = card->PresentCard(hub, false, std::nullopt, false);
      co_await present;
      engine::Routine reveal = WaitSeconds(TuningOf(state, id).CardDrawRevealTime);
      co_await reveal;
    } else if (shownToLocal) {
      // A burnt card that would have been shown skips the presentation and also keeps the pawn
      // slot from being removed below.
      countered = false;
    }
    card->PlayDestructionEffects();
    engine::Routine destroy = card->CardDestroy(hub, FinalLocation, true, false);
    co_await destroy;
    // The player is tested again because the card has been through several waits and CardDestroy
    // since the first test.
    if (countered && card->Player()) state.Presentation().Board().RemovePawnSlot(card->Player()->LivingID());
  }
}

}  // namespace Corvane

// Client handlers of the messages that announce battle objects: cards known
// by id, card faces, lands, enchantments and the records of dead pawns,
// artifacts and enchantments. A rejoin repeats creations, so the kinds the
// server may announce again (cards, lands, enchantments) find an existing
// object of their kind first; the records always create. Every id and list
// is checked before anything is made, so a refused message leaves nothing
// half made.
#include <string>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/link/handlers/HandlerSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/CreateCard.h"
#include "battle/protocol/messages/CreateCardFaces.h"
#include "battle/protocol/messages/CreateCards.h"
#include "battle/protocol/messages/CreateDeadEnchantment.h"
#include "battle/protocol/messages/CreateDeadObject.h"
#include "battle/protocol/messages/CreateEnchantment.h"
#include "battle/protocol/messages/CreateLand.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// The registered object of kind T under the id, or null when the id is
// free; an id taken by another kind is refused.
template <class T>
std::shared_ptr<T> ExistingOrNone(const NetGameState& net, std::string_view message, int32_t id) {
  Refuse::UnlessValidId(message, id);
  std::shared_ptr<NetObject> found = net.FindNetObject(id);
  if (!found) return nullptr;
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(found);
  if (!typed) throw HandlerRefusal(message, id, Refuse::WhyNot(found.get(), typeid(T)));
  return typed;
}

template <class T>
std::shared_ptr<T> FindOrCreate(ClientStateBehaviour::ClientNetGameState& net, std::string_view message,
                                int32_t id) {
  std::shared_ptr<T> object = ExistingOrNone<T>(net, message, id);
  return object ? object : net.CreateNetObject<T>(id);
}

using Handlers::WaitSeconds;

// The side whose slots a new card's view starts at: the owner's, or with
// Enemy the other player's.
int32_t ViewSide(ClientStateBehaviour& state, const ClientPlayer& owner, SharedConstants::PlayerType type) {
  if (type != SharedConstants::PlayerType::Enemy) return owner.LivingID();
  for (const auto& player : state.NetState().Players)
    if (player && player->LivingID() != owner.LivingID()) return player->LivingID();
  return owner.LivingID();
}

// A card known only by id gets the empty view of its zone: the deck slot
// (scaled to it), the graveyard slot (scaled to the deck), the deck slot for
// the hand and the mulligan; the later zones none.
void CreateZoneView(ClientCard& card, int32_t side, SharedConstants::CardLocation zone) {
  using CardLocation = SharedConstants::CardLocation;
  switch (zone) {
    case CardLocation::Deck:
      card.CreateEmpty({side, CardAnchor::DeckSlot}, true);
      break;
    case CardLocation::Graveyard:
      card.CreateEmpty({side, CardAnchor::GraveyardSlot}, true);
      break;
    case CardLocation::Hand:
    case CardLocation::Mulligan:
      card.CreateEmpty({side, CardAnchor::DeckSlot}, false);
      break;
    default:
      break;
  }
}

}  // namespace

engine::Routine CreateCard::ProcessMessageClient(ClientStateBehaviour& state) {
  using CardLocation = SharedConstants::CardLocation;
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateCard", PlayerLivingID, "owner");
  Refuse::UnlessKnownZone("CreateCard", LivingID, Location);
  ExistingOrNone<ClientCard>(net, "CreateCard", LivingID);
  if (IsTurnBegin) {
    engine::Routine before = WaitSeconds(state.UIPrefs().TurnBeginCardDrawDelay);
    co_await before;
  }
  // The wait may have let another message register the id.
  std::shared_ptr<ClientCard> card = FindOrCreate<ClientCard>(net, "CreateCard", LivingID);
  card->SetPlayer(owner);
  card->MoveCardToZone(Location);
  card->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  if (!card->IsCardBackNull()) co_return;
  const int32_t side = ViewSide(state, *owner, LocationPlayerType);
  ICardViews& views = state.Presentation().Cards();
  switch (Location) {
    case CardLocation::Deck: {
      card->CreateEmpty({side, CardAnchor::DeckSlot}, true);
      if (IsTurnBegin) {
        engine::Routine after = WaitSeconds(state.UIPrefs().TurnBeginDelayAfterCardDraw);
        co_await after;
      }
      break;
    }
    case CardLocation::Hand:
      if (state.Rejoining()) {
        card->CreateEmpty({side, CardAnchor::DeckSlot}, false);
        // The local player's own card shows its face from the start; the
        // face built for it later takes the empty view's turn over.
        if (!card->ShowCardBack(state)) views.TurnCardFaceUp(LivingID);
        break;
      }
      card->CreateEmpty({side, CardAnchor::Hand}, false);
      views.SetCardViewVisible(LivingID, CardViewKind::Empty, true);
      state.Presentation().Board().AddCardToHand(owner->LivingID(), LivingID);
      views.SwitchCardFrame(LivingID, true, true, !card->HasCardDetail() || views.IsOverlayCard(LivingID),
                            false);
      state.Presentation().Board().EnableCardGlow(owner->LivingID());
      break;
    case CardLocation::Destroyed:
    case CardLocation::Board:
    case CardLocation::Resolving: {
      // The board has no place for a view to start at another object's
      // view, so a card coming from a playable starts at the deck too.
      card->CreateEmpty({side, CardAnchor::DeckSlot}, false);
      const bool fromPlayable = PawnLivingID && net.FindNetObject(*PawnLivingID) != nullptr;
      const bool local = state.LocalPlayer() && state.LocalPlayer()->LivingID() == owner->LivingID();
      if (fromPlayable && !local) views.ShowCardBackObject(LivingID);
      break;
    }
    default:
      break;
  }
}

engine::Routine CreateCards::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateCards", PlayerLivingID, "owner");
  Refuse::UnlessSameCount("CreateCards", "CardLivingIDs and CardLocations", CardLivingIDs.size(),
                          CardLocations.size());
  for (int32_t id : CardLivingIDs) ExistingOrNone<ClientCard>(net, "CreateCards", id);
  for (std::size_t i = 0; i < CardLivingIDs.size(); ++i) {
    std::shared_ptr<ClientCard> card = FindOrCreate<ClientCard>(net, "CreateCards", CardLivingIDs[i]);
    card->SetPlayer(owner);
    card->MoveCardToZone(CardLocations[i]);
    card->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
    CreateZoneView(*card, owner->LivingID(), CardLocations[i]);
  }
  co_return;
}

engine::Routine CreateCardFaces::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateCardFaces", PlayerLivingID, "owner");
  const std::size_t n = CardLivingIDs.size();
  Refuse::UnlessSameCount("CreateCardFaces", "CardLivingIDs and Definitions", n, Definitions.size());
  Refuse::UnlessSameCount("CreateCardFaces", "CardLivingIDs and BBVariables", n, BBVariables.size());
  Refuse::UnlessSameCount("CreateCardFaces", "CardLivingIDs and CardsManaCost", n, CardsManaCost.size());
  Refuse::UnlessSameCount("CreateCardFaces", "CardLivingIDs and CardsPower", n, CardsPower.size());
  Refuse::UnlessSameCount("CreateCardFaces", "CardLivingIDs and CardsHealth", n, CardsHealth.size());
  Refuse::UnlessSameCount("CreateCardFaces", "CardLivingIDs and Locations", n, Locations.size());
  for (SharedConstants::CardLocation zone : Locations) {
    // Named by the first card: the list has no id of its own.
    Refuse::UnlessKnownZone("CreateCardFaces", n ? CardLivingIDs.front() : 0, zone);
  }
  std::vector<std::shared_ptr<ClientCard>> cards;
  for (int32_t id : CardLivingIDs)
    cards.push_back(Refuse::UnlessFound<ClientCard>(net, "CreateCardFaces", id));
  for (std::size_t i = 0; i < n; ++i) {
    ClientCard& card = *cards[i];
    card.BBVariables = BBVariables[i];
    card.SetCanonManaCost(CardsManaCost[i]);
    card.SetCanonPower(CardsPower[i]);
    card.SetCanonHealth(CardsHealth[i]);
    card.SetDefinition(Definitions[i]);
    card.SetPlayer(owner);
    card.MoveCardToZone(Locations[i]);
    card.SetClientState(engine::Ref<ClientStateBehaviour>(&state));
    card.ShowFaceDown(state, owner->LivingID());
    engine::Routine populate = card.PopulateCard(cards[i], true);
    co_await populate;
    if (card.HasCardDetail() && card.ProxyObject && i < CardsGraphIDs.size())
      card.ProxyObject->AssignGraphIds(CardsGraphIDs[i]);
    engine::Routine place = card.PlaceOnLand();
    co_await place;
  }
}

engine::Routine CreateLand::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateLand", PlayerLivingID, "owner");
  std::shared_ptr<ClientLand> land = FindOrCreate<ClientLand>(net, "CreateLand", LivingID);
  Tolvar::Log::Assert(static_cast<bool>(BBVariables), "Received null BBVariables, for card: {0}", Definition);
  land->BBVariables = BBVariables;
  land->SetDefinition(Definition);
  land->SetPlayer(owner);
  owner->Land = land;
  land->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  // The view places itself under its side's land placement.
  engine::Routine create = land->CreateLand({}, engine::Quaternion::identity(), GraphIds);
  co_await create;
}

engine::Routine CreateEnchantment::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateEnchantment", PlayerLivingID, "owner");
  std::shared_ptr<ClientEnchantment> enchantment =
      ExistingOrNone<ClientEnchantment>(net, "CreateEnchantment", LivingID);
  const engine::Ref<ClientStateBehaviour> hub(&state);
  if (!enchantment) {
    enchantment = net.CreateNetObject<ClientEnchantment>(LivingID);
    enchantment->Initialize(LivingID, owner, Definition, hub, BBVariables);
    engine::Routine set = enchantment->SetEnchantmentProxy();
    co_await set;
  } else {
    // A proxy of one template bound to another definition would run the
    // wrong graphs.
    if (enchantment->Definition() != Definition)
      throw HandlerRefusal("CreateEnchantment", LivingID,
                           "Recreating an enchantment with different definition.");
    enchantment->Initialize(LivingID, owner, Definition, hub, BBVariables);
    if (!enchantment->ProxyAgent()) {
      engine::Routine set = enchantment->SetEnchantmentProxy();
      co_await set;
    } else {
      enchantment->ResetEnchantmentProxy();
    }
  }
  if (GraphIDs && !GraphIDs->empty() && enchantment->ProxyAgent())
    enchantment->ProxyAgent()->AssignGraphIds(*GraphIDs);
}

engine::Routine CreateDeadObject::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  Refuse::UnlessNewId(net, "CreateDeadObject", LivingID);
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateDeadObject", PlayerLivingID, "owner");
  const engine::Ref<ClientStateBehaviour> hub(&state);
  if (Artifact) {
    std::shared_ptr<ClientArtifact> artifact = net.CreateNetObject<ClientArtifact>(LivingID);
    artifact->SetDefinition(Definition);
    artifact->SetPlayer(owner);
    artifact->SetClientState(hub);
    artifact->BBVariables = BBVariables;
  } else {
    std::shared_ptr<ClientPawn> pawn = net.CreateNetObject<ClientPawn>(LivingID);
    pawn->SetDefinition(Definition);
    pawn->SetPlayer(owner);
    pawn->SetClientState(hub);
    pawn->SetBBVariables(BBVariables);
  }
  co_return;
}

engine::Routine CreateDeadEnchantment::ProcessMessageClient(ClientStateBehaviour& state) {
  auto& net = state.NetState();
  Refuse::UnlessNewId(net, "CreateDeadEnchantment", LivingID);
  std::shared_ptr<ClientPlayer> owner =
      Refuse::UnlessFound<ClientPlayer>(net, "CreateDeadEnchantment", PlayerLivingID, "owner");
  std::shared_ptr<ClientEnchantment> enchantment = net.CreateNetObject<ClientEnchantment>(LivingID);
  enchantment->Initialize(LivingID, owner, Definition, engine::Ref<ClientStateBehaviour>(&state),
                          BBVariables);
  co_return;
}

}  // namespace Corvane

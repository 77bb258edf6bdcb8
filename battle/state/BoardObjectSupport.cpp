/*
 * Reads ids out of the variable maps of board objects, reports attacker counts to the board view,
 * sends source cards to the graveyard and installs default graphs. The functions keep no state of
 * their own and work only on what is passed in. Missing data ends in an empty text, a null pointer
 * or an early return; a graph that fails is logged, while an owner of the wrong kind throws.
 */
#include "battle/state/BoardObjectSupport.h"

#include <memory>
#include <stdexcept>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/Log.h"
#include "engine/RawAsset.h"
#include "engine/TypeInfo.h"
#include "platform/graph/GraphReader.h"

namespace Corvane {
namespace {

std::string TextOf(const ImmutableBBVariables* map, std::string_view key) {
  std::string value;
  if (map) map->TryGetValue(key, value);
  return value;
}

}  // namespace

std::string BoardObjectSupport::CardIdOf(const ImmutableBBVariables* map) { return TextOf(map, "CardID"); }

std::string BoardObjectSupport::VariantIdOf(const ImmutableBBVariables* map) {
  return TextOf(map, "VariantId");
}

void BoardObjectSupport::ReportAttackers(ClientStateBehaviour& hub, const ClientPlayer& owner) {
  int32_t attackers = 0;
  int32_t legendary = 0;
  for (const std::shared_ptr<NetPawn>& p : owner.AttackingPawns) {
    ++attackers;
    // An entry that is no ClientPawn, or has no proxy, still counts as an attacker but not as a
    // legendary one: three entries of which one has a legendary proxy report 3 and 1.
    const auto* pawn = dynamic_cast<const ClientPawn*>(p.get());
    if (pawn && pawn->ProxyObject && pawn->ProxyObject->Legendary) ++legendary;
  }
  hub.Presentation().Board().UpdateAttackerCallback(owner.LivingID(), attackers, legendary);
}

void BoardObjectSupport::AddCardToGraveyard(const NetObject& playable, const NetGameState& state) {
  int32_t cardId = 0;
  if (!playable.BBVariables || !playable.BBVariables->TryGetValue("CardLivingID", cardId)) return;
  std::shared_ptr<ClientCard> card;
  if (!state.TryFindNetObject<ClientCard>(cardId, card)) return;
  // A card already in the graveyard is left alone, so a second call for the same object does not
  // set the location again.
  if (card->Location() != SharedConstants::CardLocation::Graveyard)
    card->SetLocation(SharedConstants::CardLocation::Graveyard);
}

ClientPlayer* BoardObjectSupport::ClientOwner(NetPlayer* owner, std::string_view kind, int32_t livingId) {
  if (!owner) return nullptr;
  auto* client = dynamic_cast<ClientPlayer*>(owner);
  if (!client)
    throw std::logic_error("The owner of " + std::string(kind) + " " + std::to_string(livingId) +
                           " is no client player");
  return client;
}

void BoardObjectSupport::GiveGraphAsset(CardBehaviourTree& owner, const engine::Object* asset,
                                        std::string_view whose) {
  // A null asset also gives a null document, so it takes the same logged path as an asset of
  // another type.
  const auto* document = dynamic_cast<const engine::RawAsset*>(asset);
  const std::string where = std::string(whose) + " default " + owner.type().name + " graph";
  if (!document || document->kind() != "graph") {
    Tolvar::Log::Error("Graphs", where + " is not a graph asset");
    return;
  }
  try {
    // The document is read before SetGraph is called, so a read that throws leaves the owner's
    // graph as it was.
    owner.SetGraph(platform::graph::ReadGraph(document->text()));
  } catch (const std::exception& e) {
    Tolvar::Log::Error("Graphs", where + " does not read: " + e.what());
  }
}

}  // namespace Corvane

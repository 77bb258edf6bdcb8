#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace Corvane {

class CardBehaviourTree;
class ClientPlayer;
class NetPlayer;
class ClientStateBehaviour;
class ImmutableBBVariables;
class NetGameState;
class NetObject;

// What the client kinds of board objects (pawns, artifacts, lands) read
// alike from their variable maps and tell their owner's side alike. Main
// thread only.
struct BoardObjectSupport {
  // The map's "CardID" (the card object the view shows); empty without a
  // map or without the key.
  static std::string CardIdOf(const ImmutableBBVariables* map);
  // The map's "VariantId" (e.g. "Foil"); empty without one.
  static std::string VariantIdOf(const ImmutableBBVariables* map);
  // Gives a new graph owner a default graph of a container: a graph document
  // of the bundles (a raw asset of the kind "graph"). An asset that is no
  // graph or does not read is logged ("<whose> default <type> graph ...")
  // and leaves the owner without a graph.
  static void GiveGraphAsset(CardBehaviourTree& owner, const engine::Object* asset, std::string_view whose);
  // The owner's side view learns how many of its pawns attack and how many
  // of those are legendary.
  static void ReportAttackers(ClientStateBehaviour& hub, const ClientPlayer& owner);
  // The card the object came from ("CardLivingID" of its map) goes to the
  // graveyard unless it is there already; nothing without such a card.
  static void AddCardToGraveyard(const NetObject& playable, const NetGameState& state);
  // The owner as the client's kind of player; none without an owner. An
  // owner of another kind is a programming error (std::logic_error naming
  // the object's kind and id).
  static ClientPlayer* ClientOwner(NetPlayer* owner, std::string_view kind, int32_t livingId);
};

}  // namespace Corvane

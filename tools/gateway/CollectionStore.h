#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"

namespace gateway {

// A small in-memory store of one player's cards, crafting materials and deck
// feed, served on a GatewayServer. Every route is a POST answered with the
// envelope {"success","payload","error"}:
//   <base>/cards           every card with the player's copies (no body)
//   <base>/cardsFiltered   the same, filtered by the body's colours, types,
//                          rarities, costs, finish and search text
//   <base>/allCards        the card definitions, filtered the same way
//   <base>/cardsSeen       {"ids"}: those cards are no longer new
//   <base>/craftingInfo    recipes, materials and recyclable copies
//   <base>/craft           a recipe: one more copy of its card for its costs,
//                          answered with the locker that holds it (put into
//                          the locker sink's store when one is set, so that
//                          the client can claim it there); a refusal answers
//                          400 {"message": text key}
//   <base>/recycle         copies past a card's allowed count become
//                          RecycleMaterial, RecycleAmount each
//   <base>/feed            the deck feed (featured deck, suggested decks,
//                          "refreshAt" when set)
//   <base>/feedViewed      {"ids"}: marks feed decks viewed
// Colours are bit sets as on the cards (White 1, Blue 2, Black 4, Red 8,
// Green 16; 0 colourless); a filter names them as in the client's query
// colours. FailFeedMarks(n) makes the next n marks answer 500 (after
// recording them). Thread-safe: the server's workers call the handlers.
class CollectionStore {
 public:
  static constexpr int32_t RecycleMaterial = 1;
  static constexpr int32_t RecycleAmount = 5;

  struct Card {
    std::string id;  // GUID text of the card's definition
    std::string tolvarId;
    std::string cardType = "Creature";  // a card type's member name
    std::vector<std::string> subTypes;
    int32_t cost = 0;
    int32_t setId = 0;              // the client's set number
    std::string rarity = "Common";  // a rarity's member name
    int32_t color = 0;              // colour bits
    std::string wayriderId;         // a signature card's hero; empty: none
    int32_t count = 0;              // copies the player owns
    int32_t allowedCount = 2;
    std::string variationId;  // empty: the plain finish
    bool legendary = false;
    bool isNew = false;
    int32_t power = 1, health = 1;
    bool visible = true;  // false: no deck may hold it
  };
  struct Recipe {
    std::string cardId;
    std::string variationId;
    std::map<int32_t, int32_t> costs;  // material number -> amount
  };
  struct FeedDeck {
    std::string id;
    std::string name;
    std::optional<std::string> description;
    std::string wayriderId;
    DeckStore::Card land;
    std::vector<DeckStore::Card> cards;
    std::vector<std::string> highlighted;
    // The colours of its cards, as DeckColors gives them.
    std::vector<int32_t> colors;
  };

  explicit CollectionStore(GatewayServer& server, std::string base = "/api");
  CollectionStore(const CollectionStore&) = delete;
  CollectionStore& operator=(const CollectionStore&) = delete;

  // The "Paths" members of a configuration naming these routes.
  std::string ConfigPaths() const;

  // Adds a card, or replaces the one of the same id and finish.
  void AddCard(Card card);
  std::vector<Card> Cards() const;
  // Adds a recipe, or replaces the one of the same card and finish (a price
  // change).
  void AddRecipe(Recipe recipe);
  void SetMaterial(int32_t material, int32_t amount);
  // Takes a crafted copy's item (a card sku) and returns the locker it was
  // put in ({"lockerId", "sku"}); called under the store's lock.
  using LockerSink = std::function<boost::json::object(boost::json::value sku)>;
  void SetLockerSink(LockerSink sink);
  int32_t Material(int32_t material) const;
  void SetFeed(std::optional<FeedDeck> featured, std::vector<FeedDeck> suggested,
               std::optional<double> refreshAt = std::nullopt);
  // Feed decks marked viewed so far, in the order received.
  std::vector<std::string> ViewedDecks() const;
  void FailFeedMarks(int count);

 private:
  struct State;
  GatewayServer& server_;
  std::string base_;
  std::shared_ptr<State> state_;
};

// The local gateway's starter player from a content folder laid out as the
// repository's content/: every card of cards/starter/ (the copies the decks
// hold, at least one of each card it may play), and from gateway/decks.json
// the heroes with their colours, a locked deck per hero, a recipe, the
// materials and the deck feed. std::runtime_error naming the file on
// anything it cannot read.
void SeedDemoPlayer(DeckStore& decks, CollectionStore& collection, const std::filesystem::path& content);

}  // namespace gateway

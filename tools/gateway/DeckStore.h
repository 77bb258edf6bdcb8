#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/gateway/GatewayServer.h"

namespace boost::json {
class object;
}

namespace gateway {

// A small in-memory store of one player's decks and the hero roster, served
// on a GatewayServer:
//   GET    <base>/deck                 every deck (bare array)
//   POST   <base>/deck                 create: {"deckId"}
//   PUT    <base>/deck/<id>            edit name and cards: {"deckId"}
//   DELETE <base>/deck/<id>            delete ({}); locked decks refuse (400)
//   POST   <base>/deckLink             {"success":true,"payload": link}
//   GET    /deck/link/<n>              the linked deck, as received decks travel
//   POST   <base>/suggestedDeck        {"success","payload": suggested deck}
//   GET    <base>/wayriders            the roster (bare array)
// A hero holds at most MaxDecksPerHero unlocked decks; a create past that
// answers 400. FailCreates(n) makes the next n creates answer 500 (after
// recording them), to test what callers do with a failed create.
// Thread-safe: the server's workers call the handlers.
class DeckStore {
 public:
  static constexpr int MaxDecksPerHero = 3;

  struct Card {
    std::string cardId;
    std::string variationId;
    int32_t count = 1;
  };
  struct Deck {
    std::string id;
    std::string wayriderId;
    std::string name;
    bool locked = false;
    Card land;
    std::vector<Card> cards;
    std::string source;
  };

  explicit DeckStore(GatewayServer& server, std::string base = "/api");
  DeckStore(const DeckStore&) = delete;
  DeckStore& operator=(const DeckStore&) = delete;

  // The "Paths" members of a configuration naming these routes.
  std::string ConfigPaths() const;

  // colors: the hero's colour bits, one element per colour (White 1, Blue 2,
  // Black 4, Red 8, Green 16).
  void AddHero(const std::string& wayriderId, bool owned = true, std::vector<int32_t> colors = {});
  // What the roster says of a hero added before: the league that unlocks it
  // ("" none), its store offer (null none) and its signature cards (an array
  // of {"id", "variationId", "count"}).
  void SetHeroRecruitment(const std::string& wayriderId, std::string requiredLeague, std::string storeSkuJson,
                          std::string signatureCardsJson = "[]");
  // The roster's signature cards of a hero added before (an array of card
  // records as the collection serves them).
  void SetSignatureCards(const std::string& wayriderId, std::string signatureCardsJson);
  // Adds a deck as stored (its id is given one when empty); returns the id.
  std::string AddDeck(Deck deck);
  std::vector<Deck> Decks() const;
  void FailCreates(int count);
  // Cards of these ids are lands: a create or an edit keeps the first of
  // them as the deck's land instead of among its cards.
  void SetLandIds(std::vector<std::string> ids);
  // The colour bits of each card id; a served deck's "cardColors" are those
  // of its cards (DeckColors). A card not named here counts as colourless.
  void SetCardColors(std::map<std::string, int32_t> colorOf);
  // The link address of the deck served at "/deck/link/<n>".
  std::string LinkFor(const Deck& deck);

 private:
  struct State;
  GatewayServer& server_;
  std::string base_;
  std::shared_ptr<State> state_;
};

// The wire form of a deck's card entry: {"cardId", "variationId", "count"}.
boost::json::object CardJson(const DeckStore::Card& card);

// The colours of a deck's cards, its land among them: one element per colour
// any of them holds (White 1, Blue 2, Black 4, Red 8, Green 16, in this
// order); none when every card is colourless.
std::vector<int32_t> DeckColors(const DeckStore::Card& land, const std::vector<DeckStore::Card>& cards,
                                const std::map<std::string, int32_t>& colorOf);

}  // namespace gateway

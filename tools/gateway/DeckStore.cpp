/*
 * Keeps decks, heroes and shared deck links in memory and answers the deck routes from them as
 * JSON. The constructor registers the handlers; create and edit bodies pass through BodyOf,
 * CardsOf and SplitLand before they reach the stored decks, and DeckJson turns those decks back
 * into a reply. Handlers and public methods share one State guarded by a single mutex that is not
 * recursive, so code holding it must not call a method that locks again. Land ids have to be set
 * before decks are posted, because the land is split off at that moment.
 */
#include "tools/gateway/DeckStore.h"

#include <algorithm>
#include <stdexcept>

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace gateway {

namespace json = boost::json;

// Held through a shared_ptr, so handlers that capture it keep the data alive on their own.
struct DeckStore::State {
  std::mutex mu;
  std::vector<Deck> decks;
  struct Hero {
    std::string id;
    bool owned = false;
    std::vector<int32_t> colors;
    std::string requiredLeague;
    // This and signatureCards hold JSON text that is parsed each time the heroes are listed, so it
    // must be valid before it is stored.
    std::string storeSku = "null";
    std::string signatureCards = "[]";
  };
  std::vector<Hero> heroes;
  // Keyed by the whole request path, such as /deck/link/1, not by the number alone.
  std::map<std::string, Deck> links;
  std::vector<std::string> lands;
  std::map<std::string, int32_t> colors;
  // Only ever counts up, so a deleted deck's generated id is not given out again.
  int nextId = 1;
  int failCreates = 0;

  // Moves the first land among the deck's cards to its land.
  void SplitLand(Deck& deck) const {
    auto land = std::find_if(deck.cards.begin(), deck.cards.end(), [&](const Card& c) {
      return std::find(lands.begin(), lands.end(), c.cardId) != lands.end();
    });
    // With no land among the cards, deck.land stays as the caller left it.
    if (land == deck.cards.end()) return;
    deck.land = *land;
    deck.land.count = 1;
    // Only one copy moves: a land entry with count 3 leaves 2 among the cards, and one with count
    // 1 is removed. The entry was copied to deck.land first because erasing invalidates the
    // iterator.
    if (--land->count == 0) deck.cards.erase(land);
  }
};

json::object CardJson(const DeckStore::Card& card) {
  return {{"cardId", card.cardId}, {"variationId", card.variationId}, {"count", card.count}};
}

// ORs the colour bits of the land and the cards, then lists the set bits in ascending order. A
// land of 2 and a card of 5 give 7, hence {1, 2, 4}. Cards missing from colorOf add nothing, so a
// deck of unknown cards yields an empty list.
std::vector<int32_t> DeckColors(const DeckStore::Card& land, const std::vector<DeckStore::Card>& cards,
                                const std::map<std::string, int32_t>& colorOf) {
  int32_t all = 0;
  const auto add = [&](const DeckStore::Card& card) {
    if (auto it = colorOf.find(card.cardId); it != colorOf.end()) all |= it->second;
  };
  add(land);
  for (const DeckStore::Card& card : cards) add(card);
  std::vector<int32_t> colors;
  for (int32_t bit : {1, 2, 4, 8, 16})
    if (all & bit) colors.push_back(bit);
  return colors;
}

namespace {

using store::Bad;
using store::Text;

json::object DeckJson(const DeckStore::Deck& deck, const std::map<std::string, int32_t>& colorOf) {
  json::array cards;
  int32_t total = 0;
  for (const auto& card : deck.cards) {
    cards.push_back(CardJson(card));
    // Sums copies, not entries, and leaves the land out: entries of 2 and 1 give a displayCount of
    // 3.
    total += card.count;
  }
  return {{"cards", cards},
          {"ExternalPlayerId", "player-1"},
          {"id", deck.id},
          {"locked", deck.locked},
          {"wayriderId", deck.wayriderId},
          {"land", CardJson(deck.land)},
          {"name", deck.name},
          {"slot", 0},
          {"displayCount", total},
          {"maxCount", 30},
          {"cardColors", json::value_from(DeckColors(deck.land, deck.cards, colorOf))}};
}

// The card list of a create or edit body: "cardVariations" (one pair per
// copy) folded into counted entries.
std::vector<DeckStore::Card> CardsOf(const json::object& body) {
  std::vector<DeckStore::Card> cards;
  const json::value* pairs = body.if_contains("cardVariations");
  if (!pairs || !pairs->is_array()) throw std::invalid_argument("cardVariations is not a list");
  for (const json::value& pair : pairs->as_array()) {
    if (!pair.is_object()) throw std::invalid_argument("a card variation is not an object");
    DeckStore::Card card{Text(pair.as_object(), "cardId"), Text(pair.as_object(), "variationId"), 1};
    // Both ids must match to share an entry, so two finishes of one card stay apart. The pairs (a,
    // x), (a, x), (a, y) become a/x with count 2 and a/y with count 1, in order of first
    // appearance.
    auto same = std::find_if(cards.begin(), cards.end(), [&](const DeckStore::Card& c) {
      return c.cardId == card.cardId && c.variationId == card.variationId;
    });
    if (same != cards.end()) {
      ++same->count;
    } else {
      cards.push_back(card);
    }
  }
  return cards;
}

// Malformed JSON makes parse throw as well, so callers handle both cases with one catch of
// std::exception.
json::object BodyOf(const RecordedRequest& request) {
  json::value v = json::parse(request.body);
  if (!v.is_object()) throw std::invalid_argument("the body is not an object");
  return v.as_object();
}

}  // namespace

DeckStore::DeckStore(GatewayServer& server, std::string base)
    : server_(server), base_(std::move(base)), state_(std::make_shared<State>()) {
  auto state = state_;
  server_.SetHandler(base_ + "/deck", [state](const RecordedRequest& request) -> ScriptedReply {
    std::lock_guard lock(state->mu);
    if (request.method == "GET") {
      json::array decks;
      for (const Deck& deck : state->decks) decks.push_back(DeckJson(deck, state->colors));
      return ScriptedReply::Json(json::serialize(decks));
    }
    if (request.method != "POST") return ScriptedReply::Text("method not allowed", 405);
    // Comes before the body is read, so a scripted failure stores no deck and uses no id. GET
    // requests were answered above and do not spend one.
    if (state->failCreates > 0) {
      --state->failCreates;
      return ScriptedReply::Text("deck store unavailable", 500);
    }
    json::object body;
    Deck deck;
    try {
      body = BodyOf(request);
      deck.cards = CardsOf(body);
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    deck.wayriderId = Text(body, "wayriderId");
    deck.name = Text(body, "name");
    deck.source = Text(body, "source");
    state->SplitLand(deck);
    // Locked decks do not count towards the hero's limit. The check runs before an id is drawn, so
    // a refused create leaves nextId alone.
    const auto own = std::count_if(state->decks.begin(), state->decks.end(), [&](const Deck& d) {
      return d.wayriderId == deck.wayriderId && !d.locked;
    });
    if (own >= MaxDecksPerHero) return Bad("the hero holds " + std::to_string(MaxDecksPerHero) + " decks");
    deck.id = "deck-" + std::to_string(state->nextId++);
    state->decks.push_back(deck);
    return ScriptedReply::Json(json::serialize(json::object{{"deckId", deck.id}}));
  });
  server_.SetPrefixHandler(
      base_ + "/deck", [state, prefix = base_ + "/deck/"](const RecordedRequest& request) {
        std::lock_guard lock(state->mu);
        const std::string id = request.path.substr(prefix.size());
        auto deck =
            std::find_if(state->decks.begin(), state->decks.end(), [&](const Deck& d) { return d.id == id; });
        if (deck == state->decks.end()) return ScriptedReply::Text("no deck " + id, 404);
        // Tested before the method, so a locked deck can be neither deleted nor edited through
        // this route.
        if (deck->locked) return Bad("the deck is locked");
        if (request.method == "DELETE") {
          state->decks.erase(deck);
          return ScriptedReply::Json("{}");
        }
        if (request.method != "PUT") return ScriptedReply::Text("method not allowed", 405);
        try {
          const json::object body = BodyOf(request);
          if (body.contains("id")) return Bad("the id travels in the path");
          // CardsOf builds the full list before the assignment, so a bad cardVariations leaves the
          // stored cards as they were.
          deck->cards = CardsOf(body);
          // Cleared first because SplitLand sets the land only when it finds one; otherwise the
          // previous land would survive an edit that has none.
          deck->land = {};
          deck->name = Text(body, "name");
          state->SplitLand(*deck);
        } catch (const std::exception& e) {
          return Bad(e.what());
        }
        return ScriptedReply::Json(json::serialize(json::object{{"deckId", id}}));
      });
  server_.SetHandler(base_ + "/wayriders", [state](const RecordedRequest&) {
    std::lock_guard lock(state->mu);
    json::array heroes;
    for (const State::Hero& hero : state->heroes)
      heroes.push_back(json::object{{"id", hero.id},
                                    {"colors", json::value_from(hero.colors)},
                                    {"signatureCards", json::parse(hero.signatureCards)},
                                    {"enabled", true},
                                    {"owned", hero.owned},
                                    {"requiredLeague", hero.requiredLeague},
                                    {"storeSku", json::parse(hero.storeSku)}});
    return ScriptedReply::Json(json::serialize(heroes));
  });
  // Captures this, unlike the other handlers, because LinkFor needs server_ to build the URL, so
  // the DeckStore must still exist when the route is called. It takes no lock itself, since
  // LinkFor locks the same mutex. The deck skips SplitLand, so a land stays among its cards.
  server_.SetHandler(base_ + "/deckLink", [this](const RecordedRequest& request) {
    Deck deck;
    try {
      const json::object body = BodyOf(request);
      deck.cards = CardsOf(body);
      deck.wayriderId = Text(body, "wayriderId");
      deck.name = Text(body, "name");
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    return ScriptedReply::Json(json::serialize(json::object{{"success", true}, {"payload", LinkFor(deck)}}));
  });
  server_.SetPrefixHandler("/deck/link", [state](const RecordedRequest& request) {
    std::lock_guard lock(state->mu);
    auto link = state->links.find(request.path);
    if (link == state->links.end()) return ScriptedReply::Text("no such link", 404);
    const Deck& deck = link->second;
    json::array ids, pairs;
    // Undoes the folding of CardsOf: an entry with count 2 is written twice, and ids and pairs
    // stay aligned by index. Only deck.cards is written out, not deck.land.
    for (const Card& card : deck.cards)
      for (int32_t i = 0; i < card.count; ++i) {
        ids.push_back(json::value(card.cardId));
        pairs.push_back(json::object{{"cardId", card.cardId}, {"variationId", card.variationId}});
      }
    return ScriptedReply::Json(json::serialize(json::object{{"wayriderId", deck.wayriderId},
                                                            {"name", deck.name},
                                                            {"cards", ids},
                                                            {"cardVariations", pairs},
                                                            {"Colors", json::array{}}}));
  });
  server_.SetHandler(base_ + "/suggestedDeck", [state](const RecordedRequest& request) {
    std::string hero;
    try {
      hero = Text(BodyOf(request), "id");
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    std::lock_guard lock(state->mu);
    // The first locked deck of the hero, in stored order, is the suggestion; a hero without one
    // gets the success:false answer below.
    for (const Deck& deck : state->decks)
      if (deck.wayriderId == hero && deck.locked) {
        json::array cards;
        for (const Card& card : deck.cards) cards.push_back(CardJson(card));
        return ScriptedReply::Json(json::serialize(json::object{
            {"success", true},
            {"payload",
             {{"name", deck.name}, {"wayriderId", hero}, {"land", CardJson(deck.land)}, {"cards", cards}}}}));
      }
    return ScriptedReply::Json(R"({"success":false,"error":{"errorCode":0}})");
  });
}

// Returns bare members without enclosing braces, for the caller to place inside an object. Link
// paths are not listed, as LinkFor hands out complete URLs.
std::string DeckStore::ConfigPaths() const {
  return R"("deck":")" + server_.Url(base_ + "/deck") + R"(","deckLink_v2.0":")" +
         server_.Url(base_ + "/deckLink") + R"(","get_top_suggested_deck_v2.0":")" +
         server_.Url(base_ + "/suggestedDeck") + R"(","wayriders":")" + server_.Url(base_ + "/wayriders") +
         R"(")";
}

// Appends without looking for the same id; the setters below change only the first match.
void DeckStore::AddHero(const std::string& wayriderId, bool owned, std::vector<int32_t> colors) {
  std::lock_guard lock(state_->mu);
  state_->heroes.push_back({wayriderId, owned, std::move(colors), "", "null", "[]"});
}

void DeckStore::SetHeroRecruitment(const std::string& wayriderId, std::string requiredLeague,
                                   std::string storeSkuJson, std::string signatureCardsJson) {
  // Checked here, so a test's typo fails where it is written.
  (void)json::parse(storeSkuJson);
  (void)json::parse(signatureCardsJson);
  std::lock_guard lock(state_->mu);
  for (State::Hero& hero : state_->heroes) {
    if (hero.id != wayriderId) continue;
    hero.requiredLeague = std::move(requiredLeague);
    hero.storeSku = std::move(storeSkuJson);
    hero.signatureCards = std::move(signatureCardsJson);
    return;
  }
  // Reached when the hero was never added, so AddHero must come before this call.
  throw std::invalid_argument("no hero " + wayriderId);
}

// Replaces the signature cards alone and leaves the league and store sku as they are.
void DeckStore::SetSignatureCards(const std::string& wayriderId, std::string signatureCardsJson) {
  (void)json::parse(signatureCardsJson);
  std::lock_guard lock(state_->mu);
  for (State::Hero& hero : state_->heroes) {
    if (hero.id != wayriderId) continue;
    hero.signatureCards = std::move(signatureCardsJson);
    return;
  }
  throw std::invalid_argument("no hero " + wayriderId);
}

// Stores the deck as given: no hero limit, no land split and no check that a supplied id is
// unique. Only an empty id draws a generated one.
std::string DeckStore::AddDeck(Deck deck) {
  std::lock_guard lock(state_->mu);
  if (deck.id.empty()) deck.id = "deck-" + std::to_string(state_->nextId++);
  state_->decks.push_back(deck);
  return deck.id;
}

// Returns a copy made under the lock, so the caller can read it while handlers go on changing the
// store.
std::vector<DeckStore::Deck> DeckStore::Decks() const {
  std::lock_guard lock(state_->mu);
  return state_->decks;
}

void DeckStore::FailCreates(int count) {
  std::lock_guard lock(state_->mu);
  // Replaces what is left of an earlier count instead of adding to it; 0 ends the failures.
  state_->failCreates = count;
}

// Affects later creates and edits only; decks already stored are not split again.
void DeckStore::SetLandIds(std::vector<std::string> ids) {
  std::lock_guard lock(state_->mu);
  state_->lands = std::move(ids);
}

// Colours are looked up when decks are listed, so a new map also changes what stored decks report.
void DeckStore::SetCardColors(std::map<std::string, int32_t> colorOf) {
  std::lock_guard lock(state_->mu);
  state_->colors = std::move(colorOf);
}

std::string DeckStore::LinkFor(const Deck& deck) {
  std::lock_guard lock(state_->mu);
  // Links are never removed, so size + 1 is always a fresh number, starting at 1. Each call stores
  // its own copy: the same deck linked twice gets two paths, and later edits do not reach either.
  const std::string path = "/deck/link/" + std::to_string(state_->links.size() + 1);
  state_->links[path] = deck;
  return server_.Url(path);
}

}  // namespace gateway

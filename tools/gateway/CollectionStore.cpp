#include "tools/gateway/CollectionStore.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace gateway {

namespace json = boost::json;

struct CollectionStore::State {
  std::mutex mu;
  std::vector<Card> cards;
  std::vector<Recipe> recipes;
  std::map<int32_t, int32_t> materials;
  std::optional<FeedDeck> featured;
  std::vector<FeedDeck> suggested;
  std::optional<double> refreshAt;
  std::vector<std::string> viewed;
  int failMarks = 0;
  int nextLocker = 1;

  Card* Find(const std::string& id, const std::string& variation) {
    auto it = std::find_if(cards.begin(), cards.end(),
                           [&](const Card& c) { return c.id == id && c.variationId == variation; });
    return it == cards.end() ? nullptr : &*it;
  }
  bool Affords(const Recipe& recipe) const {
    return std::all_of(recipe.costs.begin(), recipe.costs.end(), [&](const auto& cost) {
      auto owned = materials.find(cost.first);
      return owned != materials.end() && owned->second >= cost.second;
    });
  }
};

namespace {

using store::Bad;
using store::Ok;
using store::Text;

json::object CardRecord(const CollectionStore::Card& card, bool withPlayer) {
  json::object o{
      {"cardId", card.id},
      {"tolvarId", card.tolvarId},
      {"cardType", card.cardType},
      {"cardSubType", json::value_from(card.subTypes)},
      {"cost", card.cost},
      {"setId", card.setId},
      {"rarity", card.rarity},
      {"color", card.color},
      {"wayriderId", card.wayriderId.empty() ? json::value(nullptr) : json::value(card.wayriderId)},
      {"count", withPlayer ? card.count : 0},
      {"allowedCount", card.allowedCount},
      {"variationId", card.variationId},
      {"legendary", card.legendary},
      {"health", 1},
      {"power", 1}};
  if (withPlayer) {
    o["newCard"] = card.isNew;
    o["isOwned"] = card.count > 0;
  }
  return o;
}

json::object Amount(int32_t material, int32_t amount) {
  return {{"currencyByInt", material}, {"amount", amount}};
}

// The request body as an object; an empty body is an empty object.
json::object BodyOrEmptyOf(const RecordedRequest& request) {
  if (request.body.empty()) return {};
  json::value v = json::parse(request.body);
  if (!v.is_object()) throw std::invalid_argument("the body is not an object");
  return v.as_object();
}

std::vector<std::string> Texts(const json::object& body, std::string_view key) {
  std::vector<std::string> out;
  if (const json::value* v = body.if_contains(key); v && v->is_array())
    for (const json::value& e : v->as_array())
      if (e.is_string()) out.emplace_back(e.as_string());
  return out;
}

// The bit of a query colour's name; -1 for another name.
int32_t ColorBit(const std::string& name) {
  static const std::pair<const char*, int32_t> bits[] = {{"Colorless", 0}, {"White", 1}, {"Blue", 2},
                                                         {"Black", 4},     {"Red", 8},   {"Green", 16}};
  for (const auto& [n, bit] : bits)
    if (name == n) return bit;
  return -1;
}

bool Lower(std::string_view text, std::string_view part) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Whether the card passes the filter body: each non-empty list must hold the
// card's value (a colour: one of the card's bits, or colourless for 0).
bool Passes(const CollectionStore::Card& card, const json::object& filter) {
  const auto colors = Texts(filter, "colors");
  if (!colors.empty() && std::none_of(colors.begin(), colors.end(), [&](const std::string& c) {
        const int32_t bit = ColorBit(c);
        return bit == 0 ? card.color == 0 : bit > 0 && (card.color & bit) != 0;
      }))
    return false;
  const auto types = Texts(filter, "types");
  if (!types.empty() && std::find(types.begin(), types.end(), card.cardType) == types.end()) return false;
  const auto rarities = Texts(filter, "rarities");
  if (!rarities.empty() && std::find(rarities.begin(), rarities.end(), card.rarity) == rarities.end())
    return false;
  if (const json::value* costs = filter.if_contains("costs");
      costs && costs->is_array() && !costs->as_array().empty()) {
    const auto& list = costs->as_array();
    if (std::none_of(list.begin(), list.end(),
                     [&](const json::value& c) { return c.is_int64() && c.as_int64() == card.cost; }))
      return false;
  }
  if (const json::value* v = filter.if_contains("variationId");
      v && v->is_string() && v->as_string() != card.variationId)
    return false;
  const std::string search = Text(filter, "search");
  return search.empty() || Lower(card.tolvarId, search);
}

json::object DeckBlockJson(const CollectionStore::FeedDeck& deck) {
  json::array cards;
  for (const DeckStore::Card& card : deck.cards) cards.push_back(CardJson(card));
  return {{"DeckBlockId", deck.id},
          {"Name", deck.name},
          {"Description", deck.description ? json::value(*deck.description) : json::value(nullptr)},
          {"HighlightedCards", json::value_from(deck.highlighted)},
          {"Deck",
           {{"WayRiderId", deck.wayriderId},
            {"Land", CardJson(deck.land)},
            {"Cards", cards},
            {"CardColors", json::array{}}}}};
}

// The demo's card ids: the hero's digit eight times, then the card's number.
std::string DemoCardId(char digit, int32_t i) {
  const std::string tail = std::to_string(i);
  return std::string(8, digit) + "-0000-4000-8000-" + std::string(12 - tail.size(), '0') + tail;
}

}  // namespace

CollectionStore::CollectionStore(GatewayServer& server, std::string base)
    : server_(server), base_(std::move(base)), state_(std::make_shared<State>()) {
  auto state = state_;
  auto cardList = [state](bool withPlayer, bool filtered) {
    return [state, withPlayer, filtered](const RecordedRequest& request) {
      json::object filter;
      try {
        if (filtered) filter = BodyOrEmptyOf(request);
      } catch (const std::exception& e) {
        return Bad(e.what());
      }
      std::lock_guard lock(state->mu);
      json::array cards;
      for (const Card& card : state->cards)
        if (!filtered || Passes(card, filter)) cards.push_back(CardRecord(card, withPlayer));
      return Ok(std::move(cards));
    };
  };
  server_.SetHandler(base_ + "/cards", cardList(true, false));
  server_.SetHandler(base_ + "/cardsFiltered", cardList(true, true));
  server_.SetHandler(base_ + "/allCards", cardList(false, true));
  server_.SetHandler(base_ + "/cardsSeen", [state](const RecordedRequest& request) {
    std::vector<std::string> ids;
    try {
      ids = Texts(BodyOrEmptyOf(request), "ids");
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    std::lock_guard lock(state->mu);
    for (Card& card : state->cards)
      if (std::find(ids.begin(), ids.end(), card.id) != ids.end()) card.isNew = false;
    return Ok(nullptr);
  });
  server_.SetHandler(base_ + "/craftingInfo", [state](const RecordedRequest&) {
    std::lock_guard lock(state->mu);
    json::array recipes, inventory, recyclable;
    for (const Recipe& recipe : state->recipes) {
      const Card* owned = state->Find(recipe.cardId, recipe.variationId);
      const Card* plain = state->Find(recipe.cardId, "");
      const int32_t allowed = plain ? plain->allowedCount : 0;
      const bool room = (owned ? owned->count : 0) < allowed;
      json::array costs;
      for (const auto& [material, amount] : recipe.costs) costs.push_back(Amount(material, amount));
      recipes.push_back(json::object{{"cardId", recipe.cardId},
                                     {"variationId", recipe.variationId},
                                     {"canBeCrafted", room && state->Affords(recipe)},
                                     {"availableToBeCrafted", room},
                                     {"costs", costs},
                                     {"replacementCost", costs},
                                     {"originalReplacementCost", costs}});
    }
    for (const auto& [material, amount] : state->materials) inventory.push_back(Amount(material, amount));
    for (const Card& card : state->cards)
      if (card.count > card.allowedCount)
        recyclable.push_back(json::object{{"cardId", card.id},
                                          {"variationId", card.variationId},
                                          {"count", card.count - card.allowedCount}});
    const bool canRecycle = !recyclable.empty();
    return Ok(json::object{
        {"craftingRecipes", recipes},
        {"playerInfo",
         {{"canRecycle", canRecycle}, {"craftingInventory", inventory}, {"recyclableCards", recyclable}}}});
  });
  server_.SetHandler(base_ + "/craft", [state](const RecordedRequest& request) {
    json::object body;
    try {
      body = BodyOrEmptyOf(request);
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    const std::string id = Text(body, "cardId"), variation = Text(body, "variationId");
    std::lock_guard lock(state->mu);
    auto recipe = std::find_if(state->recipes.begin(), state->recipes.end(),
                               [&](const Recipe& r) { return r.cardId == id && r.variationId == variation; });
    const Card* plain = state->Find(id, "");
    if (recipe == state->recipes.end() || !plain) return Bad("craft_error_no_recipe");
    Card* owned = state->Find(id, variation);
    if ((owned ? owned->count : 0) >= plain->allowedCount) return Bad("craft_error_set_full");
    if (!state->Affords(*recipe)) return Bad("craft_error_not_enough_materials");
    for (const auto& [material, amount] : recipe->costs) state->materials[material] -= amount;
    if (!owned) {
      Card copy = *plain;
      copy.variationId = variation;
      copy.count = 0;
      state->cards.push_back(copy);
      owned = &state->cards.back();
    }
    ++owned->count;
    owned->isNew = true;
    return Ok(json::array{json::object{{"id", "locker-" + std::to_string(state->nextLocker++)},
                                       {"cardId", id},
                                       {"variationId", variation}}});
  });
  server_.SetHandler(base_ + "/recycle", [state](const RecordedRequest&) {
    std::lock_guard lock(state->mu);
    json::array recycled;
    int32_t granted = 0;
    for (Card& card : state->cards)
      for (; card.count > card.allowedCount; --card.count) {
        recycled.push_back(json::object{{"cardId", card.id}, {"variationId", card.variationId}});
        granted += RecycleAmount;
      }
    json::array rewards;
    if (granted > 0) {
      state->materials[RecycleMaterial] += granted;
      rewards.push_back(Amount(RecycleMaterial, granted));
    }
    return Ok(json::object{{"recycledCards", recycled}, {"rewards", rewards}});
  });
  server_.SetHandler(base_ + "/feed", [state](const RecordedRequest&) {
    std::lock_guard lock(state->mu);
    json::array suggested;
    for (const FeedDeck& deck : state->suggested) suggested.push_back(DeckBlockJson(deck));
    json::object feed{{"FeaturedDeck",
                       state->featured ? json::value(DeckBlockJson(*state->featured)) : json::value(nullptr)},
                      {"SuggestedDecks", suggested}};
    if (state->refreshAt) feed["refreshAt"] = *state->refreshAt;
    return Ok(std::move(feed));
  });
  server_.SetHandler(base_ + "/feedViewed", [state](const RecordedRequest& request) {
    std::vector<std::string> ids;
    try {
      ids = Texts(BodyOrEmptyOf(request), "ids");
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    std::lock_guard lock(state->mu);
    if (state->failMarks > 0) {
      --state->failMarks;
      return ScriptedReply::Text("feed store unavailable", 500);
    }
    state->viewed.insert(state->viewed.end(), ids.begin(), ids.end());
    return Ok(nullptr);
  });
}

std::string CollectionStore::ConfigPaths() const {
  const std::pair<const char*, const char*> routes[] = {
      {"get_cards_for_player_v2.0", "/cards"},
      {"get_cards_for_player_with_filter_v2.0", "/cardsFiltered"},
      {"get_all_cards_with_filter_v2.0", "/allCards"},
      {"mark_card_as_seen_v2.0", "/cardsSeen"},
      {"get_crafting_info_v2.0", "/craftingInfo"},
      {"craft_card_v2.0", "/craft"},
      {"recycle_extra_cards_v2.0", "/recycle"},
      {"get_feed_for_player_v2.0", "/feed"},
      {"mark_decks_viewed_v2.0", "/feedViewed"},
  };
  std::string paths;
  for (const auto& [key, route] : routes) {
    if (!paths.empty()) paths += ",";
    paths += std::string("\"") + key + "\":\"" + server_.Url(base_ + route) + "\"";
  }
  return paths;
}

void CollectionStore::AddCard(Card card) {
  std::lock_guard lock(state_->mu);
  if (Card* same = state_->Find(card.id, card.variationId)) {
    *same = std::move(card);
  } else {
    state_->cards.push_back(std::move(card));
  }
}

std::vector<CollectionStore::Card> CollectionStore::Cards() const {
  std::lock_guard lock(state_->mu);
  return state_->cards;
}

void CollectionStore::AddRecipe(Recipe recipe) {
  std::lock_guard lock(state_->mu);
  auto& recipes = state_->recipes;
  auto same = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) {
    return r.cardId == recipe.cardId && r.variationId == recipe.variationId;
  });
  if (same != recipes.end())
    *same = std::move(recipe);
  else
    recipes.push_back(std::move(recipe));
}

void CollectionStore::SetMaterial(int32_t material, int32_t amount) {
  std::lock_guard lock(state_->mu);
  state_->materials[material] = amount;
}

int32_t CollectionStore::Material(int32_t material) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->materials.find(material);
  return it == state_->materials.end() ? 0 : it->second;
}

void CollectionStore::SetFeed(std::optional<FeedDeck> featured, std::vector<FeedDeck> suggested,
                              std::optional<double> refreshAt) {
  std::lock_guard lock(state_->mu);
  state_->featured = std::move(featured);
  state_->suggested = std::move(suggested);
  state_->refreshAt = refreshAt;
}

std::vector<std::string> CollectionStore::ViewedDecks() const {
  std::lock_guard lock(state_->mu);
  return state_->viewed;
}

void CollectionStore::FailFeedMarks(int count) {
  std::lock_guard lock(state_->mu);
  state_->failMarks = count;
}

void SeedDemoPlayer(DeckStore& decks, CollectionStore& collection) {
  // Two heroes of the content (each with its bundle and record) of one colour each; ids in canonical GUID
  // text.
  struct Hero {
    const char* id;
    int32_t color;
    char digit;  // the hero's card ids repeat it
  };
  const Hero heroes[] = {{"0943717c-e0c4-47b1-8bc2-8fc987bd1222", 8, 'a'},
                         {"7c433850-0728-4c6d-8ea4-73a5761808e9", 1, 'b'}};
  std::vector<std::string> lands;
  int32_t n = 0;
  for (const Hero& hero : heroes) {
    auto id = [&](int32_t i) { return DemoCardId(hero.digit, i); };
    decks.AddHero(hero.id, true, {hero.color});
    DeckStore::Deck starter{"", hero.id, "Starter", true, {id(0), "", 1}, {}, ""};
    CollectionStore::Card land;
    land.id = id(0);
    land.tolvarId = "basic_land_" + std::to_string(hero.color);
    land.cardType = "Land";
    land.rarity = "Base";
    land.color = hero.color;
    land.count = 1;
    land.allowedCount = 1;
    collection.AddCard(land);
    lands.push_back(land.id);
    for (int32_t i = 1; i <= 20; ++i) {
      CollectionStore::Card card;
      card.id = id(i);
      card.tolvarId = "card_" + std::to_string(++n);
      card.cardType = i % 4 == 0 ? "Sorcery" : "Creature";
      card.cost = i % 7;
      card.setId = 1;
      card.rarity = i % 5 == 0 ? "Rare" : "Common";
      card.color = hero.color;
      card.count = i <= 15 ? 2 : (i == 16 ? 3 : 0);
      collection.AddCard(card);
      if (i <= 15) starter.cards.push_back({card.id, "", 2});
    }
    decks.AddDeck(starter);
  }
  decks.SetLandIds(lands);
  collection.AddRecipe({DemoCardId('a', 17), "", {{1, 30}}});
  collection.SetMaterial(1, 40);
  CollectionStore::FeedDeck featured{"feed-1", "Embers", "A fast red deck", heroes[0].id, {lands[0], "", 1},
                                     {},       {}};
  for (int32_t i = 1; i <= 15; ++i) featured.cards.push_back({DemoCardId('a', i), "", 2});
  featured.highlighted = {featured.cards[0].cardId};
  CollectionStore::FeedDeck other = featured;
  other.id = "feed-2";
  other.name = "Cinders";
  other.description.reset();
  collection.SetFeed(featured, {other});
}

}  // namespace gateway

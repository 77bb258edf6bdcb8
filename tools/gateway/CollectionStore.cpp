/*
 * Plays the card collection side of a game server from memory: card lists, crafting, recycling and
 * a deck feed. The constructor registers one handler per route on the gateway server; handlers and
 * the public setters work on one shared State under its mutex. ConfigPaths gives the URLs of the
 * same routes for a client's configuration. SeedDemoPlayer fills this store and a DeckStore from
 * content files. It reads the cards first, because heroes, decks, recipes and the feed are checked
 * against or built from them.
 */
#include "tools/gateway/CollectionStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

#include "common/CardEnums.h"
#include "common/GameConstants.h"

#include "tools/gateway/StoreReplies.h"

namespace gateway {

namespace json = boost::json;
namespace fs = std::filesystem;

// Held by shared_ptr from the store and from every handler. The mutex guards all other fields.
// Find and Affords do not lock, so their caller must already hold it; it is not recursive, and
// locking it again inside them would hang.
struct CollectionStore::State {
  std::mutex mu;
  std::vector<Card> cards;
  std::vector<Recipe> recipes;
  // Material number to owned amount; a material without an entry counts as none.
  std::map<int32_t, int32_t> materials;
  std::optional<FeedDeck> featured;
  std::vector<FeedDeck> suggested;
  std::optional<double> refreshAt;
  // Ids in the order they were reported, repeats included.
  std::vector<std::string> viewed;
  // How many of the next feed marks are answered with an error.
  int failMarks = 0;
  // Used only while no locker sink is set.
  int nextLocker = 1;
  // Called by the craft handler with the mutex held, so a sink must not call back into this store.
  CollectionStore::LockerSink lockerSink;

  // Id and variation together are the key. The pointer goes into the vector and is good only until
  // a card is added or the lock is released; nullptr when there is no such card.
  Card* Find(const std::string& id, const std::string& variation) {
    auto it = std::find_if(cards.begin(), cards.end(),
                           [&](const Card& c) { return c.id == id && c.variationId == variation; });
    return it == cards.end() ? nullptr : &*it;
  }
  // Every cost must have an entry that covers it: owning 30 of a material that costs 40 fails. A
  // recipe without costs is affordable; a cost of 0 still needs the material to have an entry.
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

// The one JSON shape for a card, for lists with and without the player. Without the player the
// count is written as 0 and the two ownership members are left out. A card's visible flag is not
// written at all.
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
      {"health", card.health},
      {"power", card.power}};
  if (withPlayer) {
    o["newCard"] = card.isNew;
    o["isOwned"] = card.count > 0;
  }
  return o;
}

// The shape shared by recipe costs, the crafting inventory and recycling rewards.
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

// Lenient on purpose of its callers' optional lists: a missing key or a value that is no list
// gives an empty result, and elements that are not texts are skipped. For a filter this means no
// restriction.
std::vector<std::string> Texts(const json::object& body, std::string_view key) {
  std::vector<std::string> out;
  if (const json::value* v = body.if_contains(key); v && v->is_array())
    for (const json::value& e : v->as_array())
      if (e.is_string()) out.emplace_back(e.as_string());
  return out;
}

// The bit of a query colour's name; -1 for another name.
int32_t ColorBit(const std::string& name) {
  // Colorless has no bit of its own; its 0 tells the caller to compare the whole colour with 0
  // instead of testing a bit.
  static const std::pair<const char*, int32_t> bits[] = {{"Colorless", 0}, {"White", 1}, {"Blue", 2},
                                                         {"Black", 4},     {"Red", 8},   {"Green", 16}};
  for (const auto& [n, bit] : bits)
    if (name == n) return bit;
  return -1;
}

// Tells whether the text contains the part, ignoring case; it does not return a lowered text. The
// cast to unsigned char is needed because std::tolower is undefined for negative values, which a
// plain char can hold.
bool Lower(std::string_view text, std::string_view part) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Whether the card passes the filter body: each non-empty list must hold the
// card's value (a colour: one of the card's bits, or colourless for 0).
bool Passes(const CollectionStore::Card& card, const json::object& filter) {
  const auto colors = Texts(filter, "colors");
  // One matching colour is enough. A card of colour 9 (White 1 and Red 8) passes for Red, since 9
  // & 8 is not 0, and fails for Blue and for Colorless. An unknown name gives -1 and matches
  // nothing, so a list of only unknown names lets no card through.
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
    // Only JSON integers can match: 3 finds cards of cost 3, while 3.0 is read as a double and
    // finds none.
    if (std::none_of(list.begin(), list.end(),
                     [&](const json::value& c) { return c.is_int64() && c.as_int64() == card.cost; }))
      return false;
  }
  // Unlike the lists above, a text that is present always restricts, even when it is empty.
  if (const json::value* v = filter.if_contains("variationId");
      v && v->is_string() && v->as_string() != card.variationId)
    return false;
  // Searches the tolvarId only, not the card's id.
  const std::string search = Text(filter, "search");
  return search.empty() || Lower(card.tolvarId, search);
}

// Used for the featured and the suggested decks alike, so both have the same members. A missing
// description is written as null, not left out.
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
            {"CardColors", json::value_from(deck.colors)}}}};
}

}  // namespace

// Handlers capture a copy of the shared pointer and never this, so they keep a valid State even if
// the server calls them after the store is gone. Handlers that read a body parse it before they
// lock and answer a body they cannot read with Bad, so a malformed request changes nothing.
CollectionStore::CollectionStore(GatewayServer& server, std::string base)
    : server_(server), base_(std::move(base)), state_(std::make_shared<State>()) {
  auto state = state_;
  // Builds the three list handlers from two switches: whether the player's counts are shown, and
  // whether the body is read as a filter. The unfiltered list never looks at its body, so even a
  // malformed one is accepted there.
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
  // Lists the same stored cards as the other two routes, with counts of 0 and no ownership
  // members.
  server_.SetHandler(base_ + "/allCards", cardList(false, true));
  server_.SetHandler(base_ + "/cardsSeen", [state](const RecordedRequest& request) {
    std::vector<std::string> ids;
    try {
      ids = Texts(BodyOrEmptyOf(request), "ids");
    } catch (const std::exception& e) {
      return Bad(e.what());
    }
    std::lock_guard lock(state->mu);
    // Compares the id alone, so every variation of a card is marked at once. Ids that name no card
    // are ignored.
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
      // The allowance comes from the plain card, not from the crafted variation, which the player
      // may not have yet. Without a plain card it is 0 and the recipe is shown as not craftable.
      const int32_t allowed = plain ? plain->allowedCount : 0;
      // Counts the copies of this variation only: with 2 allowed, 1 owned leaves room and 2 do
      // not.
      const bool room = (owned ? owned->count : 0) < allowed;
      json::array costs;
      for (const auto& [material, amount] : recipe.costs) costs.push_back(Amount(material, amount));
      // Room alone sets availableToBeCrafted; canBeCrafted needs the materials too. The three cost
      // members carry the same list.
      recipes.push_back(json::object{{"cardId", recipe.cardId},
                                     {"variationId", recipe.variationId},
                                     {"canBeCrafted", room && state->Affords(recipe)},
                                     {"availableToBeCrafted", room},
                                     {"costs", costs},
                                     {"replacementCost", costs},
                                     {"originalReplacementCost", costs}});
    }
    for (const auto& [material, amount] : state->materials) inventory.push_back(Amount(material, amount));
    // Lists the copies above each card's own allowance: 5 owned with 2 allowed gives 3. The
    // recycle handler uses the same comparison, so it removes what is listed here.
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
    // All refusals come before the first change, so a refused craft costs no material and adds no
    // card. The order decides which error is told when several apply.
    if (recipe == state->recipes.end() || !plain) return Bad("craft_error_no_recipe");
    Card* owned = state->Find(id, variation);
    if ((owned ? owned->count : 0) >= plain->allowedCount) return Bad("craft_error_set_full");
    if (!state->Affords(*recipe)) return Bad("craft_error_not_enough_materials");
    // Affords has just shown that each material has an entry that covers its cost, so this creates
    // no entry and leaves none below 0.
    for (const auto& [material, amount] : recipe->costs) state->materials[material] -= amount;
    // The first copy of a variation takes its values from the plain card. The count is reset to 0
    // so that the increment below makes it 1 and the plain card's copies are not carried over.
    if (!owned) {
      Card copy = *plain;
      copy.variationId = variation;
      copy.count = 0;
      // Adding may move the vector's cards, after which the plain pointer must not be used; owned
      // is therefore taken anew from the end.
      state->cards.push_back(copy);
      owned = &state->cards.back();
    }
    ++owned->count;
    // Stays set until the card is reported to the cardsSeen route.
    owned->isNew = true;
    // The crafted copy, as the client lists a locker's card.
    json::object sku{
        {"SkuId", "sku-craft-" + id},
        {"Name", "item"},
        {"UiAsset", "SingleCardSkuAsset"},
        {"MetaData", json::object{{"Type", "SingleCardMetaData"}, {"Id", id}, {"VariationId", variation}}}};
    // With a sink, the locker it returns is the answer, and the sink decides on the id. Without
    // one, ids are counted here, beginning with locker-1.
    if (state->lockerSink) return Ok(json::array{state->lockerSink(std::move(sku))});
    return Ok(json::array{json::object{{"lockerId", "locker-" + std::to_string(state->nextLocker++)},
                                       {"sku", std::move(sku)}}});
  });
  server_.SetHandler(base_ + "/recycle", [state](const RecordedRequest&) {
    std::lock_guard lock(state->mu);
    json::array recycled;
    int32_t granted = 0;
    // Takes surplus copies one at a time, because the answer has one record for each copy. A card
    // with 5 copies and 2 allowed gives three records, three times RecycleAmount, and keeps 2.
    for (Card& card : state->cards)
      for (; card.count > card.allowedCount; --card.count) {
        recycled.push_back(json::object{{"cardId", card.id}, {"variationId", card.variationId}});
        granted += RecycleAmount;
      }
    json::array rewards;
    // With no surplus the rewards stay an empty list, and no material entry of 0 appears in the
    // inventory.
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
    // Left out of the answer when unset, whereas a missing featured deck is sent as null.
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
    // Tested after the body was parsed, so a malformed request does not use up a planned failure.
    // A failed mark records no ids; the client has to send them again.
    if (state->failMarks > 0) {
      --state->failMarks;
      return ScriptedReply::Text("feed store unavailable", 500);
    }
    state->viewed.insert(state->viewed.end(), ids.begin(), ids.end());
    return Ok(nullptr);
  });
}

// Returns JSON members joined by commas, without the surrounding braces, for the caller to place
// inside an object. The routes repeat those registered in the constructor, so a renamed route must
// change in both places.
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
  // A card with the same id and variation is replaced as a whole, count and new mark included, and
  // keeps its place in the list.
  if (Card* same = state_->Find(card.id, card.variationId)) {
    *same = std::move(card);
  } else {
    state_->cards.push_back(std::move(card));
  }
}

// Returns a copy made under the lock, so the caller can read it while requests go on changing the
// cards.
std::vector<CollectionStore::Card> CollectionStore::Cards() const {
  std::lock_guard lock(state_->mu);
  return state_->cards;
}

void CollectionStore::AddRecipe(Recipe recipe) {
  std::lock_guard lock(state_->mu);
  auto& recipes = state_->recipes;
  // One recipe per card and variation: the craft handler takes the first match, so a second one
  // would never be used.
  auto same = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) {
    return r.cardId == recipe.cardId && r.variationId == recipe.variationId;
  });
  if (same != recipes.end())
    *same = std::move(recipe);
  else
    recipes.push_back(std::move(recipe));
}

void CollectionStore::SetLockerSink(LockerSink sink) {
  std::lock_guard lock(state_->mu);
  state_->lockerSink = std::move(sink);
}

// Sets the amount and does not add to it.
void CollectionStore::SetMaterial(int32_t material, int32_t amount) {
  std::lock_guard lock(state_->mu);
  state_->materials[material] = amount;
}

int32_t CollectionStore::Material(int32_t material) const {
  std::lock_guard lock(state_->mu);
  // Uses find because a lookup with [] would add an entry, which the crafting inventory would then
  // list as 0.
  auto it = state_->materials.find(material);
  return it == state_->materials.end() ? 0 : it->second;
}

// Replaces the whole feed, including the refresh time when none is given. The ids already viewed
// stay.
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

// Replaces what is left of an earlier count; 0 ends the failures at once.
void CollectionStore::FailFeedMarks(int count) {
  std::lock_guard lock(state_->mu);
  state_->failMarks = count;
}

namespace {

// The JSON document of a content file; std::runtime_error naming the file.
json::value ReadContentJson(const fs::path& file) {
  // Binary mode passes the bytes on without line end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  // The overload with an error code is used so that the message can name the file, which a thrown
  // parse error would not.
  json::value doc = json::parse(text.str(), ec);
  if (ec) throw std::runtime_error(file.string() + ": not JSON (" + ec.message() + ")");
  return doc;
}

// For members a file must have: a missing one and one of another type are the same error.
std::string MemberText(const json::object& o, std::string_view key, const fs::path& file) {
  const json::value* v = o.if_contains(key);
  if (!v || !v->is_string())
    throw std::runtime_error(file.string() + ": \"" + std::string(key) + "\" is not a text");
  return std::string(v->as_string());
}

// For optional numbers: a missing member, a text, a fraction or a value outside int32_t all give
// the default without an error.
int32_t MemberInt(const json::object& o, std::string_view key, int32_t otherwise) {
  const json::value* v = o.if_contains(key);
  return v && v->is_int64() && std::in_range<int32_t>(v->as_int64()) ? static_cast<int32_t>(v->as_int64())
                                                                     : otherwise;
}

// An enumeration member's name for a card file's number or name;
// `otherwise` when the file gives none. A number or name of no member is an
// error naming the file.
template <class E>
std::string MemberName(const json::value* v, const char* otherwise, std::string_view key,
                       const fs::path& file) {
  // Only a missing member gets the default. A JSON null is present, so it ends in the error below.
  if (!v) return otherwise;
  if (v->is_string()) {
    std::string name(v->as_string());
    if (E member{}; boost::describe::enum_from_string(name.c_str(), member)) return name;
  } else if (v->is_int64() && std::in_range<std::underlying_type_t<E>>(v->as_int64())) {
    // The nullptr default marks a number that no member has. The range check before it keeps a
    // large number from being cut down to a valid one by the cast.
    const char* name = boost::describe::enum_to_string(static_cast<E>(v->as_int64()), nullptr);
    if (name) return name;
  }
  throw std::runtime_error(file.string() + ": \"" + std::string(key) +
                           "\" names no member: " + json::serialize(*v));
}

// The hero each hero card set belongs to: its cards are that hero's signature cards.
constexpr std::pair<const char*, const char*> kHeroSets[] = {
    {"Rukan", "0943717c-e0c4-47b1-8bc2-8fc987bd1222"},
    {"Dolmak", "7c433850-0728-4c6d-8ea4-73a5761808e9"},
    {"Halder", "6882e63e-ec60-46f5-8e84-06477d89be38"},
    {"Tarvik", "b4d2759b-5c76-49d9-b125-5edee17467a0"},
    {"Ezmar", "b044bca0-bb7a-4e41-815d-e6b393ed07ff"}};

// Turns one card file into a store card. An unknown enumeration value throws, while an unusable
// plain number falls back to its default. The count is not set here; SeedDemoPlayer works it out
// from the decks.
CollectionStore::Card CardOfFile(const fs::path& file) {
  const json::value doc = ReadContentJson(file);
  if (!doc.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
  const json::object& o = doc.as_object();
  CollectionStore::Card card;
  card.id = MemberText(o, "ID", file);
  const std::string name = file.filename().string();
  // Without its own member, the name is the file name up to the first dot: "Ember.card.json" gives
  // "Ember".
  card.tolvarId = o.contains("TolvarID") ? MemberText(o, "TolvarID", file) : name.substr(0, name.find('.'));
  card.cardType =
      MemberName<Corvane::SharedConstants::CardType>(o.if_contains("CardType"), "Creature", "CardType", file);
  if (const json::value* list = o.if_contains("SubType"); list && list->is_array())
    for (const json::value& t : list->as_array())
      card.subTypes.push_back(MemberName<Corvane::SharedConstants::SubType>(&t, "Unknown", "SubType", file));
  card.cost = MemberInt(o, "ManaCost", 0);
  card.power = MemberInt(o, "Power", 0);
  card.health = MemberInt(o, "Health", 0);
  // Read as a name even when the file gives a number, because the hero table below is searched by
  // name; the number is then derived from that name.
  const std::string set =
      MemberName<Corvane::GameConstants::CardSet>(o.if_contains("SetID"), "Base", "SetID", file);
  Corvane::GameConstants::CardSet setNumber{};
  (void)boost::describe::enum_from_string(set.c_str(), setNumber);  // a member, as read
  card.setId = static_cast<int32_t>(setNumber);
  // Cards of other sets match no row and keep the default.
  for (const auto& [heroSet, hero] : kHeroSets)
    if (set == heroSet) card.wayriderId = hero;
  card.rarity = MemberName<Corvane::GameConstants::Rarity>(o.if_contains("Rarity"), "Base", "Rarity", file);
  card.color = MemberInt(o, "Color", 0);
  card.legendary = o.contains("Legendary") && o.at("Legendary").is_bool() && o.at("Legendary").as_bool();
  // Must come after the legendary flag is read, since the default is 1 for a legendary card and 2
  // for others. A number in the file wins over both.
  card.allowedCount = MemberInt(o, "AllowedCount", card.legendary ? 1 : 2);
  // Visible unless the file says false outright; a missing or mistyped member leaves the card
  // visible. Legendary above is the reverse and needs an outright true.
  card.visible = !(o.contains("Visible") && o.at("Visible").is_bool() && !o.at("Visible").as_bool());
  return card;
}

// The card id is required; a missing count means one copy.
DeckStore::Card DeckCardOf(const json::value& v, const fs::path& file) {
  if (!v.is_object()) throw std::runtime_error(file.string() + ": a deck card is not an object");
  const json::object& o = v.as_object();
  return {MemberText(o, "cardId", file), o.contains("variationId") ? MemberText(o, "variationId", file) : "",
          MemberInt(o, "count", 1)};
}

// The reference points into the caller's document, which has to outlive it.
const json::array& ArrayAt(const json::object& o, std::string_view key, const fs::path& file) {
  const json::value* v = o.if_contains(key);
  if (!v || !v->is_array())
    throw std::runtime_error(file.string() + ": \"" + std::string(key) + "\" is not a list");
  return v->as_array();
}

}  // namespace

// Fills both stores from the content folder; a problem in the files is thrown as
// std::runtime_error naming the file. All card files and the deck document are read before either
// store is changed. The steps then depend on each other: signature cards need the cards, owned
// counts need the decks, and the feed needs the decks and the colours.
void SeedDemoPlayer(DeckStore& decks, CollectionStore& collection, const fs::path& content) {
  const fs::path cardFolder = content / "cards" / "starter";
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that cannot be opened sets the error code and gives no entries, so the loop is
  // skipped and the check after it reports the folder.
  for (const auto& entry : fs::directory_iterator(cardFolder, ec))
    if (entry.path().filename().string().ends_with(".card.json")) files.push_back(entry.path());
  if (ec) throw std::runtime_error(cardFolder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting keeps the card list in the same order on each run.
  std::sort(files.begin(), files.end());
  std::vector<CollectionStore::Card> cards;
  std::set<std::string> cardIds;
  for (const fs::path& file : files) {
    cards.push_back(CardOfFile(file));
    cardIds.insert(cards.back().id);
  }

  const fs::path deckFile = content / "gateway" / "decks.json";
  const json::value doc = ReadContentJson(deckFile);
  if (!doc.is_object()) throw std::runtime_error(deckFile.string() + ": not a JSON object");
  const json::object& starter = doc.as_object();
  // A deck or recipe of a card the player does not have would be served as it is.
  const auto known = [&](const std::string& id, const std::string& where) {
    if (!cardIds.contains(id))
      throw std::runtime_error(deckFile.string() + ": " + where + " names no card of " + cardFolder.string() +
                               ": '" + id + "'");
  };
  for (const json::value& h : ArrayAt(starter, "heroes", deckFile)) {
    if (!h.is_object()) throw std::runtime_error(deckFile.string() + ": a hero is not an object");
    std::vector<int32_t> colors;
    // Colours that are no integers of the right size are skipped, but a missing list is an error.
    for (const json::value& c : ArrayAt(h.as_object(), "colors", deckFile))
      if (c.is_int64() && std::in_range<int32_t>(c.as_int64()))
        colors.push_back(static_cast<int32_t>(c.as_int64()));
    const std::string hero = MemberText(h.as_object(), "wayriderId", deckFile);
    decks.AddHero(hero, true, colors);
    // The cards of the hero's own set that a deck may hold are its signature cards.
    json::array signatures;
    // Written without the player's data, so these records have a count of 0, whatever the player
    // is given later.
    for (const CollectionStore::Card& card : cards)
      if (card.wayriderId == hero && card.visible) signatures.push_back(CardRecord(card, false));
    decks.SetSignatureCards(hero, json::serialize(signatures));
  }
  // Kept beside the store because the owned counts and the feed below refer back to these decks.
  std::vector<DeckStore::Deck> starterDecks;
  for (const json::value& d : ArrayAt(starter, "decks", deckFile)) {
    if (!d.is_object()) throw std::runtime_error(deckFile.string() + ": a deck is not an object");
    const json::object& o = d.as_object();
    DeckStore::Deck deck{"",
                         MemberText(o, "wayriderId", deckFile),
                         MemberText(o, "name", deckFile),
                         o.contains("locked") && o.at("locked").is_bool() && o.at("locked").as_bool(),
                         o.contains("land") ? DeckCardOf(o.at("land"), deckFile) : DeckStore::Card{},
                         {},
                         ""};
    for (const json::value& c : ArrayAt(o, "cards", deckFile)) deck.cards.push_back(DeckCardOf(c, deckFile));
    // The land is checked only when the file names one. Both checks stand before AddDeck, so a
    // deck with an unknown card is not added.
    if (o.contains("land")) known(deck.land.cardId, "the land of the deck '" + deck.name + "'");
    for (const DeckStore::Card& c : deck.cards) known(c.cardId, "the deck '" + deck.name + "'");
    starterDecks.push_back(deck);
    decks.AddDeck(deck);
  }
  // The player owns the copies its decks hold, and one of every other card it
  // may play; lands are the decks' lands.
  std::vector<std::string> lands;
  for (CollectionStore::Card& card : cards) {
    // The largest number that a single deck entry asks for, not the sum, because decks share the
    // player's copies: entries of 2 and 1 in two decks give 2. A deck's land counts as one copy.
    int32_t most = 0;
    for (const DeckStore::Deck& deck : starterDecks) {
      if (deck.land.cardId == card.id) most = std::max(most, 1);
      for (const DeckStore::Card& c : deck.cards)
        if (c.cardId == card.id) most = std::max(most, c.count);
    }
    // A card that is not visible gets 0 even if a deck names it.
    card.count = card.visible ? std::max(most, 1) : 0;
    if (card.cardType == "Land") lands.push_back(card.id);
    // Added only now, since the store keeps its own copy and would not see a count set later.
    collection.AddCard(card);
  }
  decks.SetLandIds(lands);
  // Also needed at the end, where the colours of the feed decks are worked out from it.
  std::map<std::string, int32_t> colorOf;
  for (const CollectionStore::Card& card : cards) colorOf[card.id] = card.color;
  decks.SetCardColors(colorOf);
  if (const json::value* recipes = starter.if_contains("recipes"); recipes && recipes->is_array())
    for (const json::value& r : recipes->as_array()) {
      // Entries that are no objects are skipped, but an object without a card id or a cost list is
      // an error.
      if (!r.is_object()) continue;
      CollectionStore::Recipe recipe{MemberText(r.as_object(), "cardId", deckFile), "", {}};
      known(recipe.cardId, "a recipe");
      // The costs are keyed by material, so a material named twice keeps its last amount.
      for (const json::value& c : ArrayAt(r.as_object(), "costs", deckFile))
        if (c.is_object())
          recipe.costs[MemberInt(c.as_object(), "material", 0)] = MemberInt(c.as_object(), "amount", 0);
      collection.AddRecipe(recipe);
    }
  if (const json::value* materials = starter.if_contains("materials"); materials && materials->is_array())
    for (const json::value& m : materials->as_array())
      if (m.is_object())
        collection.SetMaterial(MemberInt(m.as_object(), "material", 0),
                               MemberInt(m.as_object(), "amount", 0));
  // The feed's decks are decks of the list, by place.
  const json::value* feed = starter.if_contains("feed");
  // Without a feed the function ends here and leaves the store's feed as it was.
  if (!feed || !feed->is_object()) return;
  auto feedDeck = [&](const json::value& v) {
    if (!v.is_object()) throw std::runtime_error(deckFile.string() + ": a feed deck is not an object");
    const json::object& o = v.as_object();
    // The default of -1 makes a missing or mistyped place fail the range check. Places count from
    // 0: with three decks, 0 to 2 are valid.
    const int32_t place = MemberInt(o, "deck", -1);
    if (place < 0 || static_cast<std::size_t>(place) >= starterDecks.size())
      throw std::runtime_error(deckFile.string() + ": a feed deck names no deck of the list");
    const DeckStore::Deck& deck = starterDecks[static_cast<std::size_t>(place)];
    // Hero, land and cards come from the starter deck; only the id, name and description are the
    // feed's own.
    CollectionStore::FeedDeck f{MemberText(o, "id", deckFile),
                                MemberText(o, "name", deckFile),
                                std::nullopt,
                                deck.wayriderId,
                                deck.land,
                                deck.cards,
                                {},
                                DeckColors(deck.land, deck.cards, colorOf)};
    if (o.contains("description")) f.description = MemberText(o, "description", deckFile);
    // The first card is the highlighted one; a deck without cards highlights none.
    if (!f.cards.empty()) f.highlighted = {f.cards.front().cardId};
    return f;
  };
  std::optional<CollectionStore::FeedDeck> featured;
  // A featured member that is present must be an object, so even null is an error; leave it out to
  // have no featured deck.
  if (const json::value* f = feed->as_object().if_contains("featured")) featured = feedDeck(*f);
  std::vector<CollectionStore::FeedDeck> suggested;
  if (const json::value* list = feed->as_object().if_contains("suggested"); list && list->is_array())
    for (const json::value& f : list->as_array()) suggested.push_back(feedDeck(f));
  // Set only after every entry was built, so a bad one throws before the feed is touched.
  collection.SetFeed(featured, suggested);
}

}  // namespace gateway

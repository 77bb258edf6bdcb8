// The starter player the local gateway serves (content/cards/starter and
// content/gateway/decks.json): each hero's deck is legal by the deck rules
// the client validates with, over the collection the gateway gives the
// player; a starter folder that does not read stops the seed naming its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/describe/enum_from_string.hpp>
#include <boost/json.hpp>

#include "common/GameConstants.h"
#include "deckrules/CardSetName.h"
#include "deckrules/CombinedRuleSet.h"
#include "deckrules/DeckStandardRuleSet.h"
#include "deckrules/DeckSummary.h"
#include "deckrules/WayriderRuleSets.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
namespace Models = MirelleCommon::Models;
using MirelleCommon::Guid;

// Finds an enum member by its exact name through Boost.Describe. An unknown name throws instead of
// leaving the zero value, so a misspelled card type or set cannot pass as a real one.
template <class E>
E Named(const std::string& name) {
  E e{};
  if (!boost::describe::enum_from_string(name.c_str(), e)) throw std::invalid_argument("no member " + name);
  return e;
}

// Builds the entity the deck rules work on from the gateway's stored card. Type and rarity are
// stored as names and must match an enum member; the numeric fields are narrowed to 16 bits. An
// empty hero id is not parsed and leaves the entity's field as constructed.
std::shared_ptr<Models::CardEntity> EntityOf(const gateway::CollectionStore::Card& card) {
  auto e = std::make_shared<Models::CardEntity>();
  e->Id = Guid::Parse(card.id);
  e->CardType = Named<Models::CardType>(card.cardType);
  e->CardSubType = card.subTypes;
  e->Cost = static_cast<int16_t>(card.cost);
  e->Power = static_cast<int16_t>(card.power);
  e->Health = static_cast<int16_t>(card.health);
  e->Color = Models::ColorBits(static_cast<Models::Color>(card.color));
  e->Rarity = Named<Models::Rarity>(card.rarity);
  e->Legendary = card.legendary;
  e->SetId = card.setId;
  e->Visible = card.visible;
  e->TolvarId = card.tolvarId;
  e->AllowedCount = static_cast<int16_t>(card.allowedCount);
  if (!card.wayriderId.empty()) e->WayriderId = Guid::Parse(card.wayriderId);
  return e;
}

// The card sets the client allows in decks: the visible ones of the set settings.
std::unordered_set<Models::CardSetEntity> VisibleSets() {
  // A file that cannot be opened leaves the text empty, and parsing empty text throws, so the test
  // fails rather than going on with no sets.
  std::ifstream in(source_tree::Path("content/Preferences/CardSetSettings.json"));
  std::stringstream text;
  text << in.rdbuf();
  std::unordered_set<Models::CardSetEntity> sets;
  const boost::json::value doc = boost::json::parse(text.str());
  for (const boost::json::value& s : doc.at("SetSettings").as_array()) {
    const std::string name(s.at("Set").as_string());
    // The name is looked up in the two enums only after this check, so a hidden set may have a
    // name that neither enum knows.
    if (!s.at("Visible").as_bool()) continue;
    sets.insert(
        {static_cast<int32_t>(Named<GameConstants::CardSet>(name)), Named<Models::CardSetName>(name), true});
  }
  return sets;
}

// Seeds the stores from the real content folder, turns cards, heroes and decks into the rules' own
// types, and validates each deck as the client would. The reasons for a refusal are gathered into
// the failure message.
TEST(StarterDecksTest, EveryHerosDeckIsLegalByTheDeckRulesOverTheServedCollection) {
  gateway::GatewayServer server;
  gateway::DeckStore decks(server);
  gateway::CollectionStore collection(server);
  gateway::SeedDemoPlayer(decks, collection, source_tree::Path("content"));

  // Entities by card id. The owned list and the deck copies below point at these same objects, so
  // a card is converted once.
  std::map<std::string, std::shared_ptr<Models::CardEntity>> cards;
  std::vector<Models::CardInventoryEntity> owned;
  for (const gateway::CollectionStore::Card& card : collection.Cards()) {
    cards[card.id] = EntityOf(card);
    owned.push_back({Guid{}, card.count, cards[card.id], std::nullopt, false});
  }
  // The heroes and their colours, as the decks file gives them.
  std::ifstream in(source_tree::Path("content/gateway/decks.json"));
  std::stringstream text;
  text << in.rdbuf();
  const boost::json::value starter = boost::json::parse(text.str());
  std::vector<Models::WayriderEntity> heroes;
  for (const boost::json::value& h : starter.at("heroes").as_array()) {
    Models::WayriderEntity hero;
    hero.Id = Guid::Parse(std::string(h.at("wayriderId").as_string()));
    // Colours are bits, joined with OR: a hero that lists 1 and 4 gets 5.
    int32_t bits = 0;
    for (const boost::json::value& c : h.at("colors").as_array()) bits |= static_cast<int32_t>(c.as_int64());
    hero.Color = Models::ColorBits(static_cast<Models::Color>(bits));
    hero.Visible = hero.Owned = true;
    heroes.push_back(hero);
  }
  const auto rules = std::make_shared<const DeckValidator::DeckStandardRuleSet>(VisibleSets());

  std::set<std::string> withDecks;
  for (const gateway::DeckStore::Deck& deck : decks.Decks()) {
    SCOPED_TRACE(deck.name);
    withDecks.insert(deck.wayriderId);
    // The parsed guid is turned back into text and compared with the deck's raw text, so the decks
    // file has to write hero ids in the form ToString gives.
    auto hero = std::find_if(heroes.begin(), heroes.end(), [&](const Models::WayriderEntity& h) {
      return h.Id.ToString() == deck.wayriderId;
    });
    // An assertion that stops the test, because the hero is dereferenced further down.
    ASSERT_NE(hero, heroes.end()) << "the deck's hero is a hero of the starter player";
    std::vector<Models::CardVariationEntity> copies;
    int32_t count = 0;
    for (const gateway::DeckStore::Card& card : deck.cards) {
      ASSERT_TRUE(cards.contains(card.cardId)) << card.cardId << " is a card of the collection";
      // The rules take one entry per copy: a card with count 2 is added twice.
      for (int32_t i = 0; i < card.count; ++i) copies.emplace_back(cards[card.cardId], std::nullopt);
      count += card.count;
    }
    // The 30 cards do not include the land. It is checked apart and added afterwards, so the
    // summary receives 31 entries.
    EXPECT_EQ(count, 30);
    ASSERT_TRUE(cards.contains(deck.land.cardId)) << "the land " << deck.land.cardId;
    EXPECT_TRUE(cards[deck.land.cardId]->IsBasicLand());
    copies.emplace_back(cards[deck.land.cardId], std::nullopt);
    const DeckValidator::DeckSummary summary(*hero, heroes, copies, owned);
    // The standard rules are shared by the decks; the second set is chosen by the hero's id, so
    // each deck is also judged by its own hero's rules.
    const DeckValidator::CombinedRuleSet combined(rules,
                                                  DeckValidator::WayriderRuleSets::GetRuleSetFor(hero->Id));
    const DeckValidator::ValidationResult result = combined.Validate(summary);
    std::string reasons;
    for (const std::string& r : result.DeckInvalidReasons) reasons += r + " ";
    for (const auto& [card, why] : result.CardInvalidReasons)
      for (const std::string& r : why) reasons += r + " ";
    EXPECT_TRUE(result.IsValid) << reasons;
  }
  // The set counts a hero once however many decks it has. As each deck's hero was found in the
  // list above, equal sizes mean that no listed hero is left without a deck.
  EXPECT_EQ(withDecks.size(), heroes.size()) << "one deck per hero";
}

// Runs the seed over a small broken folder per case and expects an exception whose text holds the
// given words.
TEST(StarterDecksTest, AStarterFolderThatDoesNotReadStopsTheSeedNamingTheFile) {
  const fs::path root = fs::path(::testing::TempDir()) / "starter-broken";
  // Clears what an earlier run may have left in the temporary folder.
  fs::remove_all(root);
  fs::create_directories(root / "cards" / "starter");
  fs::create_directories(root / "gateway");
  // The file is relative to the root, and an empty one writes nothing. The last field is the text
  // the error has to contain.
  struct Case {
    std::string name, file, text, names;
  };
  // The number 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so that case shows
  // that a wide number is refused whole and not wrapped into a valid type.
  const std::vector<Case> cases{
      {"a card file that is not JSON", "cards/starter/Bad.card.json", "{", "Bad.card.json"},
      {"a card without an id", "cards/starter/Bad.card.json", R"({"Name":"x"})", "\"ID\" is not a text"},
      {"a card of no set", "cards/starter/Bad.card.json", R"({"ID":"x","SetID":"Nowhere"})", "Nowhere"},
      {"a card of a type number of no type", "cards/starter/Bad.card.json", R"({"ID":"x","CardType":77})",
       "\"CardType\" names no member: 77"},
      {"a card of a rarity name of no rarity", "cards/starter/Bad.card.json",
       R"({"ID":"x","Rarity":"Shiny"})", "\"Rarity\" names no member: \"Shiny\""},
      {"a card of a subtype name of no subtype", "cards/starter/Bad.card.json",
       R"({"ID":"x","SubType":["Nobody"]})", "\"SubType\" names no member: \"Nobody\""},
      {"a card of a type number past 32 bits", "cards/starter/Bad.card.json",
       R"({"ID":"x","CardType":4294967297})", "\"CardType\" names no member: 4294967297"},
      {"no decks file", "", "", "decks.json: cannot be read"},
      {"a deck without cards", "gateway/decks.json",
       R"({"heroes":[],"decks":[{"name":"a","wayriderId":"h"}]})", "\"cards\" is not a list"},
      {"a deck of a card that is not a starter card", "gateway/decks.json",
       R"({"heroes":[],"decks":[{"name":"a","wayriderId":"h","cards":[{"cardId":"nowhere","count":2}]}]})",
       "the deck 'a' names no card of"},
      {"a recipe of a card that is not a starter card", "gateway/decks.json",
       R"({"heroes":[],"decks":[],"recipes":[{"cardId":"nowhere","costs":[]}]})",
       "a recipe names no card of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with neither file. The card cases therefore also lack decks.json, and their
    // expected messages hold only if the cards are read before the decks file.
    fs::remove(root / "cards" / "starter" / "Bad.card.json");
    fs::remove(root / "gateway" / "decks.json");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the seed reads it.
    if (!c.file.empty()) std::ofstream(root / c.file) << c.text;
    gateway::GatewayServer server;
    gateway::DeckStore decks(server);
    gateway::CollectionStore collection(server);
    try {
      gateway::SeedDemoPlayer(decks, collection, root);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Corvane

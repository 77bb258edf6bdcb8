#include "tools/gateway/DeckStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/GatewayTestClient.h"

namespace gateway {
namespace {

// The "cardColors" of every served deck, by deck name.
std::map<std::string, std::vector<int64_t>> ServedColours(const GatewayServer& server) {
  const platform::net::HttpResponse r = Post(server.Url("/api/deck"), "", "GET");
  EXPECT_EQ(r.status, 200) << r.body;
  std::map<std::string, std::vector<int64_t>> out;
  const boost::json::value served = boost::json::parse(r.body);
  for (const boost::json::value& deck : served.as_array()) {
    std::vector<int64_t>& colours = out[std::string(deck.at("name").as_string())];
    for (const boost::json::value& c : deck.at("cardColors").as_array()) colours.push_back(c.as_int64());
  }
  return out;
}

// A stored deck's colours are those of its cards, its land among them: one
// element per colour any card holds, White first, each once; a card the
// store does not know, or one of no colour, adds none. A deck made or edited
// through the routes is coloured by its new cards.
TEST(DeckStoreTest, AStoredDecksColoursAreThoseOfItsCards) {
  GatewayServer server;
  DeckStore store(server);
  store.SetCardColors({{"red-land", 8}, {"blue", 2}, {"green-white", 17}, {"grey", 0}, {"green", 16}});
  store.SetLandIds({"red-land"});
  const struct {
    const char* name;
    DeckStore::Card land;
    std::vector<DeckStore::Card> cards;
    std::vector<int64_t> colours;
  } cases[] = {
      {"land and cards",
       {"red-land", "", 1},
       {{"green-white", "", 2}, {"blue", "", 1}, {"green", "", 1}},
       {1, 2, 8, 16}},
      {"land only", {"red-land", "", 1}, {{"grey", "", 2}}, {8}},
      {"colourless", {}, {{"grey", "", 2}}, {}},
      {"unknown cards", {"no-land", "", 1}, {{"no-such-card", "", 1}}, {}},
      {"empty", {}, {}, {}},
  };
  for (const auto& c : cases) store.AddDeck({"", "hero", c.name, true, c.land, c.cards, ""});
  const auto served = ServedColours(server);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(served.contains(c.name));
    EXPECT_EQ(served.at(c.name), c.colours);
  }

  const platform::net::HttpResponse made =
      Post(server.Url("/api/deck"),
           R"({"name":"made","wayriderId":"hero","cardVariations":[{"cardId":"red-land","variationId":""},)"
           R"({"cardId":"blue","variationId":""}]})");
  ASSERT_EQ(made.status, 200) << made.body;
  EXPECT_EQ(ServedColours(server).at("made"), (std::vector<int64_t>{2, 8}));
  const std::string id(boost::json::parse(made.body).at("deckId").as_string());
  const platform::net::HttpResponse edited =
      Post(server.Url("/api/deck/" + id),
           R"({"name":"made","cardVariations":[{"cardId":"green","variationId":""}]})", "PUT");
  ASSERT_EQ(edited.status, 200) << edited.body;
  EXPECT_EQ(ServedColours(server).at("made"), (std::vector<int64_t>{16}));
}

}  // namespace
}  // namespace gateway

#include "tools/gateway/MetaStore.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "platform/net/HttpClient.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/GatewayTestClient.h"
#include "tools/source-tree/SourceTree.h"

namespace gateway {
namespace {

namespace json = boost::json;

platform::net::HttpResponse Get(const std::string& url) {
  platform::net::HttpClientOptions options;
  options.allowPlainHttp = true;
  platform::net::HttpRequest req;
  req.url = url;
  req.timeout = std::chrono::seconds(5);
  return platform::net::HttpClient(options).Send(req);
}

// The payload the route answers a POST of `body` with; null for a refusal.
json::value Call(const GatewayServer& server, const MetaStore& store, const char* route,
                 const std::string& body) {
  platform::net::HttpClientOptions options;
  options.allowPlainHttp = true;
  platform::net::HttpRequest req;
  req.method = "POST";
  req.url = server.Url(store.Path(route));
  req.body = body;
  req.timeout = std::chrono::seconds(5);
  const json::value reply = json::parse(platform::net::HttpClient(options).Send(req).body);
  return reply.at("success").as_bool() ? reply.at("payload") : json::value();
}

std::size_t LockersOfType(const MetaStore& store, const char* type) {
  const json::value lockers = store.Get("lockers");
  std::size_t n = 0;
  for (const json::value& l : lockers.as_array()) n += l.at("type").as_string() == type;
  return n;
}

// The match route answers the match entry itself and, below it, the record
// of each finished match the wins paid: a client reading its post-match
// progress finds the record the win made.
TEST(MetaStoreTest, TheMatchEntryAndThePaidMatchesRecordsShareTheMatchRoute) {
  GatewayServer server;
  MetaStore store(server);
  const std::string url = store.ServeMatchEntry("entry-payload");
  EXPECT_EQ(url, server.Url(store.Path("match")));
  EXPECT_EQ(Get(url).body, R"({"payload":"entry-payload"})");
  EXPECT_EQ(Get(url + "/match-9").status, 404) << "no record before the match is paid";

  store.GrantMatchRewards("match-9");
  const platform::net::HttpResponse record = Get(url + "/match-9");
  ASSERT_EQ(record.status, 200);
  const json::object got = json::parse(record.body).as_object();
  EXPECT_EQ(got.at("PostMatchLevelProgress").at("XpAwarded").as_int64(), 120);
  EXPECT_FALSE(got.at("QuestProgress").as_array().empty()) << "the win moved the open quests";
  EXPECT_EQ(Get(url).body, R"({"payload":"entry-payload"})") << "the entry is still the entry";
}

// The gateway's shipped meta-game (content/gateway/meta.json, corvane-gateway
// --meta) loads whole: its areas replace the built-in ones, its relative
// times lie after the store's start, and the store serves it; a document
// that is not an object of the store's areas loads nothing.
TEST(MetaStoreTest, TheShippedMetaGameLoadsAndABadDocumentLoadsNothing) {
  constexpr int64_t start = 1'800'000'000'000;
  GatewayServer server;
  MetaStore store(server, "/meta", start);
  std::ifstream in(source_tree::Path("content/gateway/meta.json"));
  std::stringstream text;
  text << in.rdbuf();
  const json::value doc = json::parse(text.str());
  ASSERT_EQ(store.Load(doc), "");
  EXPECT_EQ(store.Get("quests").at("RerollTime").as_int64(), start + 3'600'000);
  EXPECT_EQ(store.Get("sections").at(0).at("expires").as_int64(), start + 60'000);
  EXPECT_EQ(store.Get("sections").at(1).at("expires").as_int64(), 0) << "a plain number stays as it is";
  const platform::net::HttpResponse events = Get(server.Url(store.Path("get_all_events_v2.0")));
  ASSERT_EQ(events.status, 200);
  EXPECT_NE(events.body.find(doc.at("events").at("activeEvents").at(0).at("eventData").at("id").as_string()),
            std::string::npos);

  struct Case {
    const char* doc;
    const char* why;
  };
  for (const Case& c :
       {Case{R"([1])", "the meta-game document is not an object of areas"},
        Case{R"({"lockers": [], "wallets": {}})", "'wallets' is no area of the meta-game"},
        Case{R"({"quests": []})", "the area 'quests' is of another kind than the meta-game's"}}) {
    SCOPED_TRACE(c.doc);
    MetaStore fresh(server, "/other", start);
    const json::value before = fresh.Get("lockers");
    EXPECT_EQ(fresh.Load(json::parse(c.doc)), c.why);
    EXPECT_EQ(fresh.Get("lockers"), before) << "nothing of a refused document is loaded";
  }
}

// The league track's reset lies after the store's time however long the
// store has run: a reset in the past would have the client refetch the track
// without end.
TEST(MetaStoreTest, TheLeagueTracksResetAlwaysLiesAfterTheStoresTime) {
  constexpr int64_t start = 1'800'000'000'000;
  constexpr int64_t hour = 3'600'000;
  struct Case {
    int64_t passed;  // since the store's start
    int64_t reset;   // the reset the track answers
  };
  for (const Case& c : {Case{0, start + hour}, Case{hour / 2, start + hour}, Case{hour, start + 2 * hour},
                        Case{5 * hour / 2, start + 3 * hour}}) {
    SCOPED_TRACE(c.passed);
    GatewayServer server;
    MetaStore store(server, "/meta", start);
    store.SetServerTime(start + c.passed);
    const platform::net::HttpResponse reply = Get(server.Url(store.Path("get_playerchest_progress_v2.0")));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(json::parse(reply.body).at("payload").at("progressResetTimer").as_int64(), c.reset);
  }
}

// A claimed chest's contents wait in the opened chests' lockers, one locker
// an item, where the chest dialog finds them; a chest that names none holds
// 5 gold; a chest that is not collectible, or claimed already, grants nothing.
TEST(MetaStoreTest, AClaimedChestsContentsWaitInTheOpenedChestsLockers) {
  const json::array contents{
      json::object{{"SkuId", "sku-card"},
                   {"UiAsset", "SingleCardSkuAsset"},
                   {"MetaData", {{"Type", "SingleCardMetaData"}, {"Id", "card-1"}, {"Influence", "5"}}}},
      json::object{{"SkuId", "sku-Gold"},
                   {"UiAsset", "CurrencySkuAsset"},
                   {"MetaData", {{"Type", "CurrencyMetaData"}, {"CurrencyType", "Gold"}, {"Count", 30}}}}};
  struct Case {
    const char* claimed;
    std::vector<std::string> skus;  // of the opened chests' lockers after the claim
  };
  for (const Case& c : {Case{"full", {"sku-card", "sku-Gold"}}, Case{"plain", {"sku-Gold"}},
                        Case{"locked", {}}, Case{"gone", {}}, Case{"nosuch", {}}}) {
    SCOPED_TRACE(c.claimed);
    GatewayServer server;
    MetaStore store(server);
    json::object chests = store.Get("chests").as_object();
    json::array track;
    for (const auto& [id, state] :
         {std::pair{"full", 0}, std::pair{"plain", 0}, std::pair{"locked", 3}, std::pair{"gone", 1}}) {
      json::object chest{{"earnedChestId", id}, {"leagueName", "league-bronze"}, {"collectionState", state}};
      if (std::string_view(id) != "plain") chest["contents"] = contents;
      track.push_back(chest);
    }
    chests["playerChestProgressList"] = track;
    store.Set("chests", chests);
    store.Set("lockers", json::array{});

    const platform::net::HttpResponse reply = Post(server.Url(store.Path("claim_playerchest_v2.0")),
                                                   json::serialize(json::object{{"ids", {c.claimed}}}));
    ASSERT_EQ(reply.status, 200) << reply.body;
    std::vector<std::string> skus;
    const json::value lockers = store.Get("lockers");
    for (const json::value& l : lockers.as_array()) {
      EXPECT_EQ(l.at("type").as_string(), "OpenedLeagueChest");
      skus.emplace_back(l.at("sku").at("SkuId").as_string());
    }
    EXPECT_EQ(skus, c.skus);
    const json::value after = store.Get("chests");
    for (const json::value& chest : after.at("playerChestProgressList").as_array()) {
      if (chest.at("earnedChestId").as_string() == c.claimed && !c.skus.empty()) {
        EXPECT_EQ(chest.at("collectionState").as_int64(), 1) << "the chest is collected";
      }
    }
  }
}

// The client names the player's league by their points, so a win's points
// lie in the leagues its record names: a promotion lifts them to the new
// league's threshold (silver's 100), and a later win there keeps them there.
TEST(MetaStoreTest, AWinPromotesToTheConfiguredLeagueOnceAndOnlyWhenConfigured) {
  struct Win {
    const char* matchId;
    const char* startLeague;
    const char* endLeague;
    std::size_t awards;  // LeaguePromotionAward lockers after the win
    int64_t startPoints;
    int64_t endPoints;
  };
  struct Case {
    const char* name;
    const char* promoteTo;  // empty: none configured
    std::vector<Win> wins;
  } cases[] = {
      {"no promotion configured", "", {{"m1", "league-bronze", "league-bronze", 0, 40, 55}}},
      {"promoted by the first win only",
       "league-silver",
       {{"m1", "league-bronze", "league-silver", 1, 40, 100},
        {"m2", "league-silver", "league-silver", 1, 100, 100}}},
      {"already in that league", "league-bronze", {{"m1", "league-bronze", "league-bronze", 0, 40, 55}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GatewayServer server;
    MetaStore store(server);
    if (*c.promoteTo) store.PromoteOnWin(c.promoteTo);
    for (const Win& w : c.wins) {
      SCOPED_TRACE(w.matchId);
      store.GrantMatchRewards(w.matchId);
      const json::value matches = store.Get("matches");
      const json::value& league = matches.at(w.matchId).at("LeagueProgress");
      EXPECT_EQ(league.at("StartId").as_string(), w.startLeague);
      EXPECT_EQ(league.at("CurrentId").as_string(), w.endLeague);
      EXPECT_EQ(store.Get("chests").at("leagueName").as_string(), w.endLeague) << "the player's league";
      EXPECT_EQ(LockersOfType(store, "LeaguePromotionAward"), w.awards);
      EXPECT_EQ(league.at("StartLeaguePoints").as_int64(), w.startPoints);
      EXPECT_EQ(league.at("leaguePoints").as_int64(), w.endPoints);
      EXPECT_EQ(store.Get("chests").at("leaguePoints").as_int64(), w.endPoints) << "the player's points";
    }
  }
  GatewayServer server;
  MetaStore store(server);
  EXPECT_THROW(store.PromoteOnWin("league-nowhere"), std::invalid_argument);
  EXPECT_THROW(store.PromoteOnWin(""), std::invalid_argument);
}

// A forge item chosen is the whole forge while it is made: each quest
// claimed moves it, the claim that reaches its goal puts the item in a
// forge locker, and handing that locker over grants the item once and
// brings the offer back, none of it chosen.
TEST(MetaStoreTest, AChosenForgeIsMadeByQuestClaimsAndHandedOverOnceThenTheOfferComesBack) {
  GatewayServer server;
  MetaStore store(server);
  json::value forge = store.Get("forge");
  for (json::value& option : forge.at("ForgeOptions").as_array()) option.as_object()["Active"] = false;
  store.Set("forge", forge);
  json::value quests = store.Get("quests");
  for (json::value& quest : quests.at("PlayerQuests").as_array()) quest.as_object()["Finished"] = true;
  store.Set("quests", quests);
  const auto options = [&] {
    std::vector<std::string> shown;
    const json::value now = store.Get("forge");
    for (const json::value& o : now.at("ForgeOptions").as_array())
      shown.push_back(std::string(o.at("ForgeId").as_string()) + (o.at("Active").as_bool() ? "+" : "") + " " +
                      std::to_string(o.at("Progress").as_int64()) + "/" +
                      std::to_string(o.at("Goal").as_int64()));
    return shown;
  };

  EXPECT_TRUE(Call(server, store, "select_forge_option_v2.0", R"({"ForgeId":"forge-none"})").is_null());
  ASSERT_FALSE(Call(server, store, "select_forge_option_v2.0", R"({"ForgeId":"forge-a"})").is_object());
  EXPECT_EQ(options(), (std::vector<std::string>{"forge-a+ 0/2"}));
  ASSERT_FALSE(Call(server, store, "claim_challenge_by_name_v2.0", R"("win-3")").is_null());
  EXPECT_EQ(options(), (std::vector<std::string>{"forge-a+ 1/2"}));
  EXPECT_EQ(LockersOfType(store, "Forge"), 0u);
  ASSERT_FALSE(Call(server, store, "claim_challenge_by_name_v2.0", R"("play-10")").is_null());
  const json::value waiting = store.Get("forge").at("ForgeLocker");
  ASSERT_EQ(waiting.as_array().size(), 1u) << "the item is made";
  EXPECT_EQ(LockersOfType(store, "Forge"), 1u);
  const std::string locker(waiting.at(0).at("lockerId").as_string());

  ASSERT_FALSE(
      Call(server, store, "locker_claim_locker_by_id_v2.1", R"({"id":")" + locker + R"("})").is_null());
  EXPECT_TRUE(store.Get("forge").at("ForgeLocker").as_array().empty()) << "handed over";
  EXPECT_EQ(options(), (std::vector<std::string>{"forge-a 0/2", "forge-b 0/4", "forge-c 0/3"}));
  EXPECT_TRUE(
      Call(server, store, "locker_claim_locker_by_id_v2.1", R"({"id":")" + locker + R"("})").is_null())
      << "handed over once";
}

}  // namespace
}  // namespace gateway

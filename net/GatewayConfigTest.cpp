/*
 * Checks how a gateway configuration is read from JSON and what it answers afterwards. Documents
 * are parsed from literals, so no server or client takes part. The first two tests cover defaults,
 * missing paths and malformed feature lists; the last two change the path table in place and ask
 * the same object again, which shows that its answers follow the table of the moment.
 */
#include "net/GatewayConfig.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/LogCaptureTestSupport.h"

namespace Corvane {
namespace {

TEST(GatewayConfigTest, ReadsTheDocumentWithDefaults) {
  auto withDefault = platform::json::Read<GatewayConfig>(
      R"({"Version":"v9","Timeout":7000,"MaxRetries":2,"LangCode":["en"],"MaintenanceMode":true,
          "Paths":{"deck":"https://gw/deck"},"Unknown":1})");
  EXPECT_EQ(withDefault.Version, "v9");
  EXPECT_EQ(withDefault.Timeout, 7000);
  EXPECT_EQ(withDefault.MaxRetries, 2);
  EXPECT_TRUE(withDefault.MaintenanceMode);
  // The document has no RefreshSeconds, so the default stays. A zero that is written out, as in
  // the next read, is kept and not replaced by 180.
  EXPECT_EQ(withDefault.RefreshSeconds, 180);
  EXPECT_EQ(withDefault.Decks(), "https://gw/deck");
  EXPECT_EQ(platform::json::Read<GatewayConfig>(R"({"RefreshSeconds":0})").RefreshSeconds, 0);
  // Only "deck" is in the table; asking for another path throws instead of returning an empty
  // address.
  EXPECT_THROW(withDefault.Heartbeat(), PathKeyNotFound);
  EXPECT_THROW(GatewayConfig{}.Locs(), std::out_of_range);
}

// A feature list the document leaves null, or gives in another form, switches
// every feature off and costs nothing else of the document.
TEST(GatewayConfigTest, AFeatureListThatIsNullOrNoListOfNamesEnablesNothingAndTheRestStands) {
  using ::testing::ElementsAre;
  using ::testing::IsEmpty;
  struct Case {
    const char* member;  // the "EnabledFeatures" member, or "" for none
    std::vector<std::string> features;
    bool logged;
  };
  const Case cases[] = {
      {"", {}, false},
      {R"("EnabledFeatures":["teams","events"],)", {"teams", "events"}, false},
      {R"("EnabledFeatures":[],)", {}, false},
      {R"("EnabledFeatures":null,)", {}, false},
      {R"("EnabledFeatures":"teams",)", {}, true},
      {R"("EnabledFeatures":{"teams":true},)", {}, true},
      {R"("EnabledFeatures":7,)", {}, true},
      {R"("EnabledFeatures":["teams",null],)", {}, true},
      {R"("EnabledFeatures":["teams",["events"]],)", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // A new capture for each case, so that the line count below holds this case's lines only.
    Corvane::Test::LogCapture log;
    // Each member text brings its own trailing comma, so the joined document is valid JSON with or
    // without it.
    const GatewayConfig config = platform::json::Read<GatewayConfig>(
        std::string(R"({"Version":"v9",)") + c.member +
        R"("MaintenanceMode":true,"LangCode":["en"],"Paths":{"deck":"https://gw/deck"}})");
    EXPECT_EQ(config.EnabledFeatures, c.features);
    EXPECT_EQ(config.Version, "v9");
    EXPECT_TRUE(config.MaintenanceMode);
    EXPECT_THAT(config.LangCode, ElementsAre("en"));
    EXPECT_EQ(config.Decks(), "https://gw/deck");
    const auto lines = log.lines();
    if (!c.logged) {
      EXPECT_THAT(lines, IsEmpty());
      continue;
    }
    // An assertion, not an expectation: the next lines index the first entry, which must exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Tolvar::Log::Level::Error);
    EXPECT_NE(lines[0].message.find("\"EnabledFeatures\""), std::string::npos) << lines[0].message;
  }
  // The rest of the document is still checked.
  EXPECT_THROW(platform::json::Read<GatewayConfig>(R"({"EnabledFeatures":null,"MaintenanceMode":"yes"})"),
               platform::json::JsonError);
}

TEST(GatewayConfigTest, AccessorsHaveDistinctKeysAndReadTheCurrentTable) {
  auto accessors = GatewayConfig::PathAccessors();
  // As many distinct keys as accessors means that no two accessors read the same entry. Both
  // counts change when an accessor is added or removed.
  EXPECT_EQ(accessors.size(), 85u);
  std::set<std::string_view> keys;
  for (const auto& a : accessors) keys.insert(a.key);
  EXPECT_EQ(keys.size(), 85u);
  GatewayConfig config;
  config.Paths["brennicTokenApi"] = "https://id/token";
  config.Paths["AndroidUpdateURL"] = "https://store/app";
  EXPECT_EQ(config.BrennicTokenApi(), "https://id/token");
  EXPECT_EQ(config.UpdateURL(), "https://store/app");
  // The second read must give the new address, which fails if an accessor remembers its first
  // result.
  config.Paths["AndroidUpdateURL"] = "https://store/app2";
  EXPECT_EQ(config.UpdateURL(), "https://store/app2");
}

TEST(GatewayConfigTest, TokenRepliesAreKeptOutOfResponseLogs) {
  GatewayConfig config;
  EXPECT_TRUE(config.ShouldLogWebResponse("https://id/token")) << "no such key in the table";
  EXPECT_TRUE(config.ShouldLogWebResponse(""));
  // The address that was logged above is refused once the table names it as the token endpoint,
  // while the deck address stays loggable.
  config.Paths["brennicTokenApi"] = "https://id/token";
  config.Paths["deck"] = "https://gw/deck";
  EXPECT_FALSE(config.ShouldLogWebResponse("https://id/token"));
  EXPECT_TRUE(config.ShouldLogWebResponse("https://gw/deck"));
  EXPECT_TRUE(config.ShouldLogWebResponse(""));
  config.Paths["brennicTokenApi"] = "";
  EXPECT_TRUE(config.ShouldLogWebResponse(""));
}

}  // namespace
}  // namespace Corvane

#include "net/GatewayConfig.h"

#include <set>

#include <gtest/gtest.h>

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
  EXPECT_EQ(withDefault.RefreshSeconds, 180);
  EXPECT_EQ(withDefault.Decks(), "https://gw/deck");
  EXPECT_EQ(platform::json::Read<GatewayConfig>(R"({"RefreshSeconds":0})").RefreshSeconds, 0);
  EXPECT_THROW(withDefault.Heartbeat(), PathKeyNotFound);
  EXPECT_THROW(GatewayConfig{}.Locs(), std::out_of_range);
}

TEST(GatewayConfigTest, AccessorsHaveDistinctKeysAndReadTheCurrentTable) {
  auto accessors = GatewayConfig::PathAccessors();
  EXPECT_EQ(accessors.size(), 85u);
  std::set<std::string_view> keys;
  for (const auto& a : accessors) keys.insert(a.key);
  EXPECT_EQ(keys.size(), 85u);
  GatewayConfig config;
  config.Paths["brennicTokenApi"] = "https://id/token";
  config.Paths["AndroidUpdateURL"] = "https://store/app";
  EXPECT_EQ(config.BrennicTokenApi(), "https://id/token");
  EXPECT_EQ(config.UpdateURL(), "https://store/app");
  config.Paths["AndroidUpdateURL"] = "https://store/app2";
  EXPECT_EQ(config.UpdateURL(), "https://store/app2");
}

TEST(GatewayConfigTest, TokenRepliesAreKeptOutOfResponseLogs) {
  GatewayConfig config;
  EXPECT_TRUE(config.ShouldLogWebResponse("https://id/token")) << "no such key in the table";
  EXPECT_TRUE(config.ShouldLogWebResponse(""));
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

#include "net/ServerPreferences.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

struct ServerPreferencesTest : ::testing::Test {
  void TearDown() override {
    ServerPreferences::ResetForTesting();
    ServerPreferences::Settings() = {};
  }
  static void Use(Tolvar::Environment env, std::string ip = "") {
    engine::Ref<ServerPreferences> p = ServerPreferences::Current();
    p->Env = env;
    p->GatewayIP = std::move(ip);
  }
};

TEST_F(ServerPreferencesTest, EnvironmentsMapToTheirGateways) {
  auto& s = ServerPreferences::Settings();
  s.TemplateA = "https://a.{0}.test";
  s.TemplateB = "https://b.{0}.test";
  s.TemplateC = "https://c.{0}.test";
  s.ProductionAddress = "https://prod.test";
  struct Case {
    Tolvar::Environment env;
    const char* path;
    const char* uri;
  };
  using E = Tolvar::Environment;
  for (const Case& c : {Case{E::staging, "/config", "https://a.staging.test/config"},
                        Case{E::loadtest, "config", "https://a.loadtest.test/config"},
                        Case{E::prod, "/config", "https://prod.test/config"},
                        Case{E::external_router, "/x", "https://prod.test/x"},
                        Case{E::vq, "/config", "https://b.vq.test/config"},
                        Case{E::vq_prod, "/config", "https://c.vq-prod.test/config"},
                        Case{E::qa_zhet_3, "/config", "https://c.qa-zhet-3.test/config"}}) {
    Use(c.env);
    EXPECT_EQ(ServerPreferences::GetGatewayUri(c.path), c.uri) << Tolvar::EnvironmentName(c.env);
    EXPECT_FALSE(ServerPreferences::TransportOptions().allowPlainHttp);
  }
  EXPECT_EQ(static_cast<int>(E::qa_zhet_3), 28);
  EXPECT_EQ(Tolvar::EnvironmentName(E::product_mgmt_dev), "product_mgmt_dev");
}

TEST_F(ServerPreferencesTest, LocalUsesPlainHttpOnPort8080) {
  Use(Tolvar::Environment::local, "10.1.2.3");
  EXPECT_EQ(ServerPreferences::GetGatewayUri("config"), "http://10.1.2.3:8080/config");
  EXPECT_TRUE(ServerPreferences::TransportOptions().allowPlainHttp);
  // Without an address: this device's outgoing interface (the loopback
  // address when the probe address is local).
  ServerPreferences::Settings().LocalProbeAddress = "127.0.0.1";
  Use(Tolvar::Environment::local);
  EXPECT_EQ(ServerPreferences::GetGatewayUri("/config"), "http://127.0.0.1:8080/config");
}

}  // namespace
}  // namespace Corvane

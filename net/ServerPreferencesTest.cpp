/*
 * Checks which address and transport settings ServerPreferences gives for an environment, and that
 * plain http is allowed for local in a development build alone. The tests change static state (the
 * asset, the deployment settings, the build flag), and the fixture's TearDown resets it. The last
 * test also sends a request through HttpClient to see the refusal itself.
 */
#include "net/ServerPreferences.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "common/LogCaptureTestSupport.h"
#include "engine/Application.h"

namespace Corvane {
namespace {

struct ServerPreferencesTest : ::testing::Test {
  // This state outlives a test; without the reset, a template or the development flag would leak
  // into the next one.
  void TearDown() override {
    ServerPreferences::ResetForTesting();
    ServerPreferences::Settings() = {};
    engine::Application::SetDevelopmentBuild(false);
  }
  // An omitted ip is an empty string, so it also clears an address that an earlier call set.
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
  // The loadtest row has no leading slash and must still get one. vq takes TemplateB while vq_prod
  // falls to TemplateC, and the last two rows show underscores turned into hyphens.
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
  // The numeric value is pinned too, so renumbering this enumerator fails here.
  EXPECT_EQ(static_cast<int>(E::qa_zhet_3), 28);
  EXPECT_EQ(Tolvar::EnvironmentName(E::product_mgmt_dev), "product_mgmt_dev");
}

TEST_F(ServerPreferencesTest, LocalUsesPlainHttpOnPort8080) {
  engine::Application::SetDevelopmentBuild(true);
  Use(Tolvar::Environment::local, "10.1.2.3");
  EXPECT_EQ(ServerPreferences::GetGatewayUri("config"), "http://10.1.2.3:8080/config");
  EXPECT_TRUE(ServerPreferences::TransportOptions().allowPlainHttp);
  // Without an address: this device's outgoing interface (the loopback
  // address when the probe address is local).
  ServerPreferences::Settings().LocalProbeAddress = "127.0.0.1";
  Use(Tolvar::Environment::local);
  EXPECT_EQ(ServerPreferences::GetGatewayUri("/config"), "http://127.0.0.1:8080/config");
}

TEST_F(ServerPreferencesTest, PlainHttpOnlyForLocalInADevelopmentBuildAndARefusalIsLogged) {
  using E = Tolvar::Environment;
  // The first row alone allows plain http, and the second, local in a shipping build, is the one
  // refusal that must be logged; the other environments get neither in either build.
  const struct {
    E env;
    bool development;
    bool plainHttp;
  } cases[] = {
      {E::local, true, true},      {E::local, false, false},           {E::prod, true, false},
      {E::prod, false, false},     {E::staging, true, false},          {E::vq, true, false},
      {E::qa_zhet_3, true, false}, {E::external_router, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Tolvar::EnvironmentName(c.env) +
                 (c.development ? ", development build" : ", shipping build"));
    Corvane::Test::LogCapture log;
    engine::Application::SetDevelopmentBuild(c.development);
    // An explicit address keeps the socket probe out of this test.
    Use(c.env, "127.0.0.1");
    const platform::net::HttpClientOptions options = ServerPreferences::TransportOptions();
    EXPECT_EQ(options.allowPlainHttp, c.plainHttp);
    EXPECT_FALSE(options.tls) << "the default context, which verifies certificates and host names";
    const bool refusedLocal = c.env == E::local && !c.plainHttp;
    const auto lines = log.lines();
    // TransportOptions ran once in this round, so a refused row must show exactly one matching
    // line; level and message part must both match.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Corvane::Test::LogCapture::Line& l) {
                              return l.level == Tolvar::Log::Level::Error &&
                                     l.message.find("refused outside development builds") !=
                                         std::string::npos;
                            }),
              refusedLocal ? 1 : 0);
    if (refusedLocal) {
      // What the transport then does with every call to the local gateway.
      platform::net::HttpRequest request;
      request.method = "GET";
      request.url = ServerPreferences::GetGatewayUri("/config");
      try {
        (void)platform::net::HttpClient(options).Send(request);
        ADD_FAILURE() << "sent plain http from a shipping build";
      } catch (const platform::net::HttpError& e) {
        // Checking the kind tells a refusal from a mere failure to connect to 127.0.0.1.
        EXPECT_EQ(e.failure(), platform::net::HttpFailure::InsecureRefused) << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace Corvane

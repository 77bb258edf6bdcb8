// The main road's analytics: every player moment the road passes reaches the
// local analytics sinks (the hosted services' stand-ins and the gateway's
// marketing relay) once each time it comes (the two won battles twice), and none of the run's secrets reaches
// a sink, or any request of the road outside the one header or cookie that is meant to carry it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "app/MainRoadTestSupport.h"
#include "client/CorvaneApp.h"
#include "client/GameServices.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/routine/RoutineHandle.h"
#include "net/MirelleWebManager.h"
#include "platform/analytics/HostedAnalytics.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "telemetry/AnalyticsProviders.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/identity/AccountIdentityService.h"
#include "tools/matchmaker/MatchmakerServer.h"
#include "ui/DialogStack.h"
#include "ui/MenuSlide.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;
using platform::analytics::HostedAnalytics;

// One payload that left the client: where it went and everything it said.
struct Payload {
  std::string where;
  std::string text;
  std::vector<std::string> keys;  // parameter or member names
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Every member name of a JSON document, at any depth.
void KeysOf(const boost::json::value& v, std::vector<std::string>& out) {
  if (const auto* o = v.if_object()) {
    for (const auto& [k, m] : *o) {
      out.emplace_back(k);
      KeysOf(m, out);
    }
  } else if (const auto* a = v.if_array()) {
    for (const auto& e : *a) KeysOf(e, out);
  }
}

// Names a secret would go under.
bool SecretName(const std::string& key) {
  const std::string k = Lower(key);
  for (const char* word : {"password", "token", "session", "ticket", "secret", "credential", "payload"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

// The moments of the sinks, as "service name" (an attribution event by its
// token, the marketing relay's records by their event name).
std::map<std::string, int> MomentCounts(const std::vector<platform::analytics::RecordedEvent>& events,
                                        const std::vector<gateway::RecordedRequest>& relayed) {
  std::map<std::string, int> counts;
  for (const auto& e : events) ++counts[e.Service + " " + e.Name];
  for (const auto& r : relayed) {
    boost::system::error_code ec;
    const boost::json::value body = boost::json::parse(r.body, ec);
    const auto* events = ec ? nullptr : body.as_object().if_contains("events");
    if (events && events->is_array())
      for (const auto& e : events->as_array())
        if (const auto* name = e.as_object().if_contains("name"); name && name->is_string())
          ++counts["relay " + std::string(name->as_string())];
  }
  return counts;
}

TEST(AnalyticsRoadTest, EachMomentOfTheRoadReachesTheSinksOnceAndNoPayloadHoldsASecret) {
  HostedAnalytics::Instance().Reset();
  const fs::path kept = MakeUniqueTempFolder("corvane-analytics-road");
  RoadClient::Setup setup;
  setup.identityState = kept / "identity-state.json";
  setup.matchFile = "content/battles/duel.jsonl";
  setup.tutorial = true;  // a new player: the road completes the menu tutorial
  RoadClient client(std::move(setup));
  // The win promotes the player to the next league: the rewards show the
  // promotion.
  client.meta->PromoteOnWin("league-silver");
  std::ostringstream out;
  const MainRoadReport report = client.Run({}, out);
  ASSERT_TRUE(report.ok) << out.str();
  EXPECT_EQ(report.outcome, GameConstants::GameOverState::Won);
  EXPECT_THAT(out.str(), ::testing::HasSubstr("leaguePromotion")) << "the rewards showed the promotion";
  const boost::json::value lockers = client.meta->Get("lockers");
  for (const boost::json::value& locker : lockers.as_array())
    EXPECT_NE(locker.at("type").as_string(), "LeaguePromotionAward") << "the promotion's award is claimed";
  ASSERT_TRUE(client.h.App() && client.h.App()->DialogStack);
  EXPECT_EQ(client.h.App()->DialogStack->Count(), 0) << "the promotion's dialog is closed";
  // Back on the main menu the league banner names the league the win
  // promoted the player to.
  const engine::Ref<LeaguePointsBanner> banner = engine::FindObjectOfType<LeaguePointsBanner>();
  ASSERT_TRUE(banner && banner->_leagueName && banner->_leaguePoints);
  EXPECT_TRUE(client.h.RunFor([&] { return banner->_leagueName->text() == "Silver League"; }, 30))
      << "the banner reads '" << banner->_leagueName->text() << "' at " << banner->_leaguePoints->text()
      << " points";
  EXPECT_FALSE(report.tutorialNotes.empty()) << "the road passed the menu tutorial";
  EXPECT_EQ(report.tutorialOutcome, GameConstants::GameOverState::Won) << "and won its battle";

  // The store, as the player swipes there from the main menu.
  const engine::Ref<MenuSlide> slide = engine::FindObjectOfType<MenuSlide>();
  ASSERT_TRUE(slide);
  slide->SnapToMenu("Store");
  client.h.Frames(50);
  slide->SnapToMenu("MainMenu");
  client.h.Frames(50);
  client.h.Frames(100);

  const std::vector<platform::analytics::RecordedEvent> events = HostedAnalytics::Instance().Events();
  const std::vector<gateway::RecordedRequest> relayed =
      client.h.gateway->RequestsTo(client.meta->Path("marketing"));
  const std::map<std::string, int> counts = MomentCounts(events, relayed);
  struct Moment {
    const char* name;
    std::vector<std::string> sinks;  // each `times` times
    int times = 1;
  };
  const std::vector<Moment> moments{
      {"login", {"attribution " + std::string(AnalyticsSettings::FirstLoginToken), "relay PlayerLogin"}},
      {"account creation", {"marketing QUARN_postAccountCreate"}},
      {"marketplace entry", {"marketing QUARN_navShop"}},
      // The tutorial's battle and the matched one.
      {"match won", {"marketing QUARN_win"}, 2},
      {"level promotion", {"marketing QUARN_promoteLevel"}},
      {"league promotion", {"marketing QUARN_promoteLeague"}},
      {"tutorial completion",
       {"attribution " + std::string(AnalyticsSettings::TutorialCompletionToken),
        "marketing Quarn_NUECompletion"}},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    for (const std::string& sink : m.sinks) {
      const auto it = counts.find(sink);
      EXPECT_EQ(it == counts.end() ? 0 : it->second, m.times)
          << sink << " among " << ::testing::PrintToString(counts);
    }
  }
  EXPECT_EQ(counts.count("attribution " + std::string(AnalyticsSettings::LaterLoginToken)), 0u)
      << "a fresh install's login is its first";
  int analyticsLogins = 0;
  for (const auto& e : events)
    for (const auto& [key, value] : e.Parameters) analyticsLogins += key == "mirelle_login_info";
  EXPECT_EQ(analyticsLogins, 1) << "the analytics service hears of the login once";

  // The run's secrets, as the test knows them: the guest's tokens and the
  // gateway session id (as the client holds them and as every request
  // carried them), the matchmaking payload and the client credentials.
  std::shared_ptr<GameServices> services = DynamicRef<>::FindShared<GameServices>();
  ASSERT_TRUE(services);
  const auto& auth = services->WebManager().SessionService().GetAuthenticator();
  ASSERT_FALSE(auth.SessionToken().empty());
  ASSERT_FALSE(auth.RefreshToken().empty());
  std::set<std::string> secrets{auth.SessionToken(), auth.RefreshToken(), auth.SessionId(), "road-payload",
                                client.model->ClientCredentials()};
  const std::vector<gateway::RecordedRequest> requests = client.h.gateway->Requests();
  for (const auto& r : requests)
    for (const char* header : {"X-ZhetAccessToken", "X-Session-ID"})
      if (auto v = r.Header(header)) secrets.insert(*v);
  secrets.erase("");

  // What may carry a secret: the session headers and the Basic authorization
  // of gateway calls, the identity service's token grants (a refresh grant
  // sends the refresh token), and the cookies of the matchmaker's and the
  // battle server's handshakes. Everything else is scanned whole.
  std::vector<Payload> payloads;
  for (const auto& e : events) {
    Payload p{"analytics sink: " + e.Service + " " + e.Name, e.Name, {}};
    for (const auto& [key, value] : e.Parameters) {
      p.text += "\n" + key + "=" + value;
      // The marketing service's own push address and the attribution
      // service's start (the app's public token) are the services' setup.
      if (e.Name != "pushToken" && e.Name != "start") p.keys.push_back(key);
    }
    payloads.push_back(std::move(p));
  }
  for (const auto& r : relayed) {
    Payload p{"marketing relay " + r.target, r.body, {}};
    boost::system::error_code ec;
    const boost::json::value body = boost::json::parse(r.body, ec);
    ASSERT_FALSE(ec) << r.body;
    KeysOf(body, p.keys);
    payloads.push_back(std::move(p));
  }
  for (const auto& r : requests) {
    Payload p{"gateway " + r.method + " " + r.path, r.target, {}};
    if (r.path != identity::AccountIdentityService::kTokenPath) p.text += "\n" + r.body;
    for (const auto& [name, value] : r.headers) {
      const std::string n = Lower(name);
      if (n != "x-zhetaccesstoken" && n != "x-session-id" && n != "authorization") p.text += "\n" + value;
    }
    payloads.push_back(std::move(p));
  }
  for (const auto& f : client.matchmaker->Frames()) payloads.push_back({"matchmaker frame", f.text, {}});
  for (const auto& r : client.battle->Requests()) payloads.push_back({"battle request " + r.id, r.text, {}});
  ASSERT_FALSE(client.matchmaker->Frames().empty());
  ASSERT_FALSE(client.battle->Requests().empty());
  for (const Payload& p : payloads) {
    for (const std::string& secret : secrets)
      EXPECT_EQ(p.text.find(secret), std::string::npos) << p.where << " holds a secret:\n" << p.text;
    for (const std::string& key : p.keys)
      EXPECT_FALSE(SecretName(key)) << p.where << " has the member " << key;
  }

  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane::Test

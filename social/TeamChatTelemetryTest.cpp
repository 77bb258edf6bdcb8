// What the hosted telemetry stand-ins (analytics, attribution, marketing),
// the gateway's BI and marketing relay routes and the crash reporter receive
// over a start-up, a sign-in, the team and chat flows, a scene change and a
// logout: exactly the events and attributes of each moment, and no token,
// password or chat text anywhere in them.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "Scripts/User/AuthAndLogin.h"
#include "app/PlayerPreferences.h"
#include "decks/DeckResponse.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "net/MirelleWebManager.h"
#include "platform/analytics/HostedAnalytics.h"
#include "platform/crash/CrashReporterClient.h"
#include "platform/push/PushMessaging.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"
#include "telemetry/AnalyticsProviders.h"
#include "telemetry/CrashReportManager.h"
#include "telemetry/InAppMessagingService.h"
#include "telemetry/MirelleAnalytics.h"

namespace Corvane::Test {
namespace {

using platform::analytics::HostedAnalytics;
using platform::crash::CrashReporterClient;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// The text goes through the chat model three ways: in a history page, as a teammate's incoming
// line and as the player's own message. A leak from any of the three paths therefore shows up in
// the final search.
constexpr const char* kChatText = "meet behind the old mill at dusk";
constexpr const char* kPassword = "correct-horse-battery";

class TeamChatTelemetry : public TeamChatWorld {
 protected:
  // Each entry ends with a comma so that a further one can follow the base class's text. The
  // pieces join to "marketing":"<server>/relay/marketing", with the quotes included.
  std::string ConfigPaths() const override {
    return TeamChatWorld::ConfigPaths() + R"("marketing":")" + server.Url("/relay/marketing") + "\",";
  }
  void SetUp() override {
    // These records are process-wide and outlive a test, so they are emptied first. Doing it
    // before the base set-up keeps whatever that set-up itself records.
    HostedAnalytics::Instance().Reset();
    CrashReporterClient::Instance().Reset();
    platform::push::PushMessaging::Instance().Reset();
    TeamChatWorld::SetUp();
    // A failed ASSERT in the base set-up only returns from that function, so the failure has to be
    // checked here before going on.
    if (HasFatalFailure()) return;
    server.Script("/relay/marketing", gateway::ScriptedReply::Json("{}"));
  }
  void TearDown() override {
    TeamChatWorld::TearDown();
    platform::push::PushMessaging::Instance().Reset();
  }

  // The application object's telemetry, as the client's start scene holds it.
  void StartTelemetry() {
    engine::GameObject& app = h.App()->gameObject();
    hub = app.AddComponent<MirelleAnalytics>();
    // The web manager is looked up through the application at each call, not captured once, so the
    // hub follows a later change of it.
    hub->GiveWebManager([this] { return h.App()->WebManager; });
    h.App()->MirelleAnalytics = hub;
    h.App()->CrashReportManager = app.AddComponent<CrashReportManager>();
    app.AddComponent<MirellePushAnalytics>()->GiveHub(hub);
    app.AddComponent<InAppMessagingService>();
    // The providers are added by a coroutine, so the hub is ready only some frames later. The wait
    // ends when all three are registered.
    hub->StartCoroutine(hub->AfterAppStart());
    ASSERT_TRUE(RunUntil([&] { return hub->ProviderCount() == 3; }));
  }

  // Gives one line per event of a service, in recorded order, as the name followed by " key=value"
  // for each parameter: "changeUser external_id=ext-1". The value of "time" differs from run to
  // run, so it is replaced by a fixed mark that exact comparisons can match.
  static std::vector<std::string> Of(const std::string& service) {
    std::vector<std::string> out;
    for (const auto& e : HostedAnalytics::Instance().Events()) {
      if (e.Service != service) continue;
      std::string line = e.Name;
      for (const auto& [k, v] : e.Parameters) line += " " + k + "=" + (k == "time" ? "<time>" : v);
      out.push_back(line);
    }
    return out;
  }

  // Everything the stand-ins and the gateway's telemetry routes hold, as text.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> out;
    for (const auto& e : HostedAnalytics::Instance().Events()) {
      out.push_back(e.Service + " " + e.Name);
      for (const auto& [k, v] : e.Parameters) out.push_back(k + "=" + v);
    }
    for (const auto& [k, v] : CrashReporterClient::Instance().Attributes()) out.push_back(k + "=" + v);
    for (const auto& report : CrashReporterClient::Instance().Sent()) {
      out.push_back(report.Message);
      for (const auto& [k, v] : report.Attributes) out.push_back(k + "=" + v);
      for (const auto& [k, v] : report.Annotations) out.push_back(k + "=" + v);
      for (const auto& b : report.Breadcrumbs) out.push_back(b);
    }
    // Breadcrumbs still held by the manager are gathered too, since the loop above sees only those
    // that went out with a report.
    if (h.App() && h.App()->CrashReportManager) {
      for (const auto& b : h.App()->CrashReportManager->Breadcrumbs()) {
        out.push_back(b.Message);
        for (const auto& [k, v] : b.Attributes) out.push_back(k + "=" + v);
      }
    }
    for (const auto& call : platform::push::PushMessaging::Instance().Calls())
      out.push_back(call.Name + call.Topic);
    // BI reports are gateway calls: the session headers that authenticate
    // them are the gateway's, not the report's. The relay carries none.
    for (const auto& r : server.Requests()) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test: "/bi/deckshare" passes, "/relay/marketing" does not.
      const bool bi = r.path.rfind("/bi/", 0) == 0;
      if (!bi && r.path != "/relay/marketing") continue;
      out.push_back(r.target);
      out.push_back(r.body);
      for (const auto& [k, v] : r.headers) {
        // Only the two session headers of a BI call are left out. On the relay route every header
        // is kept, so a session id sent there would fail the test.
        if (!bi || (k != "X-ZhetAccessToken" && k != "X-Session-ID")) out.push_back(k + ": " + v);
      }
    }
    return out;
  }

  // Empty until StartTelemetry has run; the test then reports the login through it.
  engine::Ref<MirelleAnalytics> hub;
};

TEST_F(TeamChatTelemetry, EachMomentSendsItsExactEventsAndNothingHoldsASecretOrChatText) {
  // Start-up.
  StartTelemetry();
  const std::string installId = PlayerPreferences::GetString("device_id", "");
  // A missing id would read as the empty default with size 0, so this also proves that start-up
  // stored one. The expected install and login lines below are built from it.
  ASSERT_EQ(installId.size(), 36u);

  // Sign-in, reported as the login flow reports it: the persona stored, the
  // login moment (the e-mail field as user name) and the login event.
  auto& authenticator = manager->SessionService().GetAuthenticator();
  authenticator.SetSessionId("sess-1");
  authenticator.SetPersonaId("ext-1");
  engine::PlayerPrefs::SetString("external_player_id", "ext-1");
  hub->LogLoginEvent("ext-1", "player@example.com", installId, true);
  AuthAndLogin::AccountLoginEvent(nullptr);
  // Waiting for the first relay post here ties it to the sign-in, before the scene change adds the
  // second.
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/relay/marketing") == 1; }));

  // The team and chat flows: history, a line from a teammate and one of the
  // player's, a deck share.
  engine::Ref<UI::Teams::TeamsChatViewModel> chat = Add<UI::Teams::TeamsChatViewModel>();
  chat->_messageDialog = messageTemplate;
  for (int i = 0; i < 3; ++i) Frame();
  bool paged = false;
  chat->GetChatHistory(
      5, [&](const auto&) { paged = true; }, nullptr);
  // The request has to reach the provider before it can be answered, because AnswerPage does
  // nothing while no page is waiting. The second wait is for the model to pass the page on.
  ASSERT_TRUE(RunUntil([&] { return !social->pages.empty(); }));
  social->AnswerPage({Line("ext-2", kChatText, DateTime{} + std::chrono::hours(1))}, 0);
  ASSERT_TRUE(RunUntil([&] { return paged; }));
  social->ChannelMessageReceived()(Line("ext-3", kChatText, DateTime{} + std::chrono::hours(2)));
  Net::ChatMessage mine;
  mine.Message = kChatText;
  mine.SenderExternalPlayerId = "ext-1";
  chat->SendChatMessage(mine, nullptr);
  DeckResponse deck;
  deck.WayriderId = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
  deck.Name = "Embers";
  deck.Land = DeckCard("6f1c2a3b-0000-4000-8000-000000000008", "", 1);
  chat->SubmitDeckShareMessage(deck, {});
  // The report must have arrived before the records are read, or its body would escape the search
  // for secrets.
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/bi/deckshare") == 1; }));

  // A scene change (to the main menu) and the logout.
  engine::SceneManager::LoadScene("HUD");
  // The count is the total since set-up, so 2 means one more post than after the sign-in. The
  // logout starts only once it is in.
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/relay/marketing") == 2; }));
  AuthAndLogin::Logout();
  // No particular request marks the end of the logout, so a few frames give its effects time to be
  // recorded.
  for (int i = 0; i < 5; ++i) Frame();

  // Both order and number are exact here: a "start" comes first, and another precedes each of the
  // install, login and scene events, seven lines in all.
  EXPECT_THAT(
      Of("attribution"),
      ElementsAre("start app_token=" + std::string(AnalyticsSettings::AttributionAppToken) +
                      " environment=sandbox log_level=info",
                  "start app_token=" + std::string(AnalyticsSettings::AttributionAppToken) +
                      " environment=sandbox log_level=info",
                  std::string(AnalyticsSettings::InstallToken) + " Install_Id=" + installId,
                  "start app_token=" + std::string(AnalyticsSettings::AttributionAppToken) +
                      " environment=sandbox log_level=info",
                  std::string(AnalyticsSettings::FirstLoginToken) +
                      " External_Id=ext-1 User_Name=player@example.com Install_Id=" + installId,
                  "start app_token=" + std::string(AnalyticsSettings::AttributionAppToken) +
                      " environment=sandbox log_level=info",
                  std::string(AnalyticsSettings::SceneTransitionToken) + " From_Scene=HUD To_Scene=HUD"));
  // Other analytics events may occur and order is not checked. Each listed line must still match
  // character for character, including "ext-1with", where two literals join.
  EXPECT_THAT(Of("analytics"),
              IsSupersetOf(std::vector<std::string>{
                  "tolvar_analytics_init",
                  "tolvar_Info mirelle_login_info=Player login from player@example.com with external id "
                  "ext-1with install Id " +
                      installId,
                  "screen screen_name=HUD",
                  "tolvar_Info mirelle_scene_transition=Scene Transition from HUD to HUD"}));
  // An exact list, so it also shows that neither the chat flows nor the logout adds a marketing
  // event.
  EXPECT_THAT(Of("marketing"),
              ElementsAre("enable", "changeUser external_id=ext-1",
                          "QUARN_navMain app_id=" + std::string(AnalyticsSettings::AppId) +
                              " external_id=ext-1 time=<time> platform=android environment=local"));
  const auto crash = CrashReporterClient::Instance().Attributes();
  EXPECT_EQ(crash.count("quarn.environment"), 1u);
  // This has to stop the test on failure, since at() below throws for a missing key.
  ASSERT_EQ(crash.count("quarn.sessionId"), 1u);
  // The raw id "sess-1" has 6 characters, so a length of 12 already rules it out.
  EXPECT_EQ(crash.at("quarn.sessionId").size(), 12u) << "a short hash, never the id";
  EXPECT_EQ(crash.count("hostname"), 0u);

  // The tokens and session id are those TeamChatWorld::SetUp signs in with. "mill" is a single
  // word of the chat text, so a shortened or split copy is caught as well.
  const std::vector<std::string> secrets = {"access-1", "refresh-1", "sess-1", kPassword, kChatText, "mill"};
  for (const std::string& text : Recorded()) {
    for (const std::string& secret : secrets) {
      // EXPECT lets the loops go on, so one run lists every text that holds a secret.
      EXPECT_EQ(text.find(secret), std::string::npos) << "\"" << secret << "\" recorded in: " << text;
    }
  }
}

}  // namespace
}  // namespace Corvane::Test

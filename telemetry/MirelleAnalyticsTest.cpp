/*
 * Checks the hub from both ends: Recording providers write what they receive into one trace, which
 * shows order and repetition, while the real providers are judged by the events they leave in
 * HostedAnalytics. The fixture clears that record and the key/value store before it builds a hub,
 * since both are shared between tests. The tests step no engine frames, so they register providers
 * by hand or step the start routine themselves.
 */
#include "telemetry/MirelleAnalytics.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/PlayerPreferences.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "net/ServerPreferences.h"
#include "platform/analytics/HostedAnalytics.h"
#include "telemetry/AnalyticsProviders.h"

namespace Corvane {
namespace {

using platform::analytics::HostedAnalytics;
using platform::analytics::Params;
using platform::analytics::RecordedEvent;
using ::testing::ElementsAre;
using ::testing::Pair;

// Records each moment it is given.
class Recording final : public AnalyticsBase {
 public:
  // The trace belongs to the fixture and is shared by the recorders, so their lines stand in the
  // order of the calls.
  explicit Recording(std::vector<std::string>& trace, std::string name)
      : _trace(trace), _name(std::move(name)) {}
  void LogMatchWonEvent(const std::string& id) override { _trace.push_back(_name + " won " + id); }
  engine::Routine LogInstallationEvent(std::string installId) override {
    // The id is random, so its length is traced instead of its text.
    _trace.push_back(_name + " install " + std::to_string(installId.size()));
    co_return;
  }

 private:
  std::vector<std::string>& _trace;
  std::string _name;
};

class Analytics : public ::testing::Test {
 protected:
  Analytics() {
    // Stored keys steer the hub: an external id left over from another test would turn up in the
    // error dialog event, whose test stores none.
    engine::PlayerPrefs::DeleteAll();
    HostedAnalytics::Instance().Reset();
    host = engine::GameObject::Create("App");
    hub = host->AddComponent<MirelleAnalytics>();
    hub->GiveWebManager([] { return nullptr; });  // no gateway in these tests
  }
  ~Analytics() override {
    engine::Object::DestroyImmediate(host);
    engine::PlayerPrefs::DeleteAll();
  }
  // Events of one service in recorded order. The "start" events are left out, so that counts and
  // indexes cover only what the tests report.
  static std::vector<RecordedEvent> From(const std::string& service) {
    std::vector<RecordedEvent> out;
    for (auto& e : HostedAnalytics::Instance().Events()) {
      if (e.Service == service && e.Name != "start") out.push_back(e);
    }
    return out;
  }

  engine::Ref<engine::GameObject> host;
  engine::Ref<MirelleAnalytics> hub;
  std::vector<std::string> trace;
};

TEST_F(Analytics, MomentsFanOutInRegistrationOrderToEachProviderOnce) {
  auto a = std::make_shared<Recording>(trace, "a");
  auto b = std::make_shared<Recording>(trace, "b");
  hub->AddService(a);
  hub->AddService(b);
  // The same address again: the count stays at 2, and "a" appears once per moment in the trace.
  hub->AddService(a);
  EXPECT_EQ(hub->ProviderCount(), 2u);
  engine::PlayerPrefs::SetString("external_player_id", "p1");
  hub->LogMatchWonEvent();
  hub->LogInstallEvent();
  hub->LogInstallEvent();  // "device_id" is there now
  // A GUID's text has 32 hex digits and 4 hyphens, hence 36. The second LogInstallEvent adds no
  // lines.
  EXPECT_THAT(trace, ElementsAre("a won p1", "b won p1", "a install 36", "b install 36"));
  EXPECT_EQ(PlayerPreferences::GetString("device_id", "").size(), 36u);
}

TEST_F(Analytics, TheStartRoutineRegistersAttributionAndReportsTheInstallOncePerEnvironment) {
  auto start = hub->AfterAppStart();
  // AfterAppStart has no wait inside, so one step runs it to its end: attribution is registered
  // and the install is reported to it.
  start.MoveNext();
  const auto installs = From("attribution");
  ASSERT_EQ(installs.size(), 1u);
  EXPECT_EQ(installs[0].Name, AnalyticsSettings::InstallToken);
  EXPECT_THAT(installs[0].Parameters,
              ElementsAre(Pair("Install_Id", PlayerPreferences::GetString("device_id", ""))));
  // Stands for a later start: the key is found and nothing more is sent.
  hub->LogInstallEvent();
  EXPECT_EQ(From("attribution").size(), 1u) << "a second start finds the install id";
}

TEST_F(Analytics, EachProviderSendsTheExactEventsOfItsMoments) {
  MirelleAttributionService attribution;
  MirelleMarketingService marketing;
  hub->AddService(&attribution);
  hub->AddService(&marketing);
  // LogBeginAuthEvent takes no id, so the "p1" expected in its event comes from this key.
  engine::PlayerPrefs::SetString("external_player_id", "p1");
  // Six moments reach both providers, but each is sent by just one of them: attribution sends the
  // two logins, the transition and the authentication, marketing the level promotion and the
  // navigation, 4 + 2 = 6.
  hub->LogLoginEvent("p1", "", "inst", true);
  hub->LogLoginEvent("p1", "ann@example.org", "inst", false);
  hub->LogSceneTransition("p1", "null", "HUD");
  hub->LogBeginAuthEvent("Brennic", "Android");
  hub->LogLevelPromotionEvent("p1", 7);
  hub->LogMainMenuNavEvent("p1");

  const auto att = From("attribution");
  ASSERT_EQ(att.size(), 4u);
  EXPECT_EQ(att[0].Name, AnalyticsSettings::FirstLoginToken);
  EXPECT_THAT(att[0].Parameters,
              ElementsAre(Pair("External_Id", "p1"), Pair("User_Name", ""), Pair("Install_Id", "inst")));
  EXPECT_EQ(att[1].Name, AnalyticsSettings::LaterLoginToken);
  EXPECT_THAT(att[2].Parameters, ElementsAre(Pair("From_Scene", "null"), Pair("To_Scene", "HUD")));
  EXPECT_THAT(att[3].Parameters, ElementsAre(Pair("External_Id", "p1"), Pair("Auth_Type", "Brennic"),
                                             Pair("Platform", "Android")));

  const auto mk = From("marketing");
  ASSERT_EQ(mk.size(), 2u);
  EXPECT_EQ(mk[0].Name, "QUARN_promoteLevel");
  // Only the names and their order are compared, since the time differs from run to run. The order
  // also gives the indexes used below: 2 for "time", 5 for "new_level".
  std::vector<std::string> keys;
  for (const auto& [k, v] : mk[0].Parameters) keys.push_back(k);
  EXPECT_THAT(keys, ElementsAre("app_id", "external_id", "time", "platform", "environment", "new_level"));
  EXPECT_EQ(mk[0].Parameters[5].second, "7");
  // Pins the form of the time: seven digits of fraction and a zero offset written as +00:00.
  EXPECT_THAT(
      mk[0].Parameters[2].second,
      ::testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{7}\+00:00)"));
  EXPECT_EQ(mk[1].Name, "QUARN_navMain");
}

TEST_F(Analytics, TheAnalyticsServiceNamesEventsByLevelWithTheirTexts) {
  // The provider is a component that the hub does not own, so its object lives through the whole
  // test and is destroyed at the end.
  auto pushObject = engine::GameObject::Create("Push");
  auto push = pushObject->AddComponent<MirellePushAnalytics>();
  push->GiveHub(hub);
  hub->AddService(push.get());
  // The empty user name leaves the two blanks after "from" in the text expected below.
  hub->LogLoginEvent("p1", "", "inst", false);
  hub->LogEvent(Tolvar::Log::Level::Warn, "careful");
  hub->LogErrorDialogDisplayedEvent("Crab", "exceptionError");
  const auto events = From("analytics");
  // Three moments give four events, because the provider's own init event comes first.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].Name, "tolvar_analytics_init");
  EXPECT_EQ(events[1].Name, "tolvar_Info");
  EXPECT_THAT(
      events[1].Parameters,
      ElementsAre(Pair("mirelle_login_info", "Player login from  with external id p1with install Id inst")));
  EXPECT_EQ(events[2].Name, "tolvar_Warn");
  EXPECT_THAT(events[3].Parameters,
              ElementsAre(Pair("mirelle_playerid", ""), Pair("mirelle_error_animal", "Crab"),
                          Pair("mirelle_error_body", "exceptionError")));
  // The prefix is added and the blank becomes an underscore.
  EXPECT_EQ(MirellePushAnalytics::BuildEventName("a b"), "tolvar_a_b");
  engine::Object::DestroyImmediate(pushObject);
}

}  // namespace
}  // namespace Corvane

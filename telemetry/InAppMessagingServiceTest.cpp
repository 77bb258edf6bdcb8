/*
 * Runs the component in a staged scene and judges it by what the push and marketing clients
 * recorded. Frames advance on a virtual clock, but the dependency answer arrives from a real
 * thread, so SetUpPush mixes frames with short real sleeps. Stored preferences and both clients
 * are shared by the whole process, and the fixture clears them so that no test sees another's
 * player id or opt-in.
 */
#include "telemetry/InAppMessagingService.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scripts/User/AuthAndLogin.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/analytics/HostedAnalytics.h"
#include "platform/push/PushMessaging.h"

namespace Corvane {
namespace {

using platform::analytics::HostedAnalytics;
using platform::push::DependencyStatus;
using platform::push::PushCall;
using platform::push::PushMessaging;
using State = GatewayConfiguration::State;
using ::testing::ElementsAre;

// An engine on a virtual clock and the component in a scene, with the
// gateway state and the dependency answer chosen per test.
class InAppMessaging : public ::testing::Test {
 protected:
  InAppMessaging() {
    engine::PlayerPrefs::DeleteAll();
    HostedAnalytics::Instance().Reset();
    PushMessaging::Instance().Reset();
    stage.emplace();
  }
  ~InAppMessaging() override {
    // Destroyed in the destructor's body, while the stage, a member, still exists.
    if (host) engine::Object::DestroyImmediate(host);
    PushMessaging::Instance().Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  void Place(DependencyStatus status = DependencyStatus::Available) {
    PushMessaging::Instance().SetDependencyStatus(status);
    host = engine::GameObject::Create("Messaging");
    service = host->AddComponent<InAppMessagingService>();
    // Reads the fixture's field on each call, so a test can change the gateway state after the
    // component is placed; stateReads shows whether polling goes on.
    service->GatewayState = [this] {
      ++stateReads;
      return gatewayState;
    };
  }
  // Frames until the dependency check's answer (from the service's thread)
  // has been taken in, for at most 20 s of wall time.
  void SetUpPush() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Storing this key is the last step of the push set-up, so once it appears, any handlers have
    // been registered too. If a test stored the key beforehand, the loop ends without running a
    // frame.
    while (!engine::PlayerPrefs::HasKey(InAppMessagingService::SubscriptionPreferenceKey) &&
           std::chrono::steady_clock::now() < deadline) {
      Frame();
      // Gives the service's thread real time to answer, which virtual frames alone would not.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(InAppMessagingService::SubscriptionPreferenceKey));
  }
  void Frame() { stage->Frame(0.02f); }
  static std::vector<std::string> Marketing() {
    std::vector<std::string> out;
    for (const auto& e : HostedAnalytics::Instance().Events()) {
      if (e.Service != "marketing") continue;
      std::string line = e.Name;
      // Keeps only the values, so a user change to p1 reads "changeUser p1".
      for (const auto& [k, v] : e.Parameters) line += " " + v;
      out.push_back(line);
    }
    return out;
  }
  // Stores the id before raising the event, because the handler ignores its argument and reads the
  // stored id.
  static void Login(const std::string& externalId) {
    engine::PlayerPrefs::SetString("external_player_id", externalId);
    AuthAndLogin::AccountLoginEvent(nullptr);
  }

  std::optional<Corvane::Test::Stage> stage;
  engine::Ref<engine::GameObject> host;
  engine::Ref<InAppMessagingService> service;
  State gatewayState = State::Normal;
  int stateReads = 0;
};

TEST_F(InAppMessaging, TheFirstRunStoresNoSubscriptionAndTheToggleFlipsBothServices) {
  Place();
  SetUpPush();
  // The default of -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NotificationSubscription", -1), 0);
  EXPECT_FALSE(service->IsSubscribed());
  EXPECT_TRUE(service->PushRegistered());
  service->TogglePushNotification();
  EXPECT_TRUE(service->IsSubscribed());
  service->TogglePushNotification();
  EXPECT_FALSE(service->IsSubscribed());
  EXPECT_THAT(PushMessaging::Instance().Calls(),
              ElementsAre(PushCall{"checkDependencies", ""}, PushCall{"subscribe", "General"},
                          PushCall{"unsubscribe", "General"}));
  EXPECT_THAT(Marketing(), ElementsAre("pushSubscription true", "pushSubscription false"));
}

TEST_F(InAppMessaging, AStoredSubscriptionOutlivesTheRun) {
  // Stored before the component exists, as if left by an earlier run; the toggle must therefore
  // unsubscribe rather than subscribe.
  engine::PlayerPrefs::SetInt("NotificationSubscription", 1);
  Place();
  SetUpPush();
  EXPECT_TRUE(service->IsSubscribed());
  service->TogglePushNotification();
  EXPECT_THAT(PushMessaging::Instance().Calls().back(), (PushCall{"unsubscribe", "General"}));
}

TEST_F(InAppMessaging, TheMarketingUserSwitchesOnlyForANewExternalId) {
  Place();
  // Gives the component a frame to start, so that it is listening when the login event is raised.
  Frame();
  Login("p1");
  Login("p1");
  // An empty id neither switches nor clears the user: p1 stays current until p2 logs in.
  Login("");
  Login("p2");
  EXPECT_EQ(service->CurrentUserId(), "p2");
  EXPECT_THAT(Marketing(), ElementsAre("enable", "changeUser p1", "changeUser p2"));
}

TEST_F(InAppMessaging, TheMaintenanceCheckPollsUntilTheGatewaySettles) {
  struct Case {
    State state;
    bool enables;
  };
  const Case cases[] = {{State::Normal, false}, {State::Maintenance, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Both cases share one fixture, so the records, the component and the read count are renewed
    // for each.
    HostedAnalytics::Instance().Reset();
    if (host) engine::Object::DestroyImmediate(host);
    stateReads = 0;
    gatewayState = State::Polling;
    Place();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GE(stateReads, 5) << "read every frame while polling";
    EXPECT_FALSE(service->MarketingEnabled());
    gatewayState = c.state;
    Frame();
    // Taken after the frame that saw the settled state; an unchanged count over three more frames
    // proves that the routine ended.
    const int reads = stateReads;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(stateReads, reads) << "the check has ended";
    EXPECT_EQ(service->MarketingEnabled(), c.enables);
    // The single record is "enable": no player id is stored, so no user change follows it.
    EXPECT_EQ(Marketing().size(), c.enables ? 1u : 0u);
  }
}

TEST_F(InAppMessaging, ATokenBeforeAnyLoginEnablesMarketingAndRegistersWithoutAUser) {
  Place();
  SetUpPush();
  PushMessaging::Instance().DeliverToken("device-push-1");
  PushMessaging::Instance().DeliverMessage("{}");
  // The gateway is Normal and nobody has logged in, so the token alone caused "enable". The
  // message adds no record.
  EXPECT_THAT(Marketing(), ElementsAre("enable", "pushToken device-push-1"));
  EXPECT_EQ(service->CurrentUserId(), "");
}

TEST_F(InAppMessaging, WithoutThePushLibrariesTokensAreNotHeardButTogglingStillWorks) {
  Place(DependencyStatus::UnavailableMissing);
  SetUpPush();
  EXPECT_FALSE(service->PushRegistered());
  PushMessaging::Instance().DeliverToken("device-push-1");
  service->TogglePushNotification();
  // No "enable" and no token appear, because the handler was never added; toggling does not depend
  // on registration.
  EXPECT_THAT(Marketing(), ElementsAre("pushSubscription true"));
  EXPECT_THAT(PushMessaging::Instance().Calls().back(), (PushCall{"subscribe", "General"}));
}

TEST_F(InAppMessaging, ADestroyedDialogHearsNoTokenOrLogin) {
  Place();
  SetUpPush();
  engine::Object::DestroyImmediate(host);
  // Cleared so that the fixture's destructor does not destroy the object a second time.
  host = {};
  EXPECT_EQ(PushMessaging::Instance().TokenReceived.size(), 0u);
  EXPECT_EQ(AuthAndLogin::AccountLoginEvent.size(), 0u);
  PushMessaging::Instance().DeliverToken("device-push-1");
  Login("p1");
  EXPECT_TRUE(Marketing().empty());
}

TEST_F(InAppMessaging, TheRoutineFormWaitsForAnExternalIdAndSwitchesOnce) {
  Place();
  Frame();
  service->StartCoroutine(service->EnableAndChangeUserRoutine());
  // Holds before any further frame: the routine enables marketing ahead of its first wait.
  EXPECT_THAT(Marketing(), ElementsAre("enable"));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_THAT(Marketing(), ElementsAre("enable")) << "no id yet";
  // Set without raising the login event, so only the polling routine can notice the id.
  engine::PlayerPrefs::SetString("external_player_id", "p1");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_THAT(Marketing(), ElementsAre("enable", "changeUser p1"));
  EXPECT_EQ(service->CurrentUserId(), "p1");
}

}  // namespace
}  // namespace Corvane

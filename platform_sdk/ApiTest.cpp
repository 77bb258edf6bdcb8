/*
 * Checks the life of the facade's connection: opening it, retrying, reacting to server statuses,
 * and disposing of it together with its runner. The tests mostly set up the fake realtime server
 * first, since a refusal must be queued before the Connect it should hit, then pump the returned
 * promise and inspect frames, counters and the runner's elapsed time. Server, gateway and counters
 * belong to the fixture, so a test that loops over cases resets them itself. The last two tests
 * cover the runner inside a live engine and the time token arithmetic.
 */
#include "platform_sdk/Api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/realtime/RealtimeClient.h"
#include "platform_sdk/ApiTestSupport.h"
#include "platform_sdk/ChannelManagement/GameChannelManager.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/Model/UnixTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform_sdk/PlatformCoroutineRunner.h"
#include "platform_sdk/PromiseTimer.h"

namespace Brennic::Platform::Sdk {
namespace {

using Testing::ApiTest;
using Testing::kTeamChannel;
using Testing::What;

class ApiConnectTest : public ApiTest {};

TEST_F(ApiConnectTest, ConnectOpensTheSessionAndFillsTheCaches) {
  auto api = MakeApi();
  auto connected = api->Connect();
  Pump(connected);
  ASSERT_TRUE(connected.IsResolved()) << What(connected.Error());

  EXPECT_EQ(api->Profile()->PersonaID, "pme");
  EXPECT_EQ(api->Social()->AuthKey, kAuthKey);
  ASSERT_NE(api->RealtimeClient(), nullptr);
  EXPECT_EQ(api->RealtimeConnectRetries(), 0);
  // Elapsed is the runner's own time, so it shows that the pause was waited out there.
  EXPECT_GE(api->Runner()->Elapsed(), 1.0) << "a one-second pause after the session";
  EXPECT_TRUE(api->FriendManager()->GetByAccount("f1").has_value());
  EXPECT_EQ(api->GameChannelManager()->GetGameChannels().size(), 1u);
  EXPECT_EQ(gw().CountTo("/presence/app-presence"), 1u) << "one app-presence clear per attempt";

  const auto hello = realtime_->FramesOf("hello");
  ASSERT_EQ(hello.size(), 1u);
  EXPECT_NE(hello[0].text.find(R"("userId":"pme")"), std::string::npos);
  EXPECT_NE(hello[0].text.find(R"("presenceTimeout":60)"), std::string::npos);
  // The two subscriptions are joined into one text because their order does not matter. What
  // matters is that "egress" asks for presence and "intake" does not.
  std::string subscribes;
  for (const auto& f : realtime_->FramesOf("subscribe")) subscribes += f.text;
  EXPECT_EQ(realtime_->FramesOf("subscribe").size(), 2u);
  EXPECT_NE(subscribes.find(R"("channelGroups":["egress"],"withPresence":true)"), std::string::npos);
  EXPECT_NE(subscribes.find(R"("channelGroups":["intake"],"withPresence":false)"), std::string::npos);
  EXPECT_EQ(realtime_->FramesOf("hereNow").size(), 1u) << "presence start-up";
}

// The first attempt fails (refused subscription, unavailable service, no
// session); the second, 6 seconds later, decides.
TEST_F(ApiConnectTest, ConnectRetriesOnceSixSecondsLater) {
  struct Case {
    const char* name;
    int32_t refusal, refusals;
    bool connects;
    int revokes;
    std::string error;
  };
  // An attempt sends two subscribe requests, and one refusal is enough to fail it. A count of 1
  // therefore spoils the first attempt alone, while 4 covers both attempts. Each attempt refused
  // with 403 also revokes the session, giving 1 or 2 revokes; 503 leaves it alone.
  const Case cases[] = {
      {"403, then ok", 403, 1, true, 1, ""},
      {"503, then ok", 503, 1, true, 0, ""},
      {"403 twice", 403, 4, false, 2, "PUBSUB UNAUTHORIZED"},
      {"503 twice", 503, 4, false, 0, "PUBSUB UNAVAILABLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server carries over no refusals or frames from the case before, but it also starts
    // without the team channel, which has to be added to its group again.
    realtime_ = std::make_unique<::realtime::RealtimeServer>();
    realtime_->AddChannelToGroup("egress", kTeamChannel);
    gw().ClearRequests();
    *revokes_ = 0;
    realtime_->Refuse("subscribe", c.refusal, c.refusals);
    auto api = MakeApi();
    auto connected = api->Connect();
    Pump(connected);
    EXPECT_EQ(connected.IsResolved(), c.connects) << (connected.IsRejected() ? What(connected.Error()) : "");
    if (!c.connects) {
      EXPECT_EQ(What(connected.Error()), c.error);
    }
    // The count stays at 1 after a connect that needed its retry, and returns to 0 when the second
    // attempt fails too.
    EXPECT_EQ(api->RealtimeConnectRetries(), c.connects ? 1 : 0);
    EXPECT_GE(api->Runner()->Elapsed(), 1.0 + 6.0 + 1.0) << "session pause, retry pause, session pause";
    EXPECT_EQ(revokes_->load(), c.revokes);
    // Nothing waits for an attempt's clear: the last one may still be on its way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This wait runs on real time, since the clear request finishes on its own without pumping.
    // The deadline keeps a missing request from hanging the test.
    while (gw().CountTo("/presence/app-presence") < 2u && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(gw().CountTo("/presence/app-presence"), 2u) << "one clear per attempt";
    // Disposed while this case's server still exists; the next case replaces it.
    api->Dispose(true);
    EXPECT_FALSE(api->HasRunner());
  }
}

// After a connect that needed its retry, a new connect whose first attempt
// fails gives up at once.
TEST_F(ApiConnectTest, TheRetryCountIsResetOnlyByAFinalFailure) {
  realtime_->Refuse("subscribe", 503);
  auto api = MakeApi();
  Pump(api->Connect());
  ASSERT_EQ(api->RealtimeConnectRetries(), 1);
  // Disposing drops the runner but keeps the retry count at 1. The next connect therefore finds
  // its retry already used, fails after one attempt and sets the count to 0.
  api->Dispose(true);
  realtime_->Refuse("subscribe", 503);
  auto again = api->Connect();
  Pump(again);
  EXPECT_EQ(What(again.Error()), "PUBSUB UNAVAILABLE");
  // The runner is new since the dispose, so its time covers this connect alone; the first connect
  // took at least 8 seconds by itself.
  EXPECT_LT(api->Runner()->Elapsed(), 6.0) << "no second pause";
  EXPECT_EQ(api->RealtimeConnectRetries(), 0);
}

// Only the subscription's own 200 completes it: other statuses are logged.
TEST_F(ApiConnectTest, TheSubscriptionWaitsForItsOwnStatus) {
  // Two refusals, one for each subscribe request, so that neither gets a 200 of its own. A 302
  // neither completes the connect nor fails it.
  realtime_->Refuse("subscribe", 302, 2);
  auto api = MakeApi();
  auto connected = api->Connect();
  ASSERT_TRUE(PumpUntil([&] { return LogLinesWith("Realtime status 302 for subscribe").size() == 2; }));
  realtime_->SendStatus("publish", 200);
  ASSERT_TRUE(PumpUntil([&] { return !LogLinesWith("Received Pubsub status update: publish:200").empty(); }));
  // Lets everything queued be handled first; otherwise the promise could look pending just because
  // the publish status had not been processed yet.
  Drain();
  EXPECT_TRUE(connected.IsPending());
  realtime_->SendStatus("subscribe", 200);
  Pump(connected);
  EXPECT_TRUE(connected.IsResolved()) << (connected.IsRejected() ? What(connected.Error()) : "");
  EXPECT_EQ(api->RealtimeConnectRetries(), 0);
}

TEST_F(ApiConnectTest, StatusTroubleAfterConnectReachesTheExceptionCallback) {
  auto api = MakeApi();
  Pump(api->Connect());
  std::vector<std::string> reported;
  api->Callbacks().PlatformExceptionCallback.Add(
      [&](const Exceptions::PlatformException& e) { reported.push_back(e.what()); });
  // The connect promise is already settled, so an error status now has no promise to reject and is
  // reported through the callback instead.
  realtime_->SendStatus("subscribe", 503);
  ASSERT_TRUE(PumpUntil([&] { return !reported.empty(); }));
  EXPECT_EQ(reported, std::vector<std::string>{"PUBSUB UNAVAILABLE"});
  EXPECT_EQ(api->RealtimeClient(), nullptr) << "cleaned up";
}

TEST_F(ApiConnectTest, DisposeWithoutAClientDoesNothingAndImmediateDisposeDropsTheRunner) {
  auto api = MakeApi();
  // Asking for the runner creates it, which gives the first Dispose something to leave in place
  // although there is no client.
  api->Runner();
  api->Dispose(false);
  EXPECT_TRUE(api->HasRunner());
  api->Dispose(true);
  EXPECT_FALSE(api->HasRunner());

  Pump(api->Connect());
  auto client = api->RealtimeClient();
  // With a client, even a dispose that is not immediate ends by dropping the runner, but it first
  // unsubscribes, so the client's disappearance has to be awaited.
  api->Dispose(false);
  ASSERT_TRUE(PumpUntil([&] { return api->RealtimeClient() == nullptr; }));
  EXPECT_EQ(realtime_->FramesOf("unsubscribeAll").size(), 1u);
  EXPECT_FALSE(api->HasRunner());
}

// With the engine running, the runner is a component of its own engine
// object, kept across scene loads: frames move the facade's waits, and
// disposing destroys the object, which ends the waits.
TEST_F(ApiConnectTest, TheRunnerLivesOnItsEngineObject) {
  engine::EngineConfig config;
  config.clock = clock_;
  auto engine = std::make_unique<engine::Engine>(std::move(config));
  // One frame gets the engine running before the facade first asks for its runner, so the runner
  // is placed on an engine object.
  engine->StepFrame(0.0f);
  auto api = MakeApi();
  auto timer = api->Runner();
  auto object = engine::GameObject::Find("PlatformSDKObject");
  ASSERT_TRUE(object);
  EXPECT_EQ(api->RunnerObject(), object);
  ASSERT_TRUE(object->GetComponent<PlatformCoroutineRunner>());

  auto waited = timer->WaitForSeconds(1.0f);
  auto cut = timer->WaitForSeconds(5.0f);
  // Three frames of 0.25 make 0.75 seconds, short of the one-second wait; two more make 1.25 and
  // complete it. The five-second wait is still open when the facade is disposed.
  engine->StepFrames(3, 0.25f);
  EXPECT_TRUE(waited.IsPending());
  engine->StepFrames(2, 0.25f);
  EXPECT_TRUE(waited.IsResolved());

  api->Dispose(true);
  engine->StepFrame(0.1f);
  EXPECT_FALSE(object) << "destroyed";
  EXPECT_FALSE(api->HasRunner());
  EXPECT_TRUE(PromiseTimer::IsRunnerStopped(cut.IsRejected() ? cut.Error() : nullptr)) << "the long wait ends stopped";
  // The fixture's reference and the local one are both released before the engine, so that neither
  // keeps the facade beyond it.
  api_.reset();
  api.reset();
  engine.reset();
}

// The 400 milliseconds are cut off before scaling: 1700000000 seconds times 10,000,000 units of
// 100 nanoseconds gives 17000000000000000.
TEST(ApiTimeTest, NowPubSubIsWholeSecondsInTimeTokenUnits) {
  Model::UnixTime::SetSource([] {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000400));
  });
  EXPECT_EQ(Api::GetNowPubSub(), 17000000000000000);
  // The time source is shared by the whole process, so the fixed one is removed before another
  // test reads the time.
  Model::UnixTime::SetSource(nullptr);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk

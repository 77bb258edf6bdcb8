/*
 * Boots the client against a local scripted gateway and checks the application object through its
 * public surface: start-up, service lookup, going online and offline, restart, intents, dialogs
 * and reports. The fixture has already reached the hub when a test body begins, and counts the
 * Connected and Disconnected events raised from then on. Connection tests pass in a fake whose
 * promise they settle by hand, then run frames so the waiting coroutine can move on. The last test
 * boots by itself, because its gateway replies and stored volume must exist before the start scene
 * runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "Scripts/Account/IAccountEvents.h"
#include "Scripts/Account/SessionService.h"
#include "app/AppTestSupport.h"
#include "client/ClientGatewayDialogs.h"
#include "client/CorvaneApp.h"
#include "client/GameServices.h"
#include "common/DynamicRef.h"
#include "common/IMenuHost.h"
#include "decks/DeckSelectPreferences.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "social/ChatService.h"
#include "social/PresenceService.h"
#include "telemetry/CrashReportManager.h"
#include "telemetry/MirelleAnalytics.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/ErrorModal.h"
#include "ui/GraphicsSettingsDialog.h"
#include "ui/SessionConflictDialog.h"

namespace Corvane::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A social connection whose attempt the test settles.
class FakeConnection : public Net::ISocialConnection, public std::enable_shared_from_this<FakeConnection> {
 public:
  // Returns the promise held in `pending`, so a test that later resolves or rejects `pending`
  // settles the very attempt the application is waiting on.
  platform::promise::Promise<std::shared_ptr<Net::ISocialConnection>> Connect() override {
    ++connects;
    return pending;
  }
  void Disconnect() override { ++disconnects; }
  // Both providers are null: the fake is for following the connection's own life, with no chat or
  // presence behind it.
  std::shared_ptr<Net::IChatServiceProvider> ChatProvider() const override { return nullptr; }
  std::shared_ptr<Net::IPresenceServiceProvider> PresenceProvider() const override { return nullptr; }
  platform::promise::Promise<std::shared_ptr<Net::ISocialConnection>> pending;
  int connects = 0;
  int disconnects = 0;
};

// Holds one started client per test. The two counters begin at zero after start-up, so a test can
// compare them with the exact number of events it caused.
class GameApp : public ::testing::Test {
 protected:
  GameApp() {
    // A fixed gateway address (no probe of this device's own address),
    // set by the build's override file of the server preferences.
    h.setup.clientStartup = true;
    // Written before the boot, so the override is in place when the client starts.
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    h.BootAndStart({"Startup", "LoadScreen", "HUD"});
    app = h.App();
    app->Connected.Add([this](std::shared_ptr<Net::ISocialConnection>) { ++connected; });
    app->Disconnected.Add([this](std::shared_ptr<Net::ISocialConnection>) { ++disconnected; });
  }
  AppHarness h;
  // Taken once after the start. A test that restarts the client must ask the harness again, since
  // this keeps naming the first application.
  engine::Ref<CorvaneApp> app;
  int connected = 0;
  int disconnected = 0;
};

TEST_F(GameApp, TheClientStartSceneLogsEachStepAndReachesTheHub) {
  const auto lines = h.LogLines();
  std::vector<std::string> steps;
  // rfind at position 0 is a starts-with test, so lines of other levels or tags are skipped. The
  // text after the first "Z " is kept: a line ending in "Z Load screen finished" yields "Load
  // screen finished".
  for (const auto& l : lines)
    if (l.rfind("0|App|", 0) == 0) steps.push_back(l.substr(l.find("Z ") + 2));  // after the date and time
  // ElementsAre checks order and count as well, so an added, missing or swapped start step fails
  // here.
  EXPECT_THAT(steps,
              ElementsAre("Application object awake", "Starting 8 start routines", "Start routines done",
                          "Loading main scene 'HUD'", "Scene change to 'HUD' behind 'LoadScreen'",
                          "Load screen finished", "Main scene 'HUD' is up"));
  // Neither "Startup" nor "LoadScreen" may still be loaded once the hub is up.
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("HUD"));
  EXPECT_TRUE(app->WebManager);
  EXPECT_THAT(app->MirelleAnalytics->Events(), ElementsAre("install"));
}

TEST_F(GameApp, TheDeckSlotLooksAreAmongTheBuiltPreferences) {
  ASSERT_TRUE(app->Preferences);
  EXPECT_TRUE(app->Preferences->GetPreference<DeckSelectPreferences>());
}

TEST_F(GameApp, TheGatewayStartComposesTheServicesOverItsClientAndInstallsTheClientsDialogs) {
  ASSERT_TRUE(app->WebManager);
  ASSERT_TRUE(app->Services);
  // Compares addresses: the set must be built over the application's own client, not over a second
  // one.
  EXPECT_EQ(&app->Services->WebManager(), app->WebManager.get());
  // The pointer form of dynamic_cast gives null for another implementation, so a wrong dialog set
  // fails the check instead of throwing.
  EXPECT_TRUE(dynamic_cast<ClientGatewayDialogs*>(&Net::IGatewayDialogs::Current()));
  EXPECT_EQ(DynamicRef<>::FindShared<GameServices>(), app->Services) << "views find the set composed";
  const Net::IUserConnectionSource* connections = app.get();
  EXPECT_EQ(app->Services->ChatService->OnlineSource(), connections);
  EXPECT_EQ(app->Services->PresenceService->OnlineSource(), connections);

  // Handing over a null client takes the whole set down with it, both from the application and
  // from the lookup by type.
  app->UseWebManager(nullptr);
  EXPECT_FALSE(app->WebManager);
  EXPECT_FALSE(app->Services);
  EXPECT_FALSE(DynamicRef<>::FindShared<GameServices>());
  EXPECT_THROW(GameServices(nullptr), std::invalid_argument);
}

TEST_F(GameApp, ViewsFindTheGatewayClientsPartsAndTheMenuHostThroughTheApplication) {
  using ConfigSource = Tolvar::WebManager::IWebManager<GatewayConfig>;
  ASSERT_TRUE(app->WebManager);
  EXPECT_EQ(DynamicRef<>::FindShared<Mirelle::Session::SessionService>().get(),
            &app->WebManager->SessionService());
  EXPECT_EQ(DynamicRef<>::FindShared<MirelleWebHandler>(), app->WebManager->GetMirelleWebHandler());
  // Looked up by the interface type, so a caller can reach the configuration without knowing the
  // client's class.
  std::shared_ptr<ConfigSource> configs = DynamicRef<>::FindShared<ConfigSource>();
  ASSERT_TRUE(configs);
  EXPECT_EQ(configs->GetConfig(), app->WebManager->GetConfig());

  engine::Ref<IMenuHost> host = IMenuHost::Live();
  ASSERT_TRUE(host);
  struct Machine final : Account::IAuthAuthority {
    void LogOut() override {}
    void ShowAccount(bool, const Scripts::User::AccountInfo&) override {}
  } machine;
  Account::IAuthAuthority* const started = app->Auth;
  app->Auth = &machine;
  EXPECT_EQ(host->AuthAuthority(), &machine) << "the account machine is read when asked";
  // Put back before `machine` goes out of scope; the application outlives the test body and would
  // otherwise hold a dangling pointer.
  app->Auth = started;

  // `configs` still holds its pointer here, so the last lookup has to turn empty without waiting
  // for that holder to let go.
  app->UseWebManager(nullptr);
  EXPECT_FALSE(DynamicRef<>::FindShared<Mirelle::Session::SessionService>());
  EXPECT_FALSE(DynamicRef<>::FindShared<MirelleWebHandler>());
  EXPECT_FALSE(DynamicRef<>::FindShared<ConfigSource>());
}

TEST_F(GameApp, TheServerPreferencesAreABuiltAssetOfTheRegistry) {
  const engine::Ref<ServerPreferences> inForce = ServerPreferences::Current();
  // Both routes must lead to the same asset; a separate copy with equal values would not do.
  EXPECT_TRUE(inForce == app->Preferences->GetPreference<ServerPreferences>());
  // The override names only GatewayIP, so Env keeps its built value while the address below is
  // replaced.
  EXPECT_EQ(inForce->Env, Tolvar::Environment::local);  // the built value
  EXPECT_EQ(inForce->GatewayIP, "127.0.0.1");           // the override file's
  EXPECT_EQ(ServerPreferences::GetGatewayUri("/config"),
            h.gateway->Url("/config"));  // the harness points the port at it
}

TEST_F(GameApp, WithoutTheRealtimeSwitchGoingOnlineEndsAtOnce) {
  // No frame runs between the start and the check, so GoOnline must finish inside the
  // StartCoroutine call itself.
  auto done = app->StartCoroutine(app->GoOnline());
  EXPECT_TRUE(done.done());
  EXPECT_FALSE(app->IsOnlineEnabled);
  EXPECT_FALSE(app->SocialConnection);
}

TEST_F(GameApp, AConnectionIsHeldOnceMadeAndDroppedWhenGoingOffline) {
  auto fake = std::make_shared<FakeConnection>();
  auto attempt = app->StartCoroutine(app->DoConnection(fake));
  h.Frames(2);
  EXPECT_TRUE(attempt.running()) << "waits for the attempt";
  // The attempt answers with the connected connection (another object here).
  auto answered = std::make_shared<FakeConnection>();
  std::shared_ptr<Net::ISocialConnection> raisedWith;
  app->Connected.Add([&](std::shared_ptr<Net::ISocialConnection> sc) { raisedWith = sc; });
  fake->pending.Resolve(std::shared_ptr<Net::ISocialConnection>(answered));
  // Settling the promise is not enough by itself: the coroutine gets these frames to resume and
  // raise Connected.
  h.Frames(2);
  EXPECT_TRUE(attempt.done());
  // Two objects are in play: the application holds `fake`, the one it was given, while the event
  // carries `answered`. That is why the disconnect further down is counted on `fake`.
  EXPECT_EQ(app->SocialConnection, fake) << "the connection that was asked is held";
  EXPECT_EQ(raisedWith, answered);
  EXPECT_EQ(connected, 1);

  app->GoOffline();
  EXPECT_FALSE(app->SocialConnection);
  EXPECT_EQ(fake->disconnects, 1);
  EXPECT_EQ(disconnected, 1);
  app->GoOffline();
  EXPECT_EQ(disconnected, 1) << "nothing held, nothing raised";
}

TEST_F(GameApp, AFailedAttemptWithoutAConnectionRaisesNothing) {
  auto fake = std::make_shared<FakeConnection>();
  auto attempt = app->StartCoroutine(app->DoConnection(fake));
  fake->pending.Reject(std::runtime_error("refused"));
  h.Frames(2);
  EXPECT_TRUE(attempt.done());
  EXPECT_FALSE(app->SocialConnection);
  // Neither counter can go below zero, so a sum of 0 means that both are 0.
  EXPECT_EQ(connected + disconnected, 0);
}

TEST_F(GameApp, GoingOnlineWithTheSwitchOnTriesTheConfiguredConnection) {
  auto config = std::make_shared<GatewayConfig>();
  config->RealtimeAvailable = true;
  config->ZhetClientCreds = "Y3JlZHM=";
  ASSERT_TRUE(app->WebManager);
  // Replaces the configuration after start-up, so the switch is on by the time GoOnline reads it.
  app->WebManager->SetConfig(config);
  auto online = app->StartCoroutine(app->GoOnline());
  EXPECT_TRUE(app->IsOnlineEnabled);
  ASSERT_TRUE(h.RunUntil([&] { return online.done(); }, 5));
  EXPECT_FALSE(app->SocialConnection) << "this build has no realtime service to reach";
  EXPECT_EQ(connected + disconnected, 0);
}

TEST_F(GameApp, ALateAnswerAfterTheApplicationWentReachesNothing) {
  auto fake = std::make_shared<FakeConnection>();
  app->StartCoroutine(app->DoConnection(fake));
  // Destroyed at once, while the attempt is still pending, so the answer below arrives with no
  // application left to take it.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(&app->gameObject()));
  fake->pending.Resolve(std::shared_ptr<Net::ISocialConnection>(std::make_shared<FakeConnection>()));
  // Runs whatever the answer queued, so the zero below means a dropped answer and not one still
  // waiting its turn.
  CorvaneApp::DispatchQueue().Drain();
  EXPECT_EQ(connected, 0);
  EXPECT_EQ(fake->disconnects, 0) << "the connection is left as it is";
}

TEST_F(GameApp, GoingOfflineAndRestartingWipesTheStore) {
  auto fake = std::make_shared<FakeConnection>();
  // Set directly, without an attempt, so Connected is not raised and only the disconnect is
  // counted.
  app->SocialConnection = fake;
  engine::PlayerPrefs::SetString("local_DeckId", "abc");
  // A key without the prefix shows that the wipe covers more than the "local_" keys.
  engine::PlayerPrefs::SetString("unprefixed", "1");
  const auto old = app;
  app->GoOfflineAndRestart();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("local_DeckId"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("unprefixed"));
  EXPECT_EQ(disconnected, 1);
  // There may be no application for a while during the restart, hence the null check first.
  // Comparing with `old` keeps the first application, whose load screen had long finished, from
  // ending the wait early.
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && !(h.App() == old) && h.App()->LoadingScreenFinished; }));
}

TEST_F(GameApp, IntentsLeaveABreadcrumbOfTheSceneAndItsExtras) {
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("Scene", std::string("ignored"));
  extras->Put("MatchId", std::string("m1"));
  // An extra with an empty value is still listed in the breadcrumb, as the text "null".
  extras->Put("Absent", std::any());
  Tolvar::Intent intent = app->CreateIntent("HUD", extras);
  // The intent refers to the caller's map itself, not to a copy of it.
  EXPECT_EQ(&intent.Extras(), extras.get());
  EXPECT_TRUE(intent.Extras().ContainsKey("Scene")) << "the extra stays in the intent";
  ASSERT_TRUE(app->CrashReportManager);
  const auto& crumbs = app->CrashReportManager->Breadcrumbs();
  ASSERT_EQ(crumbs.size(), 1u);
  EXPECT_EQ(crumbs[0].Message, "Player entering a new scene");
  // The scene being entered wins over the extra of the same name: "HUD" appears and "ignored" does
  // not. The other extras follow in the order they were put.
  EXPECT_THAT(crumbs[0].Attributes,
              ElementsAre(Pair("Scene", "HUD"), Pair("MatchId", "m1"), Pair("Absent", "null")));
}

TEST_F(GameApp, TheSessionConflictDialogShowsOnceAtATime) {
  auto fake = std::make_shared<FakeConnection>();
  app->SocialConnection = fake;
  app->ShowSessionConflictDialog(CorvaneApp::ConflictFrom::Gameplay);
  // Asked while the first dialog is still open, so it must change nothing: the count stays 1 and
  // the origin stays "Gameplay".
  app->ShowSessionConflictDialog(CorvaneApp::ConflictFrom::HUD);
  EXPECT_EQ(SessionConflictDialog::ShownCount(), 1);
  EXPECT_EQ(SessionConflictDialog::LastOrigin(), "Gameplay");
  EXPECT_TRUE(app->SessionConflictShown());
  EXPECT_EQ(disconnected, 1) << "a conflict takes the player offline";
  // Closing is what allows the next conflict to show; the call after it raises the count from 1 to
  // 2.
  app->SessionConflictClosed();
  EXPECT_FALSE(app->SessionConflictShown());
  app->ShowSessionConflictDialog(CorvaneApp::ConflictFrom::HUD);
  EXPECT_EQ(SessionConflictDialog::ShownCount(), 2);
}

TEST_F(GameApp, ReadingTheMenuSlideBeforeTheHubSetsItIsAnAssertion) {
  EXPECT_FALSE(app->MainMenuSlideIsReady());
  // This read logs the assertion. The count of exactly 1 below also shows that the readiness check
  // before it asks without logging.
  EXPECT_FALSE(app->MainMenuSlide());
  const auto lines = h.LogLines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("MenuSlide is null") != std::string::npos; }),
      1);
  // Setting an empty slide does not count as setting one.
  app->SetMainMenuSlide({});
  EXPECT_FALSE(app->MainMenuSlideIsReady());
}

TEST_F(GameApp, TheErrorModalTurnsLoggedAssertionsIntoErrors) {
  ASSERT_TRUE(app->ErrorModal);
  Tolvar::Log::Assert(false, "broken (at step 1) once");
  Tolvar::Log::Assert(false, "broken (at step 1) twice");
  Tolvar::Log::Error("Deck", "an error line is not raised");
  // The count includes the modal being shown: two assertions make 2, and the error line adds
  // nothing.
  ASSERT_EQ(app->ErrorModal->QueuedCount(), 2u);
  EXPECT_EQ(app->ErrorModal->Current()->ErrorType(), GameConstants::ErrorAnimal::Unicorn);
  EXPECT_EQ(app->ErrorModal->Current()->DebugMessage(), "exceptionError");
  // Takes the count from 2 straight to 0, because the waiting message counts as similar to the
  // closed one although their endings differ.
  app->ErrorModal->CloseCurrent();
  EXPECT_EQ(app->ErrorModal->QueuedCount(), 0u) << "the similar one waiting is dropped";
}

TEST(GameAppReports, AppliedGraphicsSettingsAreReportedWithTheStoredAudioSettings) {
  AppHarness h;
  h.setup.clientStartup = true;
  h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  // Boots without starting, which leaves room to script the gateway and store a volume before the
  // first scene loads.
  h.Boot({"Startup", "LoadScreen", "HUD"});
  h.ServeGatewayConfig("", R"("bi_send_settings_update_v2.0":")" + h.gateway->Url("/bi/settings") + R"(",)");
  h.gateway->Script("/bi/settings", gateway::ScriptedReply::Json(R"({"success":true,"payload":{}})"));
  // Only the music volume is stored, so the report must show 30 for it and 100 for the volumes
  // never set.
  engine::PlayerPrefs::SetInt("MusicVolume", 30);
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App()->HasFinishedStartRoutines(); }, 60));
  // An ASSERT, since the next step calls the hook and must not do so while it is unset.
  ASSERT_TRUE(GraphicsSettingsDialog::SettingsReport) << "the application sets the hook";

  GraphicsSettingsDialog::SettingsReport("HighQuality", true);
  ASSERT_TRUE(h.RunUntil([&] { return h.gateway->CountTo("/bi/settings") == 1; }));
  // Further frames give a duplicate report time to arrive; exactly one post is allowed.
  h.Frames(10);
  const auto posts = h.gateway->RequestsTo("/bi/settings");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  const auto body = boost::json::parse(posts[0].body).as_object();
  EXPECT_EQ(body.at("graphicsSetting"), "HighQuality");
  EXPECT_EQ(body.at("fullscreen"), true);
  // Compares the whole object, so a missing or additional setting fails too; the order of the keys
  // does not matter.
  EXPECT_EQ(body.at("otherSettings"), (boost::json::object{{"master", 100},
                                                           {"music", 30},
                                                           {"sfx", 100},
                                                           {"vo", 100},
                                                           {"crowd", 100},
                                                           {"audioMinimized", false}}));
}

}  // namespace
}  // namespace Corvane::Test

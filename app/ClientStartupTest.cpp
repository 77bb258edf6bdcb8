// The client's start against the local gateway, on the virtual clock: the
// configuration, maintenance and the required update, the start-up's error
// branches, the server clock and the feature switches.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "app/AppTestSupport.h"
#include "app/Localization.h"
#include "app/ScreenQueryTestSupport.h"
#include "client/ClientGatewayDialogs.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/ColorContrastTestSupport.h"
#include "common/ErrorInfo.h"
#include "common/Utils.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "net/GatewayConfig.h"
#include "net/GatewayConfiguration.h"
#include "net/Heartbeat.h"
#include "net/IGatewayDialogs.h"
#include "net/InverseKillswitch.h"
#include "net/Killswitch.h"
#include "net/MirelleWebHandler.h"
#include "net/MirelleWebManager.h"
#include "net/UserData.h"
#include "rewards/InventoryViewModel.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "ui/ErrorModal.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/MenuSlide.h"
#include "ui/PlayerData.h"
#include "ui/UnderMaintenanceDialog.h"
#include "ui/UpdateClientDialog.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using State = GatewayConfiguration::State;
using ::testing::Contains;

// The client's gateway dialogs, with the dead screen's recorded instead of shown.
class RecordedDeadScreen final : public ClientGatewayDialogs {
 public:
  // The lambda looks the app up when it is called, not when the recorder is made, so the host is
  // the instance of that moment.
  explicit RecordedDeadScreen(std::vector<std::string>& dialogs)
      : ClientGatewayDialogs([]() -> engine::Ref<IGatewayDialogsHost> { return CorvaneApp::Instance(); }),
        _dialogs(dialogs) {}
  void ShowMaintenanceDialog() override { _dialogs.push_back("maintenance"); }
  // The address is stored behind a prefix, so a single list shows which dialog was asked for, in
  // what order and with which link.
  void ShowUpdateDialog(const std::string& url) override { _dialogs.push_back("update " + url); }

 private:
  // A reference to the caller's list, which must stay alive for as long as the installed dialogs
  // can be called.
  std::vector<std::string>& _dialogs;
};

// The harness on the client's start scene, with the dead screen's dialogs
// recorded instead of shown.
struct Client {
  // Set at construction and not in Boot, so a test can still change h.setup, as the hub tests do
  // with hubScenes, before it boots.
  Client() {
    h.setup.clientStartup = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  }

  // Boots and loads the start scene; the dialogs are installed after the
  // harness took them out, so the application keeps them.
  void Boot(const std::function<void()>& beforeLoad = {}) {
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene", "MainMenu"});
    // Runs once the harness is up and before the start scene loads. Replies scripted here are
    // therefore in place for the first /config request; scripted after Boot, they could come too
    // late for it.
    if (beforeLoad) beforeLoad();
    Net::IGatewayDialogs::Install(std::make_shared<RecordedDeadScreen>(dialogs));
    engine::SceneManager::LoadScene(0);
  }

  // Frames of dt seconds until pred holds or `seconds` of virtual time
  // passed; then frames that add no time, while the gateway's answers still
  // travel (up to 10 s of real time in all).
  bool RunFor(float seconds, const std::function<bool()>& pred, float dt = 0.05f) {
    // The bound is on real time because the gateway answers in real time, while the virtual clock
    // moves only as fast as the frames are run.
    const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first frame, so one that already holds costs no frame and
    // no time.
    for (float t = 0; !pred(); t += dt) {
      // Gives up only when both limits are spent. With seconds = 5 and dt = 0.05 the virtual part
      // is about 100 frames and may be over in a fraction of a second; the loop then goes on with
      // frames of 0 s until the 10 s of real time are gone.
      if (t >= seconds && std::chrono::steady_clock::now() >= realLimit) return false;
      h.Frame(t < seconds ? dt : 0.0f);
      // Lets the threads that carry the requests run; without it the virtual seconds could pass
      // before an answer had a chance to arrive.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  // Frames for `seconds` of virtual time, giving each a little real time.
  void Pass(float seconds, float dt = 0.05f) {
    // Has no condition and no extra real time, so it suits checks that nothing happens. Pass(0.1f)
    // is about two frames, Pass(27) about 540 frames with at least 0.16 s of real sleep.
    for (float t = 0; t < seconds; t += dt) {
      h.Frame(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }

  bool Loaded(const std::string& scene) const {
    const auto names = h.LoadedSceneNames();
    return std::find(names.begin(), names.end(), scene) != names.end();
  }
  // The app is tested for null first, as the condition is also polled while there may be no app.
  // Finished start routines alone do not count: the main scene must be loaded as well.
  bool Started() const { return h.App() && h.App()->HasFinishedStartRoutines() && Loaded("HUD"); }
  // Empty while there is no app, so callers use it after Started() or after another check that the
  // app is there.
  engine::Ref<GatewayConfiguration> Gateway() const {
    return h.App() ? h.App()->GatewayConfig : engine::Ref<GatewayConfiguration>();
  }
  // Matches a part of a line anywhere in the harness's log, so a line written earlier in the same
  // test counts as well.
  bool Logged(const std::string& text) const {
    const auto lines = h.LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != l.npos; });
  }

  AppHarness h;
  std::vector<std::string> dialogs;
};

// Tests call Boot, RunFor and the rest directly on the fixture. The table tests make a local
// Client per row instead and leave the fixture's own unbooted.
class ClientStartup : public ::testing::Test, public Client {};

TEST_F(ClientStartup, ANormalStartFetchesTheConfigurationAndReachesTheMainScene) {
  Boot();
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
  ASSERT_TRUE(Gateway());
  EXPECT_TRUE(Gateway()->Ready());
  EXPECT_TRUE(GatewayConfiguration::AppAvailable());
  EXPECT_EQ(Gateway()->Version(), "test");
  EXPECT_EQ(h.gateway->CountTo("/config"), 1u);
  EXPECT_EQ(h.gateway->CountTo("/generate_204"), 0u) << "the probe runs only after a failed fetch";
  const auto fetch = h.gateway->RequestsTo("/config");
  EXPECT_TRUE(fetch[0].Header("Protocol-Version"));
  // At the time of this first request no configuration has been received, and the request names no
  // Config-Version.
  EXPECT_FALSE(fetch[0].Header("Config-Version"));
  EXPECT_TRUE(dialogs.empty());
  EXPECT_FALSE(h.App()->ErrorModal->Current());
}

// Follows the player's record from the gateway to the screen: the session lets the panel fetch it,
// the event is raised, the labels show it. The later steps check when it is fetched again and what
// a lost session does.
TEST_F(ClientStartup, TheHubShowsThePlayersNameAndCurrenciesFromTheGateway) {
  h.setup.hubScenes = true;
  std::vector<std::string> received;
  // Added before Boot so that the first record cannot be missed. The listener writes to a local
  // list, so the token is kept to remove it before the test ends.
  const engine::EventToken token = PlayerData::OnReceivedUserData.Add(
      [&received](const UserData& d) { received.push_back(d.UniqueName); });
  // Declared out here because the wallet is changed long after Boot, but built in the hook, where
  // the gateway it serves from is ready.
  std::unique_ptr<gateway::MetaStore> meta;
  Boot([&] {
    meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", gateway::MachineEpochMs());
    // No locker waits: the hub would claim its currency into the wallet.
    meta->Set("lockers", boost::json::array{});
    h.ServeGatewayConfig("", meta->ConfigPaths({"heartbeat", "match"}));
  });
  // A signed-in player, as the login scene leaves one: the panel asks for the
  // session token a frame after the start routines are done.
  ASSERT_TRUE(RunFor(
      10, [&] { return h.App() && h.App()->HasFinishedStartRoutines(); }, 0.02f));
  // Puts the four session values straight into the authenticator, without a login request. It has
  // to happen before the panel asks for the token, or the hub goes to the login scene, as in the
  // test of the hub without a session.
  h.App()->WebManager->SessionService().GetAuthenticator().SetState(
      {"access", "refresh", "persona", "session"});
  ASSERT_TRUE(RunFor(10, [&] { return !received.empty(); }));
  EXPECT_TRUE(Loaded("HUD"));
  EXPECT_TRUE(Loaded("MainMenu")) << "the hub loads its main-menu island";
  EXPECT_EQ(received, std::vector<std::string>{"player#1"}) << "raised once, with the record shown";
  // The event carries the unique name "player#1", while the label shows the display name "Player":
  // two different fields of the record.
  EXPECT_THAT(ScreenText(), ::testing::IsSupersetOf({"HUD/HUDCanvas/TopHUD/PlayerPanel/DisplayName: Player",
                                                     "HUD/HUDCanvas/TopHUD/PlayerPanel/Gold/Count: 1000",
                                                     "HUD/HUDCanvas/TopHUD/PlayerPanel/Gems/Count: 100"}));
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  ASSERT_TRUE(app && app->MainMenuSlideIsReady());
  EXPECT_EQ(app->MainMenuSlide()->CurrentScene(), "MainMenu");
  // Each button of the bottom bar shows its label readably on its face.
  ASSERT_EQ(app->MainMenuSlide()->HUDButtons.size(), 5u);
  for (const engine::Ref<HUDButtonEnlarger>& entry : app->MainMenuSlide()->HUDButtons) {
    ASSERT_TRUE(entry);
    SCOPED_TRACE(entry->gameObject().name());
    const engine::Ref<engine::Image> face = entry->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(face);
    const std::vector<engine::Ref<engine::UiMeshText>> labels =
        entry->gameObject().GetComponentsInChildren<engine::UiMeshText>();
    ASSERT_FALSE(labels.empty()) << "a label is shown";
    for (const engine::Ref<engine::UiMeshText>& label : labels) {
      EXPECT_FALSE(label->text().empty());
      // The text colour is measured against the Image on the button's own object, not against
      // whatever lies behind the button.
      EXPECT_GE(ContrastRatio(label->color(), face->color()), 3.0)
          << "'" << label->text() << "' on its button's face";
    }
  }

  // Enabling the panel again without a wallet change fetches nothing.
  const std::string player = meta->Path("player");
  engine::Ref<engine::GameObject> panel = engine::GameObject::Find("PlayerPanel");
  ASSERT_TRUE(panel);
  panel->SetActive(false);
  Pass(0.2f);
  // The 0.2 s before and after, about four frames each, give a needless request the chance to show
  // up in the count below.
  panel->SetActive(true);
  Pass(0.2f);
  EXPECT_EQ(h.gateway->CountTo(player), 1u);

  // A wallet change refreshes it; no currency is shortened or separated.
  boost::json::value wallet = meta->Get("wallet");
  // The wallet is read, edited and stored whole, so its other members stay as they were. The two
  // values are the ends of the range: 0 must still be shown, and 2147483647, the largest signed
  // 32-bit number, must appear with all ten digits.
  wallet.as_object()["currencyCoins"] = 0;
  wallet.as_object()["currencyGems"] = 2147483647;
  meta->Set("wallet", wallet);
  engine::Ref<InventoryViewModel> inventory = engine::FindObjectOfType<InventoryViewModel>();
  ASSERT_TRUE(inventory);
  // The new wallet is known only to the gateway's store so far; this call makes the client ask for
  // the player again.
  inventory->InvalidatePlayerInventory();
  ASSERT_TRUE(RunFor(10, [&] { return received.size() >= 2; }));
  EXPECT_EQ(h.gateway->CountTo(player), 2u);
  EXPECT_THAT(ScreenText(),
              ::testing::IsSupersetOf({"HUD/HUDCanvas/TopHUD/PlayerPanel/Gold/Count: 0",
                                       "HUD/HUDCanvas/TopHUD/PlayerPanel/Gems/Count: 2147483647"}));
  // Removed before the scene change below, so the listener is gone before the list it writes to.
  PlayerData::OnReceivedUserData.Remove(token);

  // A failed background renewal sends the player to the login scene.
  h.App()->WebManager->GetMirelleWebHandler()->ReAuthRequired = true;
  ASSERT_TRUE(RunFor(10, [&] { return Loaded("AuthScene") && !Loaded("HUD"); }));
  h.App()->WebManager->GetMirelleWebHandler()->ReAuthRequired = false;
}

// A player who leaves the game in the background for ten minutes or more
// comes back to a fresh start; a shorter stay resumes where it was.
TEST_F(ClientStartup, ALongStayInTheBackgroundStartsTheGameAfresh) {
  Boot();
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
  int restarts = 0;
  h.App()->OnAppRestart.Add([&] { ++restarts; });
  // The clock jumps between pause and resume with no frame in between, so the length of the stay
  // can come only from the time difference. The frames after the resume let a restart get under
  // way.
  const auto background = [&](double seconds) {
    engine::Engine::current()->SetApplicationPause(true);
    engine::Engine::current()->virtualClock()->Advance(seconds);
    engine::Engine::current()->SetApplicationPause(false);
    Pass(0.1f);
  };
  // One minute short of the limit must change nothing.
  background(ClientScenes::RelaunchAfterSeconds - 60);
  EXPECT_EQ(restarts, 0);
  // Exactly the limit counts as a long stay, so the comparison has to include it.
  background(ClientScenes::RelaunchAfterSeconds);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(RunFor(10, [&] { return Started(); })) << "the new start reaches the main scene";
}

// No session is set here, unlike in the hub test above. HUD must also be gone: a login scene
// loaded on top of it would not be enough.
TEST_F(ClientStartup, TheHubWithoutASessionGoesToTheLoginScene) {
  h.setup.hubScenes = true;
  Boot();
  ASSERT_TRUE(RunFor(10, [&] { return Loaded("AuthScene") && !Loaded("HUD"); }));
}

// A start under maintenance stays unfinished and polls the configuration every RefreshSeconds. A
// restart comes from the first poll that finds maintenance over, not from the change on the server
// itself.
TEST_F(ClientStartup, MaintenanceShowsTheDeadScreenRefetchesEveryRefreshIntervalAndRestartsWhenItEnds) {
  Boot([&] { h.ServeGatewayConfig(R"("MaintenanceMode":true,"RefreshSeconds":30,)"); });
  ASSERT_TRUE(RunFor(5, [&] { return Loaded("DeadScreen") && !dialogs.empty(); }));
  EXPECT_THAT(dialogs, ::testing::ElementsAre("maintenance"));
  EXPECT_EQ(GatewayConfiguration::AppState(), State::Maintenance);
  EXPECT_FALSE(h.App()->HasFinishedStartRoutines()) << "the start waits for the gateway";
  // Not ready means that the fetching goes on. A required update, by contrast, is ready at once
  // and is not fetched again.
  EXPECT_FALSE(Gateway()->Ready());
  EXPECT_EQ(h.gateway->CountTo("/config"), 1u);

  Pass(27);  // about 28 s since the fetch: not yet
  EXPECT_EQ(h.gateway->CountTo("/config"), 1u);
  ASSERT_TRUE(RunFor(5, [&] { return h.gateway->CountTo("/config") == 2u; })) << "re-fetched after 30 s";
  Pass(10);
  EXPECT_EQ(h.gateway->CountTo("/config"), 2u);
  // The 10 s above and these 25 s together pass the 30 s interval, so the third fetch falls into
  // this wait.
  ASSERT_TRUE(RunFor(25, [&] { return h.gateway->CountTo("/config") == 3u; }));
  EXPECT_THAT(dialogs, ::testing::ElementsAre("maintenance")) << "shown once, on the change";

  // The client learns of this with its next fetch, at most 30 s away; the wait of 35 s below
  // leaves room for the answer.
  h.ServeGatewayConfig();  // maintenance is over
  ASSERT_TRUE(RunFor(35, [&] { return Logged("The gateway is back: restarting"); }));
  ASSERT_TRUE(RunFor(10, [&] { return Started(); })) << "the restarted client reaches the main scene";
  EXPECT_TRUE(GatewayConfiguration::AppAvailable());
}

// The JSON fragments end in a comma because they are put in front of other members, the first in
// the configuration itself and the second among its paths.
TEST_F(ClientStartup, ARequiredUpdateShowsTheDeadScreenWithTheUpdateDialog) {
  Boot([&] {
    h.ServeGatewayConfig(R"("ShouldUpdate":true,)", R"("AndroidUpdateURL":"https://store.invalid/corvane",)");
  });
  ASSERT_TRUE(RunFor(5, [&] { return !dialogs.empty(); }));
  EXPECT_TRUE(Loaded("DeadScreen"));
  EXPECT_THAT(dialogs, ::testing::ElementsAre("update https://store.invalid/corvane"));
  EXPECT_EQ(GatewayConfiguration::AppState(), State::ShouldUpdate);
  EXPECT_TRUE(Gateway()->Ready()) << "no re-fetch loop for an update";
  // Two more seconds show that the start stays held back and was not merely slow.
  Pass(2);
  EXPECT_FALSE(h.App()->HasFinishedStartRoutines());
}

// A failed configuration fetch is followed by a probe of the internet, and the probe's result
// chooses the error: a cut probe gives cannotReachInternet, a 204 gives gatewayConnectionError.
TEST_F(ClientStartup, EachStartErrorBranchRaisesItsOneErrorAndClosingItRestarts) {
  const struct {
    const char* what;
    ScriptedReply config;
    ScriptedReply probe;
    // Compared with the whole DebugMessage, and again with what the handler recorded behind the
    // tag "Config".
    const char* key;
    // Looked for in the ExceptionMessage. In the second row it is the body of the 503 reply, so
    // the gateway's own words must reach the error.
    const char* technical;  // a part of it
    // The expected Ready() after the failure. It differs between the rows, while the app is
    // unavailable in both.
    bool ready;
  } cases[] = {
      {"neither the gateway nor the internet", ScriptedReply::Cut(), ScriptedReply::Cut(),
       "cannotReachInternet", "Internet is not reachable", false},
      {"the gateway fails, the internet answers", ScriptedReply::Text("gateway down", 503),
       ScriptedReply::Text("", 204), "gatewayConnectionError", "gateway down", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new client per row, so a row's scripted replies, dialogs and queued error do not reach the
    // next.
    Client local;
    local.Boot([&] {
      local.h.gateway->Script("/config", c.config);
      local.h.gateway->Script("/generate_204", c.probe);
    });
    std::vector<std::string> raised;
    ASSERT_TRUE(local.RunFor(15, [&] {
      if (!local.h.App() || !local.h.App()->ErrorModal) return false;
      // The condition runs before each frame, so the handler is registered as soon as the modal
      // exists. The marker "watching" makes that happen once and shows in the final list that the
      // handler was in place.
      if (raised.empty()) {
        raised.push_back("watching");
        local.h.App()->ErrorModal->RegisterHandler([&raised](const ErrorInfo& e) {
          raised.push_back(e.Tag() + " " + e.DebugMessage());
          // False leaves the error to the modal, which still shows it as its current one; the
          // handler merely listens.
          return false;
        });
      }
      return local.h.App()->ErrorModal->Current() != nullptr;
    }));
    const ErrorInfo& shown = *local.h.App()->ErrorModal->Current();
    EXPECT_EQ(shown.ErrorType(), GameConstants::ErrorAnimal::Monkey);
    EXPECT_EQ(shown.Tag(), "Config");
    EXPECT_EQ(shown.DebugMessage(), c.key);
    EXPECT_NE(shown.ExceptionMessage().find(c.technical), std::string::npos) << shown.ExceptionMessage();
    EXPECT_FALSE(shown.IsConfirmationDialog());
    // One more second lets the later start steps run, so a second error from them would be seen in
    // the checks below.
    local.Pass(1);
    // The start goes on without a configuration after a failed fetch: the
    // texts request must not add an error of its own behind this one.
    EXPECT_THAT(raised, ::testing::ElementsAre("watching", std::string("Config ") + c.key)) << "raised once";
    // The count includes the error on display: one is current and the count is 1, so none waits
    // behind it.
    EXPECT_EQ(local.h.App()->ErrorModal->QueuedCount(), 1u);
    engine::Ref<Localization> texts = local.h.App()->gameObject().GetComponentInChildren<Localization>(true);
    ASSERT_TRUE(texts);
    EXPECT_FALSE(texts->isReady()) << "no server texts without a configuration";
    EXPECT_FALSE(texts->table().empty()) << "the built-in texts stay in use";
    EXPECT_EQ(local.Gateway()->Ready(), c.ready);
    EXPECT_FALSE(GatewayConfiguration::AppAvailable());
    EXPECT_FALSE(local.h.App()->HasFinishedStartRoutines()) << "the start never completes";
    EXPECT_TRUE(local.dialogs.empty());

    // A working configuration must be served before the error is closed, because closing restarts
    // the client, which would otherwise run into the scripted failure again.
    local.h.ServeGatewayConfig();
    local.h.App()->ErrorModal->CloseCurrent();
    ASSERT_TRUE(local.RunFor(10, [&] { return local.Started(); })) << "closing restarts the client";
  }
}

// Uses the real dialogs instead of the recorded ones and presses their buttons, to check what the
// player can do from the dead screen.
TEST_F(ClientStartup, TheDeadScreenShowsTheMaintenanceOrTheUpdateDialogWithItsButton) {
  const struct {
    const char* what;
    const char* members;
    const char* paths;
  } cases[] = {
      {"maintenance", R"("MaintenanceMode":true,"RefreshSeconds":30,)", ""},
      {"update", R"("ShouldUpdate":true,)",
       R"("AndroidUpdateURL":"https://store.example.com/corvane?ref=update",)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Client local;
    local.Boot([&] { local.h.ServeGatewayConfig(c.members, c.paths); });
    // Has to follow Boot, which installs the recorder, and precede the frames below, in which the
    // dialog is shown.
    Net::IGatewayDialogs::Install(
        CorvaneApp::MakeGatewayDialogs());  // the client's own, not the recording ones
    std::vector<std::string> opened;
    // Catches the address instead of opening it. The hook writes to a local list, so it is cleared
    // at the end of the row.
    engine::Application::openURLHook = [&opened](const std::string& url) { opened.push_back(url); };
    // Gives an empty reference while there is no app or no dialog stack, so it can be polled from
    // the first frame on.
    auto top = [&] {
      engine::Ref<Tolvar::DialogStack> stack = local.h.App() ? local.h.App()->DialogStack : nullptr;
      return stack ? stack->TopDialog() : engine::Ref<Tolvar::DialogStack::Dialog>();
    };
    ASSERT_TRUE(local.RunFor(5, [&] { return local.Loaded("DeadScreen") && top(); }));
    EXPECT_EQ(local.h.App()->DialogStack->Count(), 1);
    // The type of the open dialog picks the branch, and the name check inside ties it to the row:
    // a maintenance row that showed the update dialog would fail there.
    if (engine::Ref<UnderMaintenanceDialog> m = top().as<UnderMaintenanceDialog>()) {
      EXPECT_STREQ(c.what, "maintenance");
      // Read before the press, so that the request to quit is shown to come from the button.
      EXPECT_FALSE(engine::Application::quitRequested());
      m->_okayControl->Press();
      EXPECT_TRUE(engine::Application::quitRequested()) << "its one button quits";
    } else {
      engine::Ref<UpdateClientDialog> u = top().as<UpdateClientDialog>();
      ASSERT_TRUE(u);
      EXPECT_STREQ(c.what, "update");
      u->_updateControl->Press();
      EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/corvane?ref=update"})
          << "the store page opens at once, without the leave-the-game question";
      // The dialog stays after the press and nothing is stacked on it, so the player who comes
      // back from the store still faces the update.
      EXPECT_TRUE(u->IsOpen());
      EXPECT_EQ(local.h.App()->DialogStack->Count(), 1);
    }
    engine::Application::openURLHook = nullptr;
  }
}

TEST_F(ClientStartup, MaintenanceWaitsWhileAnObjectionExists) {
  Boot();
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
  engine::Ref<engine::GameObject> arena = engine::GameObject::Create("Arena");
  GatewayConfiguration::DisallowMaintenanceMode(arena);
  // The same object objects twice, yet a single AllowMaintenanceMode below is enough to lift the
  // block.
  GatewayConfiguration::DisallowMaintenanceMode(arena);
  // A copy is changed and set as the new configuration, so the object now in use is not altered
  // under its readers.
  auto config = std::make_shared<GatewayConfig>(*h.App()->WebManager->GetConfig());
  config->MaintenanceMode = true;
  h.App()->WebManager->SetConfig(config);
  // Two seconds cover at least one poll of the state: once the objection is gone, the change is
  // seen within one second.
  Pass(2);
  EXPECT_EQ(GatewayConfiguration::AppState(), State::Normal);
  EXPECT_TRUE(dialogs.empty());
  engine::Object::Destroy(arena);
  // Lets frames run after Destroy, so the object is gone when the objections are pruned.
  Pass(0.1f);
  GatewayConfiguration::AllowMaintenanceMode(arena);  // prunes the destroyed entry
  EXPECT_TRUE(GatewayConfiguration::IsMaintenanceModeAllowed());
  ASSERT_TRUE(RunFor(1, [&] { return !dialogs.empty(); })) << "the next poll sees maintenance";
  EXPECT_TRUE(Loaded("DeadScreen"));
}

TEST_F(ClientStartup, ANeededSignInRestartsOnlyOutsideTheSignInScene) {
  Boot();
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
  h.App()->StartScene(Tolvar::Intent("AuthScene"));
  // Waits for the scene to be active, not merely loaded, before the flag is raised.
  ASSERT_TRUE(RunFor(5, [&] { return engine::SceneManager::GetActiveScene().name() == "AuthScene"; }));
  h.App()->WebManager->GetMirelleWebHandler()->ReAuthRequired = true;
  Pass(2);
  EXPECT_EQ(GatewayConfiguration::AppState(), State::Normal);
  EXPECT_FALSE(Logged("A new sign-in is required"));
  // The flag was raised in the sign-in scene and is still up. Leaving that scene is enough to
  // trigger the restart, so a flag that was passed over must not be dropped.
  h.App()->StartScene(Tolvar::Intent("HUD"));
  ASSERT_TRUE(RunFor(5, [&] { return Logged("A new sign-in is required: restarting"); }));
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
}

// Names are compared with their case: with "teams" enabled, a switch called "Teams" counts as off.
// The inverse switch turns its object on exactly when the feature is missing.
TEST_F(ClientStartup, FeatureSwitchesFollowTheEnabledFeaturesExactly) {
  Boot([&] { h.ServeGatewayConfig(R"("EnabledFeatures":["teams"],)"); });
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
  const struct {
    const char* name;
    bool inverse;
    bool objectActive;  // the switch's own object, or the stand-by object
  } cases[] = {
      {"teams", false, true}, {"Teams", false, false}, {"events", false, false},
      {"teams", true, false}, {"events", true, true},
  };
  // Keeps the object whose state is checked: the switch's own holder, or the stand-by object of an
  // inverse switch.
  struct Made {
    engine::Ref<engine::GameObject> watched;
  };
  std::vector<Made> made;
  for (const auto& c : cases) {
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create(c.name);
    if (c.inverse) {
      engine::Ref<engine::GameObject> standBy = engine::GameObject::Create("standBy");
      // Starts inactive, so the inverse row for "events" passes only if the switch really turned
      // the object on.
      standBy->SetActive(false);
      auto sw = holder->AddComponent<InverseKillswitch>();
      sw->SwitchName = c.name;
      sw->whichObject = standBy;
      made.push_back({standBy});
    } else {
      // The name is set after the component is added but before the next frame, so the switch has
      // to read it later than at its creation.
      holder->AddComponent<Killswitch>()->SwitchName = c.name;
      made.push_back({holder});
    }
  }
  Pass(0.2f);
  // Both lists were filled in the same order, so one index joins a row to its object.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].name) + (cases[i].inverse ? " (inverse)" : ""));
    EXPECT_EQ(made[i].watched->activeSelf(), cases[i].objectActive);
  }
}

TEST(ClientStartupFeatures, ANullOrMistypedFeatureListStartsWithNothingEnabled) {
  // The second value is a plain string and not a list. It spells the very feature the switch below
  // asks for, so reading it as a one-entry list would leave the holder active and fail.
  for (const char* list : {"null", R"("teams")"}) {
    SCOPED_TRACE(list);
    Client c;
    c.Boot([&] { c.h.ServeGatewayConfig(std::string(R"("EnabledFeatures":)") + list + ","); });
    ASSERT_TRUE(c.RunFor(10, [&] { return c.Started(); })) << "the main scene is reached";
    EXPECT_EQ(c.Gateway()->Version(), "test") << "the rest of the configuration stands";
    EXPECT_EQ(c.Gateway()->EnabledFeatures(), std::vector<std::string>{});
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("teams");
    holder->AddComponent<Killswitch>()->SwitchName = "teams";
    c.Pass(0.2f);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(c.h.App()->ErrorModal->Current());
  }
}

// The server clock against the local gateway's heartbeat.
class ServerClock : public ClientStartup {
 protected:
  // StartSignedIn waits for a clock below 1.5 times this value. 1.5e12 ms lies in 2017, between
  // the gateway's time and a present-day device clock, so the wait ends only once the reply has
  // been taken.
  static constexpr double kServerMs = 1.0e12;  // 2001: far from the device's date

  // Starts without a session first and marks the sign-in afterwards, which sets off two
  // heartbeats: the start routine's and the loop's. On return the clock runs on the gateway's time
  // and the request count is at least 2.
  void StartSignedIn(const std::string& payload) {
    Boot([&] {
      h.gateway->Script("/heartbeat", ScriptedReply::Json(R"({"success":true,"payload":)" + payload + "}"));
    });
    ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
    h.App()->WebManager->SessionService().GetAuthenticator().success = true;
    ASSERT_TRUE(RunFor(5, [&] { return h.gateway->CountTo("/heartbeat") >= 2u; }));
    // The loop's reply sets the clock (the start routine's is not used).
    ASSERT_TRUE(RunFor(5, [&] { return Heartbeat::LastEpochMs() < kServerMs * 1.5; }));
  }
};

TEST_F(ServerClock, BeforeSignInTheClockIsTheDeviceTimeOfItsFirstReadFrozen) {
  Boot();
  ASSERT_TRUE(RunFor(10, [&] { return Started(); }));
  const double first = Heartbeat::LastEpochMs();
  const double device = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
  // The tolerance of 5 s covers the real time between the two readings of the device clock.
  EXPECT_NEAR(first, device, 5000);
  Pass(1);
  // An exact match after a second of frames: the clock stands still until a heartbeat sets it, and
  // none is sent before sign-in.
  EXPECT_EQ(Heartbeat::LastEpochMs(), first);
  EXPECT_EQ(h.gateway->CountTo("/heartbeat"), 0u);
}

TEST_F(ServerClock, TheClockFollowsTheGatewaysTimeAndRunsOnWithTheFrames) {
  StartSignedIn(R"({"heartbeatIntervalSeconds":30,"epochMilliseconds":1.0e12})");
  Pass(0.1f);
  EXPECT_EQ(h.gateway->CountTo("/heartbeat"), 2u) << "the start routine's and the loop's first, right away";
  // No frame runs between the two readings, so they can be compared exactly.
  EXPECT_EQ(Utils::ServerEpochMs(), Heartbeat::LastEpochMs()) << "the utilities read the server clock";
  const double at = Heartbeat::LastEpochMs();
  EXPECT_GE(at, kServerMs);
  EXPECT_LT(at, kServerMs + 5000) << "not the device's date";
  Pass(2.5f);
  // A frame is 50 ms long, so the allowed 60 ms is one frame and a little rounding.
  EXPECT_NEAR(Heartbeat::LastEpochMs() - at, 2500, 60) << "plus the real time passed, within a frame";

  Pass(26);  // 30 s of game time after the reply, the next heartbeat goes out
  EXPECT_EQ(h.gateway->CountTo("/heartbeat"), 2u);
  // The 0.1, 2.5 and 26 s passed so far make 28.6 s, still short of the interval of 30; these 3 s
  // carry the clock past it.
  ASSERT_TRUE(RunFor(3, [&] { return h.gateway->CountTo("/heartbeat") == 3u; }));
}

TEST_F(ServerClock, ATimeTravelOffsetIsAddedAndAFailedHeartbeatWaitsTheRetryTime) {
  StartSignedIn(
      R"({"heartbeatIntervalSeconds":5,"epochMilliseconds":1.0e12,"timeOffsetDays":1,"timeOffsetHours":2,"timeOffsetMinutes":3})");
  // One day is 86,400,000 ms, two hours 7,200,000 and three minutes 180,000: together 93,780,000
  // ms on top of the gateway's time.
  EXPECT_NEAR(Heartbeat::LastEpochMs(), kServerMs + 93'780'000.0, 1000);

  // Takes effect with the third heartbeat, due 5 s after the last good one. From its failure on,
  // the retry time replaces that interval.
  h.gateway->Script("/heartbeat", ScriptedReply::Json(R"({"success":false,"payload":null})"));
  ASSERT_TRUE(RunFor(6, [&] { return h.gateway->CountTo("/heartbeat") == 3u; }));
  const double at = Heartbeat::LastEpochMs();
  Pass(55);
  EXPECT_EQ(h.gateway->CountTo("/heartbeat"), 3u) << "a failed heartbeat waits 60 s";
  // A failed reply neither stops the clock nor sets it back; it keeps counting from the last good
  // one.
  EXPECT_NEAR(Heartbeat::LastEpochMs() - at, 55'000, 200) << "the clock runs on";
  // The 55 s above and these 7 s pass the retry time of 60 s.
  ASSERT_TRUE(RunFor(7, [&] { return h.gateway->CountTo("/heartbeat") == 4u; }));
}

// An interval of zero taken literally would send a new heartbeat as soon as the last was answered.
// The reply's time is still used; just the wait is replaced by the retry time.
TEST_F(ServerClock, AnIntervalOfZeroWaitsTheRetryTimeWithOneWarning) {
  StartSignedIn(R"({"heartbeatIntervalSeconds":0,"epochMilliseconds":1.0e12})");
  Pass(5);
  EXPECT_EQ(h.gateway->CountTo("/heartbeat"), 2u) << "no heartbeat per round trip";
  EXPECT_LT(Heartbeat::LastEpochMs(), kServerMs + 10'000) << "the reply's time is taken";
  const auto lines = h.LogLines();
  // Exactly one line: the warning must appear, and must not be repeated while the loop waits.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("asks for a heartbeat every 0 s") != l.npos; }),
      1);
  Pass(50);
  EXPECT_EQ(h.gateway->CountTo("/heartbeat"), 2u);
  // After 5 and 50 s the count was still 2; these 7 s pass the 60 s mark, so the loop goes on
  // after such a reply instead of ending.
  ASSERT_TRUE(RunFor(7, [&] { return h.gateway->CountTo("/heartbeat") == 3u; }));
}

}  // namespace
}  // namespace Corvane::Test

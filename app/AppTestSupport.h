#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/LocalGatewayRouteTestSupport.h"
#include "client/CorvaneApp.h"
#include "common/AppPreferences.h"
#include "common/IAppRunRoutineOnStart.h"
#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace gateway {
class GatewayServer;
class ContentFiles;
class NueStore;
}  // namespace gateway
namespace Corvane::Net {
class GlobalWebContext;
}

namespace Corvane::Test {

// Ordered record of what the test components did ("S1.start@3").
std::vector<std::string>& AppTrace();

// Each card of the source tree's starter set by its id: the name its card
// file gives it.
std::map<std::string, std::string> StarterCardNames();

// A child service whose start routine records its start and end and lasts
// `frames` frames.
class StartService : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
 public:
  int frames = 0;
  engine::Routine AfterAppStart() override;
};

// A child service with a memory-clear routine that records its argument.
class MemoryClearService : public engine::Behaviour, public Tolvar::IAppRunRoutineOnMemoryClearSceneChange {
 public:
  engine::Routine OnMemoryClearSceneChange(bool reloadBundles) override;
};

// Records the "AppAwake" broadcast.
class AwakeReceiver : public engine::Behaviour {
 public:
  void AppAwake() { AppTrace().push_back(gameObject().name() + ".AppAwake"); }
  BOOST_DESCRIBE_CLASS(AwakeReceiver, (engine::Behaviour), (AppAwake), (), ())
};

// Takes a load-screen lock when it starts and keeps it in Held().
class LockTaker : public engine::Behaviour {
 public:
  static std::vector<Tolvar::App::LockPtr>& Held();

 protected:
  void Start() override;
};

// A second concrete application class.
class OtherApp : public Tolvar::App_Base<OtherApp> {
 public:
  std::string GetOverrideScene(const std::string& sceneName) override { return sceneName; }
};

// What the test start scene holds.
struct StartSceneSetup {
  // The client's own start scene (ClientScenes::BuildStartup) with the
  // built preference values of the source tree's content folder, and a
  // local gateway reached from a development build.
  bool clientStartup = false;
  bool withPreferences = true;
  // Children of the application object: (name, parent index or -1 for the
  // application object, start frames); each carries a StartService.
  struct Service {
    std::string name;
    int parent = -1;
    int frames = 0;
  };
  std::vector<Service> services;
  bool memoryClearService = false;
  bool awakeReceiver = false;
  bool secondApp = false;       // a second application object at another root
  bool secondAppOther = false;  // ... of another concrete class
  std::function<void(Tolvar::AppPreferences&)> appPrefs;
  Tolvar::SceneOverrides::OrientationBehavior orientation =
      Tolvar::SceneOverrides::OrientationBehavior::Default;
  // The device's locale while the harness lives (the process environment's
  // LC_ALL); empty: no locale.
  std::string deviceLocale = "en_US.UTF-8";
  // With the client's start scene: the player has agreed to download the
  // content (no confirmation is asked).
  bool acceptDownloads = true;
  // With the client's start scene: "AuthScene" is the client's login
  // screen and the main scene, as in the client. Otherwise the start goes
  // straight on to "HUD" (tests of the start-up itself).
  bool loginScene = false;
  // With the client's start scene: "HUD" and "MainMenu" are the client's hub
  // and main-menu island instead of empty placeholders.
  bool hubScenes = false;
  // With the client's start scene: a server the client reaches the gateway
  // through (a fault proxy). Given the gateway's port it returns the port
  // the client is sent to; every gateway URL the configuration names points
  // there. Unset: the client talks to the gateway itself.
  std::function<uint16_t(uint16_t gatewayPort)> gatewayFront;
  // The configuration's time-out of one attempt (ms) and attempts per call.
  int32_t configTimeoutMs = 10000;
  int32_t configMaxRetries = 1;
};

// An engine on a virtual clock with temporary data and streaming folders,
// the console recorded, and a build list of named scenes whose builders the
// test chooses (a start scene from a StartSceneSetup, empty scenes, scenes
// with a LockTaker). Everything process-wide is put back afterwards.
class AppHarness {
 public:
  AppHarness();
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // Build scenes by name: "Startup*" scenes are built from `setup`; the
  // client's arenas and its stadium are the client's; a name holding "Lock"
  // gets a LockTaker; any other is an empty scene with a root object of its
  // name. The engine starts with these scenes.
  void Boot(const std::vector<std::string>& buildScenes);
  // Boot, load build scene 0 and step until the application is done with its
  // start-up scene change (at most `maxFrames` frames).
  void BootAndStart(const std::vector<std::string>& buildScenes, int maxFrames = 60);

  // One frame.
  void Frame(float dt = 0.02f);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps frames until pred() holds; false when maxFrames passed first.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 200);
  // Steps frames of `dt` until pred() holds, half a millisecond of real time
  // between them; false when `seconds` of real time passed first.
  bool RunFor(const std::function<bool()>& pred, double seconds = 15, float dt = 0.05f);

  engine::Ref<CorvaneApp> App() const { return CorvaneApp::Instance(); }
  std::vector<std::string> LoadedSceneNames() const;
  // Lines the log callbacks received (level, tag, message).
  std::vector<std::string> LogLines() const;
  std::vector<std::string> Console(engine::LogType type) const { return _log->Console(type); }
  // Writes an override file for the asset named `name` into the streaming folder.
  void WriteOverride(const std::string& name, const std::string& json);

  StartSceneSetup setup;
  // With the client's start scene: the local gateway its web manager is
  // configured for. It serves a configuration at "/config" ("locs" is
  // "/locs/{locale}", "heartbeat" is "/heartbeat") and the connectivity
  // probe (204); the test scripts the other replies, unscripted ones are 404.
  std::unique_ptr<gateway::GatewayServer> gateway;
  // With the client's start scene: the source tree's downloadable content
  // and audio packs, packed into servedDir ("AssetBundles/", "Audio/") and
  // served by the gateway, whose configuration names them.
  std::unique_ptr<gateway::ContentFiles> content;
  // With the client's start scene: the player's menu tutorial on the
  // gateway, which the configuration names. It starts with the tags of a
  // player who has completed it (NueStore::CompletedTags), so that tests of
  // other things see no tutorial; a test of the tutorial serves its scripts
  // and clears the tags.
  std::unique_ptr<gateway::NueStore> tutorial;
  std::filesystem::path servedDir;
  // The gateway's URL of path as the client reaches it (through the front
  // when there is one).
  std::string ClientGatewayUrl(std::string_view path) const;
  std::filesystem::path dataDir;
  std::filesystem::path streamingDir;

 private:
  void BuildStart();

 public:
  // Serves the harness's configuration document at "/config", with
  // extraMembers and extraPaths (JSON members, each followed by a comma)
  // added to the document and to its path table.
  void ServeGatewayConfig(const std::string& extraMembers = "", const std::string& extraPaths = "");

 private:
  std::optional<std::string> _savedLcAll;
  std::optional<LocalGatewayRoute> _route;
  std::string _clientGatewayBase;  // "http://127.0.0.1:<port>" of the gateway or its front
  std::optional<LogCapture> _log;
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace Corvane::Test

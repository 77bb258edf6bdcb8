/*
 * Runs the client, or a small stand-alone application, inside a test and puts process-wide state
 * back afterwards. The constructor makes temporary folders and clears shared statics; Boot maps
 * scene names to builders, fills the streaming folder, sets up a local gateway for the client's
 * own start, and creates the engine last. Loading a scene then runs its builder, and the stepping
 * methods advance frames until a condition holds. The start scene's builder keeps a pointer to the
 * harness and reads setup when it runs, so setup must still hold the wanted values at that time.
 * Small components leave their marks in one shared trace.
 */
#include "app/AppTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/AssetLoader.h"
#include "app/ClientVersion.h"
#include "app/PlayerPreferences.h"
#include "battle/state/export/ContentTemplate.h"
#include "client/ClientScenes.h"
#include "collection/CollectionScene.h"
#include "common/Format.h"
#include "common/TempFolderTestSupport.h"
#include "common/Utils.h"
#include "decks/DeckEditScene.h"
#include "decks/DeckFeedScene.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneSearch.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "net/GatewayConfig.h"
#include "net/GatewayConfiguration.h"
#include "net/GlobalWebContext.h"
#include "net/Heartbeat.h"
#include "net/IGatewayDialogs.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/WebCallAttempt.h"
#include "net/webmanager/WebCallRegistry.h"
#include "platform/promise/Dispatcher.h"
#include "social/screens/TeamsScene.h"
#include "store/StoreScene.h"
#include "tools/gateway/ContentFiles.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/NueStore.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"
#include "tutorial/MetaNue.h"
#include "ui/SessionConflictDialog.h"

ENGINE_TYPE(Corvane::Test::AwakeReceiver, engine::Behaviour);

namespace Corvane::Test {

// One list for the whole process, handed out by reference: components append to it and a new
// harness empties it. Copy it when later frames must not change what is compared.
std::vector<std::string>& AppTrace() {
  static std::vector<std::string> trace;
  return trace;
}

std::map<std::string, std::string> StarterCardNames() {
  std::map<std::string, std::string> names;
  for (const ContentTemplate& card :
       ContentTemplate::LoadFolder(source_tree::Path("content/cards/starter"))) {
    const boost::json::value* id = card.Blackboard.if_contains("ID");
    const boost::json::value* name = card.Blackboard.if_contains("Name");
    // A card whose ID or Name is absent or not a string is skipped. When an id occurs twice, the
    // name loaded last stays.
    if (id && id->is_string() && name && name->is_string())
      names[std::string(id->as_string())] = std::string(name->as_string());
  }
  return names;
}

// Both entries carry the frame number, so their difference is the wait: with frames = 3, a start
// in frame 2 gives "S1.start@2" and "S1.end@5". With 0 the loop never suspends and both entries
// fall in the same frame.
engine::Routine StartService::AfterAppStart() {
  AppTrace().push_back(gameObject().name() + ".start@" + std::to_string(engine::Time::frameCount));
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  AppTrace().push_back(gameObject().name() + ".end@" + std::to_string(engine::Time::frameCount));
}

engine::Routine MemoryClearService::OnMemoryClearSceneChange(bool reloadBundles) {
  // The argument is recorded before the one-frame wait, so the entry shows that the routine began,
  // not that it finished.
  AppTrace().push_back(std::string("memoryClear(") + (reloadBundles ? "true" : "false") + ")");
  co_await engine::NextFrame{};
}

// The list is static so that a lock outlives the component and the scene that took it. It is let
// go when a test clears the list or a harness is made or destroyed.
std::vector<Tolvar::App::LockPtr>& LockTaker::Held() {
  static std::vector<Tolvar::App::LockPtr> held;
  return held;
}

// An application object must exist by the time this starts, because Instance() is dereferenced
// directly.
void LockTaker::Start() { Held().push_back(CorvaneApp::Instance()->GetLoadScreenLock()); }

AppHarness::AppHarness() {
  // A unique folder per harness keeps two that live at once from sharing files. The three paths
  // sit directly below it, and the destructor relies on that when it removes the parent of
  // dataDir.
  const std::filesystem::path base = MakeUniqueTempFolder("corvane-app");
  dataDir = base / "data";
  streamingDir = base / "streaming";
  servedDir = base / "served";
  std::filesystem::create_directories(dataDir);
  std::filesystem::create_directories(streamingDir / "Prefs");
  AppTrace().clear();
  LockTaker::Held().clear();
  Tolvar::Log::ResetForTesting();
  SessionConflictDialog::ResetForTesting();
  ServerPreferences::ResetForTesting();
  _log.emplace(LogCapture::Logger::Keep);  // after the reset, which would drop its callback
}

AppHarness::~AppHarness() {
  // The engine goes first, because its objects can still use the gateway, the route and the
  // statics that are taken down below.
  _engine.reset();
  // Every object goes with the engine; a camera still registered would be
  // drawn, freed, by the next engine of this process.
  EXPECT_TRUE(engine::detail::RegisteredCameras().empty())
      << "a camera stayed registered after its engine went";
  if (gateway) gateway->Stop();
  // The attempts of stopped routines end with the server; their calls go here.
  Tolvar::WebManager::WebCallAttempt::AwaitRunning(std::chrono::seconds(20));
  // ContentFiles was built on the gateway and must go before it. The tutorial store needs no line
  // here: it is declared after the gateway, and members are destroyed in reverse order.
  content.reset();
  ClientScenes::AcceptDownloads = false;
  AssetLoader::ResetForTesting();
  _route.reset();
  Tolvar::WebManager::WebCall<>::SetTransport(nullptr);
  LockTaker::Held().clear();
  Tolvar::Log::ResetForTesting();
  Tolvar::WebManager::WebCall<>::ResetForTesting();
  Net::IGatewayDialogs::Install(nullptr);
  SessionConflictDialog::ResetForTesting();
  platform::promise::SetDispatcher({});
  ServerPreferences::ResetForTesting();
  ServerPreferences::Settings() = ServerPreferences::Deployment{};
  Utils::ServerEpochMs = nullptr;
  Heartbeat::ResetClockForTesting();
  GatewayConfiguration::ResetForTesting();
  engine::Application::Reset();
  if (_savedLcAll) {
    ::setenv("LC_ALL", _savedLcAll->c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  // The overload with an error code reports a failed removal instead of throwing; an exception
  // leaving a destructor would end the process.
  std::error_code ec;
  std::filesystem::remove_all(dataDir.parent_path(), ec);
}

void AppHarness::Boot(const std::vector<std::string>& buildScenes) {
  engine::EngineConfig config;
  // Engine time advances by the dt handed to each frame, not by the wall clock, so a slow machine
  // doesn't change frame-based results.
  config.clock = std::make_shared<engine::VirtualClock>();
  config.persistentDataPath = dataDir.string();
  config.streamingAssetsPath = streamingDir.string();
  for (const auto& name : buildScenes) {
    engine::SceneDef def;
    def.path = "Scenes/" + name + ".scene";
    // rfind from position 0 is a starts-with test: "Startup_Landscape" matches, "MyStartup"
    // doesn't. The first matching branch wins, so the order of this chain decides what a name
    // gets.
    if (name.rfind("Startup", 0) == 0) {
      def.build = [this](engine::Scene) { BuildStart(); };
    } else if (name == ClientScenes::AuthScene && setup.clientStartup && setup.loginScene) {
      def.build = &ClientScenes::BuildAuthScene;
    } else if (setup.clientStartup && setup.hubScenes && name == ClientScenes::HUD) {
      def.build = &ClientScenes::BuildHUD;
    } else if (setup.clientStartup && setup.hubScenes && name == ClientScenes::MainMenu) {
      def.build = &ClientScenes::BuildMainMenu;
    } else if (setup.clientStartup && setup.hubScenes && name == StoreScene::Name) {
      def.build = ClientScenes::GivingServices(&StoreScene::Build);
    } else if (setup.clientStartup && setup.hubScenes && name == UI::Teams::TeamsScene::Name) {
      def.build = ClientScenes::GivingServices(&UI::Teams::TeamsScene::Build);
    } else if (setup.clientStartup && setup.hubScenes && name == CollectionScene::Name) {
      def.build = ClientScenes::GivingServices(&CollectionScene::Build);
    } else if (setup.clientStartup && setup.hubScenes && name == DeckFeedScene::Name) {
      def.build = ClientScenes::GivingServices(&DeckFeedScene::Build);
    } else if (setup.clientStartup && setup.hubScenes && name == DeckEditScene::Name) {
      def.build = ClientScenes::GivingServices(&ClientScenes::BuildDeckEdit);
    } else if (setup.clientStartup && setup.hubScenes && name == MetaNue::IntroScene) {
      def.build = &ClientScenes::BuildNueIntro;
    } else if (setup.clientStartup && setup.hubScenes && name == ClientScenes::BattleScene) {
      def.build = &ClientScenes::BuildBattleScene;
    } else if (ClientScenes::IsArena(name)) {
      def.build = &ClientScenes::BuildArena;
    } else if (name == ClientScenes::Stadium) {
      def.build = &ClientScenes::BuildStadium;
    } else if (name.find("Lock") != std::string::npos) {
      // The name is captured by value because the builder runs when the scene loads, long after
      // this loop.
      def.build = [name](engine::Scene) { engine::GameObject::Create(name)->AddComponent<LockTaker>(); };
    } else {
      def.build = [name](engine::Scene) { engine::GameObject::Create(name); };
    }
    // The order of the list is kept, so its first name is build scene 0, the one BootAndStart
    // loads.
    config.buildScenes.push_back(std::move(def));
  }
  // The old value is copied into a string before setenv, which may invalidate the pointer getenv
  // returned.
  if (const char* lcAll = std::getenv("LC_ALL")) _savedLcAll = lcAll;
  ::setenv("LC_ALL", setup.deviceLocale.c_str(), 1);
  if (setup.clientStartup) {
    // As the client's main sets it.
    engine::Application::SetVersion(ClientVersion());
    // This local hides the member of the same name, which is why the member is written as
    // this->content further down.
    const std::filesystem::path content = source_tree::Path("content/Preferences");
    std::filesystem::copy(content, streamingDir / "Preferences", std::filesystem::copy_options::recursive);
    if (!setup.loginScene) {
      // The built values with "HUD" as the main scene; override files still apply on top.
      const std::filesystem::path built = streamingDir / "Preferences" / "AppPreferences.json";
      std::ifstream in(built);
      std::stringstream text;
      text << in.rdbuf();
      // The same file is opened for writing below, which truncates it, so its text has to be read
      // and the stream closed first.
      in.close();
      boost::json::object values = boost::json::parse(text.str()).as_object();
      values["MainScene"] = "HUD";
      std::ofstream(built) << boost::json::serialize(values);
    }
    // The built-in bundles, packed as the build packs them.
    packer::Pack(content.parent_path() / "bundles", streamingDir / ClientScenes::BuiltinBundlesFolder);
    // The content set's card files and board tuning, where the built client
    // reads them.
    for (const char* folder : {"cards", "cardfaces", "board"})
      std::filesystem::copy(content.parent_path() / folder, streamingDir / folder,
                            std::filesystem::copy_options::recursive);
    // The content files and the tutorial store both take a reference to this object, so it has to
    // exist before them.
    gateway = std::make_unique<gateway::GatewayServer>();
    packer::Pack(content.parent_path() / "downloadable", servedDir / "AssetBundles");
    packer::PackAudio(content.parent_path() / "audio", servedDir / "Audio");
    this->content = std::make_unique<gateway::ContentFiles>(*gateway, servedDir);
    tutorial = std::make_unique<gateway::NueStore>(*gateway);
    tutorial->SetTags(gateway::NueStore::CompletedTags());
    ClientScenes::AcceptDownloads = setup.acceptDownloads;
    // The start-up loads its own server preferences (the local environment).
    const uint16_t clientPort = setup.gatewayFront ? setup.gatewayFront(gateway->port()) : gateway->port();
    _clientGatewayBase = "http://127.0.0.1:" + std::to_string(clientPort);
    _route.emplace(clientPort, LocalGatewayRoute::Preferences::AsLoaded);
    for (const char* locale : {"en_US", "pt_BR"}) {
      // An unscripted path is answered with 404, so both locales get a valid document with an
      // empty text map.
      gateway->Script(
          std::string("/locs/") + locale,
          gateway::ScriptedReply::Json(std::string(R"({"Locale":")") + locale + R"(","LocMap":{}})"));
    }
    // This must follow the content files, the tutorial store and the client's base URL: the
    // document takes its paths from the first two and rewrites them with the third.
    ServeGatewayConfig();
    gateway->Script("/generate_204", gateway::ScriptedReply::Text("", 204));
    // The probe takes the client's way to the gateway, so a front that fails calls can fail this
    // one too.
    ServerPreferences::Settings().ConnectivityCheckUrl = ClientGatewayUrl("/generate_204");
  }
  // The engine comes last, when the build list, the folders and the gateway are ready for whatever
  // its scenes ask for.
  _engine = std::make_unique<engine::Engine>(std::move(config));
  Tolvar::Log::Initialize(std::this_thread::get_id());
}

void AppHarness::BootAndStart(const std::vector<std::string>& buildScenes, int maxFrames) {
  Boot(buildScenes);
  engine::SceneManager::LoadScene(0);
  // App() is tested first because there is no application object until the start scene has woken.
  // Both flags are needed: the start routines finish before the scene change they set off. The
  // result is dropped, so a start that runs out of frames shows in the caller's own checks.
  RunUntil([this] { return App() && App()->HasFinishedStartRoutines() && App()->LoadingScreenFinished; },
           maxFrames);
}

// Boot must have run, since it creates the engine.
void AppHarness::Frame(float dt) { _engine->StepFrame(dt); }

void AppHarness::ServeGatewayConfig(const std::string& extraMembers, const std::string& extraPaths) {
  if (!gateway) return;
  const std::string contentPaths = (content ? content->ConfigPaths() + "," : std::string()) +
                                   (tutorial ? tutorial->ConfigPaths() : std::string());
  // The extra texts are placed in front of a fixed member, which is why each of their members
  // needs a trailing comma and why leaving them out still gives valid JSON. For example, "a":1, as
  // extraMembers ends up directly before "Paths".
  std::string document = R"({"Version":"test","Timeout":)" + std::to_string(setup.configTimeoutMs) +
                         R"(,"MaxRetries":)" + std::to_string(setup.configMaxRetries) + "," + extraMembers +
                         R"("Paths":{)" + contentPaths + extraPaths + R"("locs":")" +
                         gateway->Url("/locs/{locale}") + R"(","heartbeat":")" + gateway->Url("/heartbeat") +
                         R"("}})";
  // The paths are the gateway's own URLs: with a front they name it instead.
  const std::string own = gateway->baseUrl() + "/";
  const std::string front = _clientGatewayBase + "/";
  // Without a front both bases are equal and the loop is skipped. Otherwise the search resumes
  // behind the inserted text, so a replacement is never searched again.
  for (std::size_t at = 0; own != front && (at = document.find(own, at)) != std::string::npos;
       at += front.size())
    document.replace(at, own.size(), front);
  gateway->SetConfig(std::move(document));
}

std::string AppHarness::ClientGatewayUrl(std::string_view path) const {
  return _clientGatewayBase + std::string(path);
}

bool AppHarness::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  // Gateway calls answer on threads of their own: give them real time
  // between frames, up to a few seconds beyond the frame budget.
  const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Without a gateway, maxFrames is the limit. With one, the loop goes on until both the frames
  // and five real seconds are used up: a budget of 200 frames may be passed long before a reply
  // arrives, and stepping continues.
  for (int i = 0; i < maxFrames || (gateway && std::chrono::steady_clock::now() < realLimit); ++i) {
    // Testing before the step means that a condition that already holds costs no frame.
    if (pred()) return true;
    Frame();
    if (gateway) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // The last frame may have fulfilled the condition, so it is asked once more.
  return pred();
}

// Only real time limits this loop, whatever the number of frames. Engine time runs much faster:
// 0.05 s a frame with a pause of at least half a millisecond makes up to a hundred times real
// time.
bool AppHarness::RunFor(const std::function<bool()>& pred, double seconds, float dt) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    Frame(dt);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

std::vector<std::string> AppHarness::LoadedSceneNames() const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < engine::SceneManager::sceneCount(); ++i)
    out.push_back(engine::SceneManager::GetSceneAt(i).name());
  return out;
}

std::vector<std::string> AppHarness::LogLines() const {
  std::vector<std::string> out;
  for (const auto& l : _log->lines())
    out.push_back(Format("{0}|{1}|{2}", static_cast<int>(l.level), l.tag, l.message));
  return out;
}

void AppHarness::WriteOverride(const std::string& name, const std::string& json) {
  // The constructor has made the Prefs folder, so overrides can be written before Boot. The
  // temporary stream closes at the end of the statement, and an older file of that name is
  // replaced.
  std::ofstream(streamingDir / "Prefs" / (name + ".json")) << json;
}

void AppHarness::BuildStart() {
  if (setup.clientStartup) {
    ClientScenes::BuildStartup({});
    return;
  }
  auto makeApp = [this](const std::string& name, bool other) {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(name);
    // The object stays inactive while it is put together, so the application doesn't wake before
    // its preferences and children are in place. The caller has to activate it.
    root->SetActive(false);
    engine::Ref<Tolvar::Preferences> prefs = root->AddComponent<Tolvar::Preferences>();
    // Without preferences the component is still there but its list stays empty, the case in which
    // the application reports an assertion.
    if (setup.withPreferences) {
      auto app = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
      app->SetName("AppPreferences");
      app->MainScene = "HUD";
      // The test's hook runs after the defaults, so it can replace the main scene too.
      if (setup.appPrefs) setup.appPrefs(*app);
      auto overrides = engine::DataAsset::CreateInstance<Tolvar::SceneOverrides>();
      overrides->SetName("SceneOverrides");
      overrides->OrientationSetting = setup.orientation;
      auto player = engine::DataAsset::CreateInstance<PlayerPreferences>();
      player->SetName("PlayerPreferences");
      auto server = engine::DataAsset::CreateInstance<ServerPreferences>();
      server->SetName("ServerPreferences");
      prefs->Prefs = {app, overrides, player, server};
    }
    engine::Ref<Tolvar::App> app;
    if (other) {
      app = root->AddComponent<OtherApp>();
    } else {
      app = root->AddComponent<CorvaneApp>();
    }
    app->Preferences = prefs;
    return root;
  };
  engine::Ref<engine::GameObject> root = makeApp("App", false);
  std::vector<engine::GameObject*> made;
  for (const auto& s : setup.services) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(s.name);
    // The parent is an index into the services made so far, so a parent must be listed before its
    // children: {"S2", 0, 1} hangs below the first service. An index not yet made throws from
    // at().
    engine::GameObject* parent = s.parent < 0 ? root.get() : made.at(static_cast<std::size_t>(s.parent));
    child->transform().SetParent(&parent->transform(), false);
    child->AddComponent<StartService>()->frames = s.frames;
    made.push_back(child.get());
  }
  if (setup.memoryClearService) root->AddComponent<MemoryClearService>();
  if (setup.awakeReceiver) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create("Receiver");
    child->transform().SetParent(&root->transform(), false);
    child->AddComponent<AwakeReceiver>();
  }
  // Activation waits until all children are attached, so the waking application finds its services
  // and the broadcast receiver.
  root->SetActive(true);
  // The second object is made after the first has been activated, which settles which of the two
  // counts as the first.
  if (setup.secondApp) {
    engine::Ref<engine::GameObject> second = makeApp("SecondApp", setup.secondAppOther);
    engine::Ref<engine::GameObject> child = engine::GameObject::Create("SecondChild");
    child->transform().SetParent(&second->transform(), false);
    second->SetActive(true);
  }
}

}  // namespace Corvane::Test

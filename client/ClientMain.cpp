#include "client/ClientMain.h"
#include "app/ClientVersion.h"
#include "battle/link/HeadlessBattle.h"
#include "client/BattleRunApplication.h"
#include "client/ClientBattleViews.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "app/ClientOptions.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FrameWake.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/input/InputScript.h"
#include "net/ServerPreferences.h"
#include "net/offline/OfflineGateway.h"

namespace Corvane {
namespace {

std::string ErrnoText(int e) { return std::error_code(e, std::generic_category()).message(); }

constexpr const char* kProgram = "corvane-client: ";

}  // namespace

std::string CheckDataFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "it cannot be created (" + ec.message() + ")";
  if (!fs::is_directory(folder, ec)) return "it is not a folder";
  std::string probe = (fs::path(folder) / ".write-check-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "it cannot be written (" + ErrnoText(errno) + ")";
  const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
  const int e = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return "it cannot be written (" + ErrnoText(e) + ")";
  return {};
}

int ClientMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::string& defaultStreamingAssets, const std::string& offlineContent,
               const BattlePlayerFactory& player, const PictureWriterFactory& pictures,
               const RoadRunner& road) {
  auto parsed = ParseClientOptions(args, DefaultDataDir(), defaultStreamingAssets);
  if (!parsed.error.empty()) {
    err << kProgram << parsed.error << "\n" << ClientUsage();
    return 2;
  }
  const ClientOptions& options = parsed.options;
  if (options.help) {
    out << ClientUsage();
    return 0;
  }
  // Shown in the options menu and sent with every battle join.
  engine::Application::SetVersion(ClientVersion());
  // Read by every link that may speak plain http or ws to the local servers.
  engine::Application::SetDevelopmentBuild(options.development);
  // A development build refuses a template with a problem; a player's build
  // reports it and opens what it can.
  engine::Template::SetStrict(options.development);
  if (options.battle) {
    // Declared before the battle: its views outlive the battle's hub.
    ClientBattleViews views(options.streamingAssets, err, options.matchType);
    HeadlessBattle::Options::Player side;
    if (options.player) {
      if (!player) {
        err << kProgram << "--player: this build has no seeded player\n";
        return 2;
      }
      BattlePlayer made = player(*options.player, err);
      side.tick = std::move(made.tick);
      side.stalled = std::move(made.stalled);
    }
    // The battle's views stand on an application with the content's heroes,
    // as the road's battles do; it goes with the battle's engine.
    std::optional<BattleRunApplication> application;
    return RunHeadlessBattle(
        *options.battle, out, err,
        [&](HeadlessBattle& battle) {
          application.emplace(options.streamingAssets, err);
          views.ShowOn(battle);
        },
        options.input.value_or(std::string()), side);
  }
  if (options.play && !options.input && !player) {
    err << kProgram << "--play: this build has no seeded player; give the battle's moves with --input FILE\n";
    return 2;
  }
  if (options.pictures && !pictures) {
    err << kProgram << "--pictures: this build draws no pictures\n";
    return 2;
  }
  if (options.play && !road) {
    err << kProgram << "--play: this build has no road to play\n";
    return 2;
  }
  // Both folders are checked before anything starts: the player learns of a
  // folder that cannot work now, not when the settings are lost at exit.
  if (const std::string why = CheckDataFolder(options.dataDir); !why.empty()) {
    err << kProgram << "the data folder '" << options.dataDir << "' cannot be used: " << why << "\n";
    return 1;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.streamingAssets, ec)) {
    err << kProgram << "the streaming-assets folder '" << options.streamingAssets << "' does not exist\n";
    return 1;
  }
  if (options.pictures) {
    std::filesystem::create_directories(*options.pictures, ec);
    if (ec || !std::filesystem::is_directory(*options.pictures, ec)) {
      err << kProgram << "the pictures folder '" << *options.pictures << "' cannot be made"
          << (ec ? " (" + ec.message() + ")" : std::string(": it is not a folder")) << "\n";
      return 1;
    }
  }

  std::shared_ptr<const OfflineGateway> offline;
  if (options.offline) {
    if (offlineContent.empty() || !std::filesystem::is_directory(offlineContent, ec)) {
      err << kProgram << "--offline: the packed content folder '" << offlineContent << "' does not exist\n";
      return 1;
    }
    offline = std::make_shared<const OfflineGateway>(offlineContent, CorvaneApp::ExecuteOnMainThread);
    // Refused only outside a development build, which the options exclude.
    if (!OfflineGateway::Install(offline)) return 1;
  }

  engine::EngineConfig config;
  config.persistentDataPath = options.dataDir;
  config.streamingAssetsPath = options.streamingAssets;
  config.targetFrameRate = options.fps;  // 0: as fast as possible
  config.buildScenes = ClientScenes::BuildList();
  if (options.gatewayPort) ServerPreferences::Settings().LocalPort = *options.gatewayPort;
  engine::Engine engine(std::move(config));
  ClientScenes::Register();
  // The road stands in for the player: it says yes to the download and
  // logs in as a guest when no saved session does.
  ClientScenes::AcceptDownloads = options.acceptDownloads || options.play;
  ClientScenes::GuestLogin = options.guestLogin || options.play;
  Tolvar::Log::Initialize(std::this_thread::get_id());
  if (options.play) {
    const int32_t code =
        road(engine, options, out, err, player, pictures, [] { return CorvaneApp::Instance(); });
    const bool saved = engine.Shutdown();
    Tolvar::Log::OnDestroy();
    if (!saved) {
      err << kProgram << "the player settings could not be saved to '"
          << (std::filesystem::path(options.dataDir) / engine::PlayerPrefs::kFileName).string() << "'\n";
      return code == 0 ? 1 : code;
    }
    return code;
  }

  // The first build scene holds the application object, which takes it from here.
  Tolvar::Log::Info("Client", "Loading the start scene");
  engine::SceneManager::LoadScene(0);

  engine::Engine::RunLimits limits;
  if (options.frames) limits.frames = static_cast<int64_t>(*options.frames);
  if (options.seconds) limits.seconds = *options.seconds;
  int32_t code = engine.Run(limits);
  Tolvar::Log::Info("Client", "Frame loop ended after " + std::to_string(engine.framesRun()) + " frames");
  const bool saved = engine.Shutdown();
  if (offline) OfflineGateway::Uninstall();
  Tolvar::Log::OnDestroy();  // lines still queued from other threads
  if (!saved) {
    err << kProgram << "the player settings could not be saved to '"
        << (std::filesystem::path(options.dataDir) / engine::PlayerPrefs::kFileName).string() << "'\n";
    if (code == 0) code = 1;
  }
  return code;
}

}  // namespace Corvane

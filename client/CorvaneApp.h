#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <boost/describe/class.hpp>

#include "Scripts/User/ILoginHost.h"
#include "app/App_Base.h"
#include "app/RelaunchGame.h"
#include "client/ClientGatewayDialogs.h"
#include "common/DynamicRefService.h"
#include "common/IMenuHost.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "net/IGatewayHost.h"
#include "social/ISocialConnection.h"
#include "social/IUserConnectionSource.h"

class CancelConfirmDialog;
class Toaster;

namespace Tolvar {
class DialogStack;
}

namespace Mirelle::Matchmaking {
class MatchmakingClient;
}
namespace Corvane::Account {
class IAuthAuthority;
}
namespace Corvane::Scripts::UI::Collections {
class SessionConflictDialog;
}

namespace Corvane {

class CrashReportManager;
class ErrorDefaults;
class IsDeveloperSettings;
class AuthenticationDialog;
class ErrorModal;
class QualitySettingsDetector;
class ResolutionMonitor;
class SKUController;
class GatewayConfiguration;
class AssetLoader;
class AudioPlayer;
class WayriderContainer;
class HighlightVignette;
class CameraShakeTracker;
class ArtifactContainer;
class LandContainer;
class PawnContainer;
class MenuSlide;
class MetaNue;
class MirelleAnalytics;
class MirelleWebManager;
class GameServices;

// The game's application object, reached by the composition root as
// CorvaneApp::Instance() and by everything else through what it provides.
// It holds the long-lived services the scene data wires to it and provides
// them to the views through its dynamic references (found by their class;
// the confirmation before leaving for a link by the id
// "ThirdPartyExitConfirmDialog"), composes the game's backend services over
// the gateway client (GameServices), installs the gateway's dialogs, owns the
// registry of dynamic references and the main-thread action queue, maps scene
// names to their orientation variants, leaves a crash-report breadcrumb for
// each intent it makes, shows the session-conflict dialog once at a time and
// takes the player online and offline with the realtime service. It is the
// menu views' host (the main-menu hub's registration, the account machine)
// and provides them the gateway client's configuration, session service and
// shared handler as plain objects.
class CorvaneApp : public Tolvar::App_Base<CorvaneApp>,
                   public Net::IUserConnectionSource,
                   public IMenuHost,
                   public IGatewayHost,
                   public IGatewayDialogsHost,
                   public IRelaunchHost,
                   public ILoginHost {
 public:
  // Where a session conflict was noticed.
  enum class ConflictFrom { DebugMenu = 0, HUD = 1, Gameplay = 2 };

  // A thread-safe first-in-first-out queue of actions, drained once per
  // frame on the main thread.
  class ActionQueue {
   public:
    void Enqueue(std::function<void()> action);
    // Runs every queued action in order, including those added meanwhile.
    void Drain();
    std::size_t size() const;

   private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _actions;
  };

  CorvaneApp();
  ~CorvaneApp() override;

  // ---- services (scene data unless said otherwise) ----
  engine::Ref<Corvane::MirelleAnalytics> MirelleAnalytics;
  engine::Ref<Corvane::CrashReportManager> CrashReportManager;
  engine::Ref<Corvane::ErrorModal> ErrorModal;
  // The fallback pictures of views whose own failed to load.
  engine::Ref<Corvane::ErrorDefaults> ErrorDefaults;
  // Styles every shown player name (developers, beta users, the blank name).
  engine::Ref<Corvane::IsDeveloperSettings> IsDeveloperSettings;
  // The one dialog stack of the run; every modal window is shown on it.
  engine::Ref<Tolvar::DialogStack> DialogStack;
  // Shows the game's toasts one at a time.
  engine::Ref<::Toaster> Toaster;
  engine::Ref<GatewayConfiguration> GatewayConfig;
  // The game's content, the sound front end and the heroes' assets.
  engine::Ref<Corvane::AssetLoader> AssetLoader;
  engine::Ref<Corvane::AudioPlayer> AudioPlayer;
  engine::Ref<Corvane::WayriderContainer> WayriderContainer;
  // Darkens the battle while the player picks a target.
  engine::Ref<Corvane::HighlightVignette> HighlightVignette;
  // Shakes every camera enrolled with it (the arena's shaken rig).
  engine::Ref<Corvane::CameraShakeTracker> CameraShakeTracker;
  // Make the board objects' views from their bundles.
  engine::Ref<Corvane::ArtifactContainer> ArtifactContainer;
  engine::Ref<Corvane::LandContainer> LandContainer;
  engine::Ref<Corvane::PawnContainer> PawnContainer;
  // The menu tutorial, alive for the whole run.
  engine::Ref<Corvane::MetaNue> MetaNue;
  // Asks the player to confirm leaving the game for a link; none: links open at once.
  engine::Ref<::CancelConfirmDialog> _thirdPartyExitConfirmDialog;
  // The in-game publisher sign-in: a dialog holding a copy of the login
  // screen; none: the account machine's prompt shows nothing.
  engine::Ref<Corvane::AuthenticationDialog> AuthenticationDialog;
  // The session-conflict dialog's template; none: the conflict is only recorded.
  engine::Ref<Scripts::UI::Collections::SessionConflictDialog> _sessionConflictDialog;
  // The one matchmaker link, alive for the whole run.
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> MatchmakingClient;
  // The screen watcher and the device-layout control.
  engine::Ref<Corvane::ResolutionMonitor> ResolutionMonitor;
  // Picks the graphics quality level at start and announces every change.
  engine::Ref<Corvane::QualitySettingsDetector> QualitySettingsDetector;
  engine::Ref<Corvane::SKUController> SKUTools;
  // The gateway client and the game's services composed over it, both set
  // by UseWebManager (the gateway start routine calls it).
  std::shared_ptr<Corvane::MirelleWebManager> WebManager;
  std::shared_ptr<Corvane::GameServices> Services;
  // The account machine, from the end of its start on (it clears this when
  // it goes away).
  Account::IAuthAuthority* Auth = nullptr;
  // The last deck code this client exported.
  std::string ExportedDeckCache;
  // Created with the object.
  std::shared_ptr<DynamicRefService> DynamicRefs;

  // Makes manager the gateway client and composes the game's services over
  // it (none for none: both are cleared).
  void UseWebManager(std::shared_ptr<Corvane::MirelleWebManager> manager) override;
  std::shared_ptr<Corvane::MirelleWebManager> GatewayClient() const override { return WebManager; }
  std::shared_ptr<const Tolvar::WebManager::IWebTransport> OfflineTransport() const override;

  // ---- online state ----
  engine::Event<std::shared_ptr<Net::ISocialConnection>> Connected;
  engine::Event<std::shared_ptr<Net::ISocialConnection>> Disconnected;
  bool IsOnlineEnabled = false;
  std::shared_ptr<Net::ISocialConnection> SocialConnection;
  bool ApplicationIsQuitting = false;

  // The main-thread action queue. One queue serves the process, so actions
  // queued while the application restarts run on the next application object.
  static ActionQueue& DispatchQueue();
  // Appends an action to the queue; callable from any thread.
  static void ExecuteOnMainThread(std::function<void()> action);

  // Sets IsOnlineEnabled from the gateway configuration and, when allowed,
  // connects with a new social connection and waits for the attempt.
  engine::Routine GoOnline();
  void GoOffline();
  // Deletes every key of the preference store, goes offline and restarts.
  void GoOfflineAndRestart();
  std::shared_ptr<Net::ISocialConnection> ConfigureConnection();
  engine::Routine DoConnection(std::shared_ptr<Net::ISocialConnection> connection);

  engine::EventToken AddConnected(Handler handler) override { return Connected.Add(std::move(handler)); }
  void RemoveConnected(engine::EventToken token) override { Connected.Remove(token); }
  engine::EventToken AddDisconnected(Handler handler) override {
    return Disconnected.Add(std::move(handler));
  }
  void RemoveDisconnected(engine::EventToken token) override { Disconnected.Remove(token); }
  void RaiseConnected(const std::shared_ptr<Net::ISocialConnection>& connection);
  void RaiseDisconnected(const std::shared_ptr<Net::ISocialConnection>& connection);

  // An intent of the scene whose extras are the given map itself; records a
  // breadcrumb "Player entering a new scene".
  Tolvar::Intent CreateIntent(std::string sceneName,
                              std::shared_ptr<Tolvar::Intent::ExtrasMap> extras = nullptr) override;
  engine::Routine AddSceneBreadcrumb(std::string sceneName,
                                     std::shared_ptr<Tolvar::Intent::ExtrasMap> extras);

  void ShowSessionConflictDialog(ConflictFrom from);
  // ---- the gateway dialogs' host ----
  void ShowSessionConflictDialog(const std::string& origin) override;
  engine::Ref<Corvane::ErrorModal> StartErrorModal() const override { return ErrorModal; }
  void RestartApplication() override { RestartEverything(); }
  // The client's gateway dialogs, reaching the application running when
  // each is shown.
  static std::shared_ptr<Net::IGatewayDialogs> MakeGatewayDialogs();
  // ---- the login screen's host ----
  std::shared_ptr<const Corvane::GatewayConfig> LoginGatewayConfig() const override;
  Mirelle::Session::SessionService* LoginSessionService() const override;
  engine::Ref<Corvane::MirelleAnalytics> LoginAnalytics() const override { return MirelleAnalytics; }
  PlayerAPIService* LoginPlayerApi() const override;
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> LoginMatchmaking() const override {
    return MatchmakingClient;
  }
  void FinishLogin() override { Finish(); }
  void LoadScene(const std::string& sceneName) override;
  void StartGoingOnline() override { StartCoroutine(GoOnline()); }
  void RunOnApplication(engine::Routine routine) override { StartCoroutine(std::move(routine)); }
  void LeaveAfterLogout() override;
  bool SessionConflictShown() const override { return _conflictState; }
  void SessionConflictClosed();

  std::string GetOverrideScene(const std::string& sceneName) override;
  Corvane::DynamicRefService* References() override { return DynamicRefs.get(); }

  // ---- the menu views' host ----
  engine::Ref<MenuSlide> MainMenuSlide() const override;
  void SetMainMenuSlide(engine::Ref<MenuSlide> slide) override;
  bool MainMenuSlideIsReady() const override { return static_cast<bool>(_menuSlide); }
  Account::IAuthAuthority* AuthAuthority() const override { return Auth; }
  void SetAuthAuthority(Account::IAuthAuthority* authority) override { Auth = authority; }

  std::string Format(const std::string& text) const;
  void FancyLog(const std::string&) const {}
  void FancyLogWarning(const std::string&) const {}
  void FancyLogError(const std::string&) const {}

 protected:
  void Awake() override;
  // Web calls started from any scene run on this surviving object.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Leaves the instance set: a destroyed instance reads as absent anyway.
  void OnDestroy() override;

 private:
  // Makes the service fields findable through DynamicRefs.
  void ProvideServices();

  bool waitingForConnect = false;
  bool _conflictState = false;
  engine::Ref<MenuSlide> _menuSlide;
  engine::EventToken _quittingToken;
};

BOOST_DESCRIBE_STRUCT(CorvaneApp, (Tolvar::App), ())

}  // namespace Corvane

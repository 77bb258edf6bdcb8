/*
 * Runs the application object: it installs the hooks other layers call back through, makes its
 * services findable, and takes the player online and offline. Awake sets the hooks and hands every
 * service getter to DynamicRefs; most of these look up the live application or read its fields
 * only when asked, so the gateway client may arrive later through UseWebManager. GoOnline needs
 * that client's configuration, then builds a connection and waits in DoConnection for its answer.
 * Promise continuations and work from other threads meet in one queue, which Update empties on the
 * main thread. Scene changes pass through CreateIntent, which also leaves the breadcrumb.
 */
#include "client/CorvaneApp.h"

#include "Scripts/User/SessionConflictDialog.h"

#include <any>
#include <utility>
#include <vector>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/RefreshTokenFile.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/IsDeveloperSettings.h"
#include "app/AssetLoader.h"
#include "app/ClickWidgets.h"
#include "app/PlayerPreferences.h"
#include "app/ResolutionMonitor.h"
#include "app/StartupDisplaySetup.h"
#include "app/WayriderContainer.h"
#include "audio/AudioPlayer.h"
#include "battle/board/BaseContainer.h"
#include "battle/board/HighlightVignette.h"
#include "battle/graphs/BattleSounds.h"
#include "battle/link/IGraphTemplateSource.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/state/IHeroDefaultGraphs.h"
#include "client/ClientGatewayDialogs.h"
#include "client/GameServices.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "engine/Application.h"
#include "engine/FrameWake.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/GatewayConfiguration.h"
#include "net/MirelleWebManager.h"
#include "net/PlayerAPIService.h"
#include "net/offline/OfflineGateway.h"
#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/WebCallRegistry.h"
#include "platform/promise/Dispatcher.h"
#include "platform_sdk/Config/Configuration.h"
#include "social/QzpSocialConnection.h"
#include "social/SocialSdkViewModel.h"
#include "telemetry/BiApiService.h"
#include "telemetry/CrashReportManager.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/ErrorDefaults.h"
#include "ui/ErrorModal.h"
#include "ui/GraphicsSettingsDialog.h"
#include "ui/QualitySettingsDetector.h"
#include "ui/SessionConflictDialog.h"
#include "ui/StandardDialogs.h"
#include "ui/Toaster.h"

ENGINE_TYPE(Corvane::CorvaneApp, Tolvar::App, Corvane::Net::IUserConnectionSource);

namespace Corvane {

namespace {
constexpr const char* kAppTag = "App";

// The names are the ones the text overload of ShowSessionConflictDialog reads back, so both must
// change together. The return after the switch covers a value outside the enumeration and treats
// it as HUD.
const char* ConflictOrigin(CorvaneApp::ConflictFrom from) {
  switch (from) {
    case CorvaneApp::ConflictFrom::DebugMenu:
      return "DebugMenu";
    case CorvaneApp::ConflictFrom::HUD:
      return "HUD";
    case CorvaneApp::ConflictFrom::Gameplay:
      return "Gameplay";
  }
  return "HUD";
}
}  // namespace

// ---- main-thread action queue ------------------------------------------------

void CorvaneApp::ActionQueue::Enqueue(std::function<void()> action) {
  std::lock_guard lock(_mutex);
  _actions.push_back(std::move(action));
}

// The lock is held only while one action is taken out, never while it runs: an action may itself
// call Enqueue, and the mutex is not recursive. The loop ends only on an empty queue, so an action
// that queues a successor gets it run in the same call. An empty function is taken out and
// skipped.
void CorvaneApp::ActionQueue::Drain() {
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(_mutex);
      if (_actions.empty()) return;
      action = std::move(_actions.front());
      _actions.pop_front();
    }
    if (action) action();
  }
}

// A snapshot: other threads may add actions as soon as the lock is released.
std::size_t CorvaneApp::ActionQueue::size() const {
  std::lock_guard lock(_mutex);
  return _actions.size();
}

// Made on the first call, which the language guards against concurrent threads, so actions can be
// queued before any application object exists.
CorvaneApp::ActionQueue& CorvaneApp::DispatchQueue() {
  static ActionQueue queue;
  return queue;
}

// The action is queued before the notification, so a frame that starts because of it already finds
// the action.
void CorvaneApp::ExecuteOnMainThread(std::function<void()> action) {
  DispatchQueue().Enqueue(std::move(action));
  engine::FrameWake::Notify();
}

// ---- life cycle ----------------------------------------------------------------

CorvaneApp::CorvaneApp() : DynamicRefs(std::make_shared<DynamicRefService>()) {}
CorvaneApp::~CorvaneApp() = default;

void CorvaneApp::Awake() {
  App::Awake();
  // Only the object that Instance() names goes on. Any other leaves before it touches the hooks
  // below, which belong to classes and are shared by the whole process.
  if (Tolvar::App::Instance().get() != this) return;
  // Throttled web calls are admitted from zero again after a restart.
  AfterRestart = [] { Tolvar::WebManager::WebCall<>::ResetThrottledCallCount(); };
  // Promise continuations reach the game through the main-thread queue.
  platform::promise::SetDispatcher(
      [](platform::promise::Task task) { ExecuteOnMainThread(std::move(task)); });
  // Dialogs that are already installed stay. The set made here looks up the application at each
  // use, so it also serves the object that follows a restart.
  if (!Net::IGatewayDialogs::IsInstalled()) Net::IGatewayDialogs::Install(MakeGatewayDialogs());
  ProvideServices();
  // The social models ask the live application whether online play is on.
  UI::Teams::SocialSdkViewModel::OnlineEnabled = [] {
    // Looked up at each call instead of captured, so the hook outlasts this object; with no
    // application the answer is false.
    engine::Ref<CorvaneApp> app = Instance();
    return app && app->IsOnlineEnabled;
  };
  // A session start reports the display; the sign-in tells the crash
  // reports who plays.
  Mirelle::Session::Authenticator::DescribeDisplay = [](Mirelle::Session::SessionMetaDataRecord& metaData) {
    using Detector = Corvane::QualitySettingsDetector;
    // Without a detector the report still goes out, with the name of the Invalid level. Fullscreen
    // comes from the saved display settings, not from the detector.
    const engine::Ref<Detector> quality = DynamicRef<>::FindByType<Detector>();
    metaData.graphicsSettings = std::string(Detector::LevelName(
        quality ? quality->CurrentQualitySettingLevel : Detector::QualitySettingLevel::Invalid));
    metaData.fullscreen = StartupDisplaySetup::GetSavedPrefs().Fullscreen;
  };
  Mirelle::Session::Authenticator::SetCrashReportAttribute = [](const std::string& key, std::string value) {
    if (engine::Ref<Corvane::CrashReportManager> reports =
            DynamicRef<>::FindByType<Corvane::CrashReportManager>())
      reports->SetAttribute(key, std::move(value));
  };
  // The login screens sign the player in to the running application.
  AuthAndLogin::LiveHost = []() -> engine::Ref<ILoginHost> { return Instance(); };
  // The views report to the gateway through the running application's
  // services, once its configuration (the report paths) has arrived.
  Net::BiApiService::AppReports = []() -> Net::BiApiService* {
    // The tests run in this order because each one reaches through the one before. The pointer
    // handed out is borrowed from Services, which UseWebManager replaces, so callers should ask
    // again instead of storing it.
    engine::Ref<CorvaneApp> app = Instance();
    if (!app || !app->Services || !app->Services->WebManager().GetConfig()) return nullptr;
    return app->Services->BiApiService.get();
  };
  // Applied graphics settings go to the gateway's reports of the application
  // running when they are applied; none before its configuration arrived.
  GraphicsSettingsDialog::SettingsReport = [](std::string_view qualityLevel, bool fullscreen) {
    if (Net::BiApiService* reports = Net::BiApiService::OfApp())
      reports->SendSettingsUpdated(std::string(qualityLevel), fullscreen);
  };
}

void CorvaneApp::Start() {
  // Set before App::Start(), so that a web call made from there already has a host to run on.
  Tolvar::WebManager::WebCall<>::PersistentCallerBehaviour =
      std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  App::Start();
}

std::shared_ptr<Net::IGatewayDialogs> CorvaneApp::MakeGatewayDialogs() {
  return std::make_shared<ClientGatewayDialogs>([]() -> engine::Ref<IGatewayDialogsHost> {
    engine::Ref<CorvaneApp> app = Instance();
    return app ? app.as<IGatewayDialogsHost>() : nullptr;
  });
}

// Null stands for two cases alike: no gateway client yet, or a client whose configuration has not
// arrived.
std::shared_ptr<const Corvane::GatewayConfig> CorvaneApp::LoginGatewayConfig() const {
  return WebManager ? WebManager->GetConfig() : nullptr;
}

// The pointer leads into the gateway client and is good only as long as that client lives; a
// holder that needs longer takes the shared form from DynamicRefs.
Mirelle::Session::SessionService* CorvaneApp::LoginSessionService() const {
  return WebManager ? &WebManager->SessionService() : nullptr;
}

PlayerAPIService* CorvaneApp::LoginPlayerApi() const {
  return Services ? Services->PlayerApiService.get() : nullptr;
}

// Goes through CreateIntent so that this way of changing scenes leaves a breadcrumb too.
void CorvaneApp::LoadScene(const std::string& sceneName) { StartScene(CreateIntent(sceneName)); }

// Unlike GoOfflineAndRestart, this deletes neither preferences nor refresh token files. Going
// offline comes first, so that Disconnected handlers are told before the restart is requested.
void CorvaneApp::LeaveAfterLogout() {
  GoOffline();
  RestartEverything();
}

// Exact, case-sensitive match; any other text counts as HUD, so "gameplay" in lower case is
// reported as HUD.
void CorvaneApp::ShowSessionConflictDialog(const std::string& origin) {
  ConflictFrom from = ConflictFrom::HUD;
  if (origin == "DebugMenu") from = ConflictFrom::DebugMenu;
  if (origin == "Gameplay") from = ConflictFrom::Gameplay;
  ShowSessionConflictDialog(from);
}

// Each enabling adds one subscription, and OnDisable removes it by the kept token; the two must
// stay paired. The handler tests its reference before writing, in case the object has gone by
// then.
void CorvaneApp::OnEnable() {
  engine::Ref<CorvaneApp> self(this);
  _quittingToken = engine::Application::quitting().Add([self] {
    if (self) self->ApplicationIsQuitting = true;
  });
}

void CorvaneApp::OnDisable() { engine::Application::quitting().Remove(_quittingToken); }

void CorvaneApp::Update() { DispatchQueue().Drain(); }

void CorvaneApp::OnDestroy() {}

void CorvaneApp::ProvideServices() {
  engine::Ref<CorvaneApp> self(this);
  // Each getter reads its field when asked: scene data and tests set them
  // after the awakening.
  auto provide = [&]<class T>(engine::Ref<T> CorvaneApp::*field) {
    // T is deduced from the field, so each service is registered under the field's declared class.
    // The getter outlives this function and therefore captures the reference and the member
    // pointer by value.
    DynamicRefs->Provide<T>(
        [self, field]() -> engine::Ref<T> { return self ? (*self).*field : engine::Ref<T>(); });
  };
  provide(&CorvaneApp::MirelleAnalytics);
  provide(&CorvaneApp::CrashReportManager);
  provide(&CorvaneApp::ErrorModal);
  provide(&CorvaneApp::ErrorDefaults);
  provide(&CorvaneApp::IsDeveloperSettings);
  provide(&CorvaneApp::DialogStack);
  provide(&CorvaneApp::Toaster);
  provide(&CorvaneApp::GatewayConfig);
  provide(&CorvaneApp::AssetLoader);
  provide(&CorvaneApp::AudioPlayer);
  provide(&CorvaneApp::WayriderContainer);
  provide(&CorvaneApp::HighlightVignette);
  provide(&CorvaneApp::CameraShakeTracker);
  provide(&CorvaneApp::ArtifactContainer);
  provide(&CorvaneApp::LandContainer);
  provide(&CorvaneApp::PawnContainer);
  provide(&CorvaneApp::MetaNue);
  provide(&CorvaneApp::MatchmakingClient);
  provide(&CorvaneApp::ResolutionMonitor);
  provide(&CorvaneApp::QualitySettingsDetector);
  provide(&CorvaneApp::SKUTools);
  DynamicRefs->Provide<Tolvar::App>([self]() -> engine::Ref<Tolvar::App> { return self; });
  // The battle's graph tasks post their sounds through the audio player.
  DynamicRefs->Provide<BattleSounds>([self]() -> engine::Ref<BattleSounds> {
    // The same object as the AudioPlayer entry above, found here under the interface the battle
    // knows.
    return self ? self->AudioPlayer : engine::Ref<BattleSounds>();
  });
  // The pawns' default graphs for the battle state; not owning: the
  // container is the application's child.
  DynamicRefs->ProvideShared<IPawnDefaultGraphs>([self]() -> std::shared_ptr<IPawnDefaultGraphs> {
    if (!self || !self->PawnContainer) return nullptr;
    // Built on an empty owner, this pointer has no control block: it deletes nothing and keeps
    // nothing alive. Whoever receives it must not hold it beyond the container's life. The null
    // test above is needed because get() on a missing container would yield a pointer to nothing
    // useful.
    return std::shared_ptr<IPawnDefaultGraphs>(std::shared_ptr<void>(), self->PawnContainer.get());
  });
  // The heroes' default graphs for the battle state; not owning, as above.
  DynamicRefs->ProvideShared<IHeroDefaultGraphs>([self]() -> std::shared_ptr<IHeroDefaultGraphs> {
    if (!self || !self->WayriderContainer) return nullptr;
    return std::shared_ptr<IHeroDefaultGraphs>(std::shared_ptr<void>(), self->WayriderContainer.get());
  });
  // The content loader, where the battle's graph handlers load templates;
  // not owning, as above.
  DynamicRefs->ProvideShared<IGraphTemplateSource>([self]() -> std::shared_ptr<IGraphTemplateSource> {
    if (!self || !self->AssetLoader) return nullptr;
    return std::shared_ptr<IGraphTemplateSource>(std::shared_ptr<void>(), self->AssetLoader.get());
  });
  // The error modal, for the layers below the screens; not owning.
  DynamicRefs->ProvideShared<IErrorModal>([self]() -> std::shared_ptr<IErrorModal> {
    if (!self || !self->ErrorModal) return nullptr;
    return std::shared_ptr<IErrorModal>(std::shared_ptr<void>(), self->ErrorModal.get());
  });
  // The gateway start-up's view of the application; not owning.
  DynamicRefs->ProvideShared<IGatewayHost>([self]() -> std::shared_ptr<IGatewayHost> {
    if (!self) return nullptr;
    return std::shared_ptr<IGatewayHost>(std::shared_ptr<void>(), self.get());
  });
  DynamicRefs->ProvideShared<GameServices>(
      [self]() -> std::shared_ptr<GameServices> { return self ? self->Services : nullptr; });
  // The gateway client's parts the views read; each holds the client alive
  // while it is held.
  using ConfigSource = Tolvar::WebManager::IWebManager<Corvane::GatewayConfig>;
  DynamicRefs->ProvideShared<ConfigSource>(
      [self]() -> std::shared_ptr<ConfigSource> { return self ? self->WebManager : nullptr; });
  DynamicRefs->ProvideShared<Mirelle::Session::SessionService>(
      [self]() -> std::shared_ptr<Mirelle::Session::SessionService> {
        if (!self || !self->WebManager) return nullptr;
        // The address is the session service, the ownership is the gateway client's. A view that
        // holds this keeps the old client alive even after UseWebManager has put another in its
        // place.
        return {self->WebManager, &self->WebManager->SessionService()};
      });
  DynamicRefs->ProvideShared<MirelleWebHandler>([self]() -> std::shared_ptr<MirelleWebHandler> {
    return self && self->WebManager ? self->WebManager->GetMirelleWebHandler() : nullptr;
  });
  DynamicRefs->ProvideById<::CancelConfirmDialog>(
      "ThirdPartyExitConfirmDialog", [self]() -> engine::Ref<::CancelConfirmDialog> {
        return self ? self->_thirdPartyExitConfirmDialog : nullptr;
      });
}

void CorvaneApp::UseWebManager(std::shared_ptr<Corvane::MirelleWebManager> manager) {
  // The services are composed before the move, because manager is empty afterwards. The order also
  // lets go of the old services while WebManager still holds the client they were composed over.
  Services = manager ? std::make_shared<GameServices>(manager) : nullptr;
  WebManager = std::move(manager);
}

// ---- online and offline ------------------------------------------------------

std::shared_ptr<const Tolvar::WebManager::IWebTransport> CorvaneApp::OfflineTransport() const {
  return OfflineGateway::Installed();
}

engine::Routine CorvaneApp::GoOnline() {
  std::shared_ptr<const Corvane::GatewayConfig> config = WebManager ? WebManager->GetConfig() : nullptr;
  if (!config) Tolvar::Log::Warn(kAppTag, "No gateway configuration: staying offline");
  // The flag says that online play is allowed, not that a connection stands. With a configuration
  // whose RealtimeAvailable is false the routine ends here without a warning; a failed attempt
  // later leaves the flag true, and SocialConnection tells the difference.
  IsOnlineEnabled = config && config->RealtimeAvailable;
  if (!IsOnlineEnabled) co_return;
  co_await DoConnection(ConfigureConnection());
}

std::shared_ptr<Net::ISocialConnection> CorvaneApp::ConfigureConnection() {
  ::Brennic::Platform::Sdk::Config::Configuration configuration;
  // A connection is made even when the gateway client, its configuration or the sign-in state is
  // missing; the values concerned then keep what they were initialised with.
  configuration.InstallID = PlayerPreferences::GetString("device_id", "");
  std::shared_ptr<const Corvane::GatewayConfig> config = WebManager ? WebManager->GetConfig() : nullptr;
  if (config) configuration.BasicAuthBase64 = config->ZhetClientCreds;
  std::string refreshToken;
  if (WebManager) {
    if (auto state = WebManager->SessionService().GetAuthenticator().State())
      refreshToken = state->RefreshToken;
  }
  return std::make_shared<Net::Brennic::QzpSocialConnection>(std::move(configuration),
                                                             std::move(refreshToken));
}

engine::Routine CorvaneApp::DoConnection(std::shared_ptr<Net::ISocialConnection> connection) {
  if (!connection) co_return;
  // Raised before Connect(), so that an early answer clears it and is not overwritten, which would
  // leave the wait below without an end.
  waitingForConnect = true;
  engine::Ref<CorvaneApp> self(this);
  // Neither the application object nor the connection is kept alive by the
  // answer: a connection may hold its own pending attempt.
  std::weak_ptr<Net::ISocialConnection> weakConnection = connection;
  connection->Connect()
      .Then([self, weakConnection](const std::shared_ptr<Net::ISocialConnection>& sc) {
        if (!self) return;
        // The waiting routine's own parameter keeps the connection alive, so the lock finds it.
        // The field is set before the handlers run, so they can read it, and the flag is cleared
        // last, so whoever awaits this routine continues after them.
        self->SocialConnection = weakConnection.lock();
        self->RaiseConnected(sc);
        self->waitingForConnect = false;
      })
      .Catch([self](std::exception_ptr) {
        if (!self) return;
        // On a first attempt SocialConnection is still empty, so this returns at once and no
        // Disconnected is raised. An earlier connection still held is closed and announced.
        self->GoOffline();
        self->waitingForConnect = false;
      })
      .Done();
  // Success and failure both end the wait; the caller reads SocialConnection to learn which it
  // was.
  auto connected = engine::Until([this] { return !waitingForConnect; });
  co_await connected;
}

void CorvaneApp::GoOffline() {
  if (!SocialConnection) return;
  // The field is emptied before anything is called, so a handler that calls GoOffline again
  // returns at the first line and sees the client as offline. The local copy keeps the connection
  // alive until the last handler has received it. A second call does nothing.
  std::shared_ptr<Net::ISocialConnection> connection = std::move(SocialConnection);
  SocialConnection.reset();
  connection->Disconnect();
  RaiseDisconnected(connection);
}

void CorvaneApp::GoOfflineAndRestart() {
  // Both stores are emptied before the restart, so that the next start does not find the saved
  // values or refresh tokens again.
  engine::PlayerPrefs::DeleteAll();
  Mirelle::Session::RefreshTokenFile::DeleteAll();
  GoOffline();
  RestartEverything();
}

void CorvaneApp::RaiseConnected(const std::shared_ptr<Net::ISocialConnection>& connection) {
  if (!Connected.empty()) Connected(connection);
}

void CorvaneApp::RaiseDisconnected(const std::shared_ptr<Net::ISocialConnection>& connection) {
  if (!Disconnected.empty()) Disconnected(connection);
}

// ---- intents, scenes, dialogs ------------------------------------------------

Tolvar::Intent CorvaneApp::CreateIntent(std::string sceneName,
                                        std::shared_ptr<Tolvar::Intent::ExtrasMap> extras) {
  // The breadcrumb gets its own copies first, because the next line moves both values into the
  // intent.
  StartCoroutine(AddSceneBreadcrumb(sceneName, extras));
  return Tolvar::Intent(std::move(sceneName), std::move(extras));
}

engine::Routine CorvaneApp::AddSceneBreadcrumb(std::string sceneName,
                                               std::shared_ptr<Tolvar::Intent::ExtrasMap> extras) {
  std::vector<std::pair<std::string, std::string>> attributes{{"Scene", sceneName}};
  if (extras) {
    for (const auto& [key, value] : *extras) {
      // The first value under a name wins. For the scene "HUD" with extras Scene=Other and
      // Mode=Fast the attributes are Scene=HUD and Mode=Fast: an extra cannot replace the scene's
      // real name.
      bool present = false;
      for (const auto& a : attributes) present = present || a.first == key;
      if (!present) attributes.emplace_back(key, Tolvar::Intent::ValueText(value));
    }
  }
  if (CrashReportManager)
    CrashReportManager->AddBreadcrumb("Player entering a new scene", std::move(attributes));
  else
    Tolvar::Log::Warn(kAppTag, "No crash reporter for the scene breadcrumb of '" + sceneName + "'");
  // Nothing follows this wait, but without a co_await or co_return the function would not be a
  // coroutine.
  co_await engine::NextFrame{};
}

void CorvaneApp::ShowSessionConflictDialog(ConflictFrom from) {
  // While a conflict is recorded, further ones are ignored, so several sources noticing the same
  // conflict open one dialog.
  if (_conflictState) return;
  if (engine::Ref<CorvaneApp> live = Instance()) live->GoOffline();
  // Two classes share this name: the one called here takes the origin as text, while Dialog below
  // is the class of the template shown on screen.
  SessionConflictDialog::Show(ConflictOrigin(from));
  _conflictState = true;
  if (!_sessionConflictDialog) return;
  using Dialog = Scripts::UI::Collections::SessionConflictDialog;
  // The origin crosses between two enumerations by number, Gameplay as 2 for example, so their
  // values must stay equal. If no template is set or none is shown, the conflict stays recorded
  // until SessionConflictClosed is called.
  engine::Ref<Dialog> shown =
      _sessionConflictDialog->Show(static_cast<Dialog::From>(static_cast<int32_t>(from)));
  if (!shown) return;
  engine::Ref<CorvaneApp> self(this);
  shown->DialogClosed.Add(this, [self] {
    if (self) self->SessionConflictClosed();
  });
}

// Also lets the next conflict be shown, since the recorded state is what holds it back.
void CorvaneApp::SessionConflictClosed() { _conflictState = false; }

std::string CorvaneApp::GetOverrideScene(const std::string& sceneName) {
  return Tolvar::SceneOverrides::GetSceneOverride(sceneName);
}

// Expects a registered slide; MainMenuSlideIsReady() asks without asserting.
engine::Ref<MenuSlide> CorvaneApp::MainMenuSlide() const {
  Tolvar::Log::Assert(static_cast<bool>(_menuSlide), "MenuSlide is null");
  return _menuSlide;
}

void CorvaneApp::SetMainMenuSlide(engine::Ref<MenuSlide> slide) {
  // Clearing with null passes at any time, but a slide may only be set into an empty place.
  // Setting A, then null, then B passes; setting A and then B trips the assertion, as does setting
  // A twice.
  Tolvar::Log::Assert(!slide || !_menuSlide, "Multiple instances of menu slide instantiated");
  _menuSlide = std::move(slide);
}

// Gives rich text: the name of the object's type in square brackets in green, then the text in
// yellow. The text goes in unchanged, so colour tags inside it stay tags.
std::string CorvaneApp::Format(const std::string& text) const {
  return "<color=green>[" + type().name + "]</color> <color=yellow>" + text + "</color>";
}

}  // namespace Corvane

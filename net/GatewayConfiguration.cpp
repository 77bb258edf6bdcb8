/*
 * Builds the gateway client, hands it to the application's host and then watches the state that
 * the client's configuration implies. The state is not stored: each query works it out from the
 * host's current client, so the start routine, the poller and the static queries agree. Two flags
 * steer the rest: one opens the configuration getters and releases routines waiting for readiness,
 * the other ends the poller once a restart is asked for. Objections to maintenance are kept in one
 * static list shared by all components.
 */
#include "net/GatewayConfiguration.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Scripts/Account/SessionService.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Intent.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "net/GatewayConfig.h"
#include "net/GlobalWebContext.h"
#include "net/IGatewayDialogs.h"
#include "net/IGatewayHost.h"
#include "net/MirelleWebHandler.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"

ENGINE_TYPE(Corvane::GatewayConfiguration, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

namespace {
constexpr const char* kGatewayConfigTag = "Config";
constexpr const char* kAuthScene = "AuthScene";
constexpr const char* kDeadScreen = "DeadScreen";

// The application's side the start-up works with, among the scene objects
// it provides: its gateway client and its scene and restart machinery.
std::shared_ptr<IGatewayHost> Host() { return DynamicRef<>::FindShared<IGatewayHost>(); }
engine::Ref<Tolvar::App> App() { return DynamicRef<>::FindByType<Tolvar::App>(); }

// Asks the host at each call instead of using _webManager, so the queries follow the client the
// host holds. Null stands for no host as well as for a host without a client.
std::shared_ptr<MirelleWebManager> HostClient() {
  std::shared_ptr<IGatewayHost> host = Host();
  return host ? host->GatewayClient() : nullptr;
}

void Restart() {
  if (engine::Ref<Tolvar::App> app = App()) app->RestartEverything();
}
}  // namespace

// Static, so the list outlives a component: objections made before a restart still count for the
// component built after it.
std::vector<engine::Ref<engine::GameObject>>& GatewayConfiguration::MaintenanceModeObjections() {
  static std::vector<engine::Ref<engine::GameObject>> objections;
  return objections;
}

std::shared_ptr<const GatewayConfig> GatewayConfiguration::CurrentConfig() const {
  std::shared_ptr<MirelleWebManager> client = HostClient();
  return client ? client->GetConfig() : nullptr;
}

GatewayConfiguration::State GatewayConfiguration::GetState() const {
  std::shared_ptr<MirelleWebManager> client = HostClient();
  if (!client) return State::Polling;
  std::shared_ptr<const GatewayConfig> config = client->GetConfig();
  if (!config) return State::Polling;
  // The order settles cases where several conditions hold. With MaintenanceMode and ShouldUpdate
  // both set, an objection turns the result from Maintenance into ShouldUpdate, not into Normal.
  if (config->MaintenanceMode && IsMaintenanceModeAllowed()) return State::Maintenance;
  if (config->ShouldUpdate) return State::ShouldUpdate;
  // Inside the sign-in scene the flag is passed over; otherwise the poller would restart the
  // application while the player is signing in.
  if (client->GetMirelleWebHandler()->ReAuthRequired &&
      engine::SceneManager::GetActiveScene().name() != kAuthScene) {
    return State::RestartRequired;
  }
  return State::Normal;
}

GatewayConfiguration::State GatewayConfiguration::AppState() {
  engine::Ref<GatewayConfiguration> live = DynamicRef<>::FindByType<GatewayConfiguration>();
  if (!live) return State::Invalid;
  return live->GetState();
}

std::optional<std::string> GatewayConfiguration::Version() const {
  auto config = _isReady ? CurrentConfig() : nullptr;
  if (!config) return std::nullopt;
  return config->Version;
}

std::optional<std::vector<std::string>> GatewayConfiguration::SupportedLanguages() const {
  auto config = _isReady ? CurrentConfig() : nullptr;
  if (!config) return std::nullopt;
  return config->LangCode;
}

// An empty list means that the configuration enables nothing; no value means that the start-up is
// not ready or has no configuration. Callers must keep the two apart.
std::optional<std::vector<std::string>> GatewayConfiguration::EnabledFeatures() const {
  auto config = _isReady ? CurrentConfig() : nullptr;
  if (!config) return std::nullopt;
  return config->EnabledFeatures;
}

std::string GatewayConfiguration::UpdateURL() const {
  auto config = CurrentConfig();
  if (!config) return {};
  try {
    return config->UpdateURL();
  } catch (const PathKeyNotFound&) {
    return {};
  }
}

void GatewayConfiguration::RaiseStartError(const char* key, std::string technical) {
  Net::IGatewayDialogs::Current().ShowStartError(key, technical);
}

// The early exits leave _isReady false, so routines waiting in IsReady keep waiting after them.
engine::Routine GatewayConfiguration::AfterAppStart() {
  std::shared_ptr<IGatewayHost> host = Host();
  if (!host) {
    Tolvar::Log::Error(kGatewayConfigTag, "No application object to hand the web manager to");
    co_return;
  }
  try {
    _webManager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  } catch (const std::exception& e) {
    // No gateway address (the device's own address could not be found): as
    // unreachable as a gateway that does not answer.
    Tolvar::Log::Error(kGatewayConfigTag, std::string("Cannot build the web manager: ") + e.what());
    RaiseStartError("cannotReachInternet", "Internet is not reachable");
    co_return;
  }
  // An offline development run answers every call in memory.
  if (auto offline = host->OfflineTransport()) {
    Tolvar::Log::Info(kGatewayConfigTag, "Offline: the gateway is emulated in memory");
    // Set on the manager for its own calls and on the static side for the others, and before the
    // host receives the client, so that nobody can send through the wrong transport.
    _webManager->SetTransport(offline);
    Tolvar::WebManager::WebCall<>::SetTransport(offline);
  }
  host->UseWebManager(_webManager);
  // This routine lives on through long waits; a pointer kept in its frame would keep the host
  // alive with it.
  host.reset();
  // Calls wait for a context before they send: the configuration fetch below
  // is the first of them.
  _webContext = std::make_shared<Net::GlobalWebContext>();
  _webContext->Install(_webManager);

  for (;;) {
    auto fetch = _webManager->ConfigService().UpdateConfig();
    co_await fetch->Call();
    if (fetch->IsError) {
      // The probe picks the error. If it fails too, the start ends here. If it answers, the
      // routine goes on after the error: without a configuration the state is Polling, the loop is
      // left, and the last wait holds the start until the state is Normal.
      auto probe = _webManager->CheckInternetConnection();
      co_await probe->Call();
      if (probe->IsError) {
        RaiseStartError("cannotReachInternet", "Internet is not reachable");
        co_return;
      }
      RaiseStartError("gatewayConnectionError", fetch->ErrorText());
    }
    _webManager->SessionService().GetAuthenticator().RestoreSessionFromDisk();
    // Started inside the loop because the poller must show the maintenance screen while this
    // routine is still waiting. Later passes find it running and start no second one.
    if (!_pollStateRoutine.running()) _pollStateRoutine = StartCoroutine(PollSessionState());
    if (GetState() != State::Maintenance) break;
    auto config = CurrentConfig();
    const int32_t refresh = config ? config->RefreshSeconds : kDefaultRefreshSeconds;
    co_await engine::RealtimeSeconds{static_cast<float>(refresh)};
    // Maintenance can end during the wait without a fetch, for example through a new objection;
    // then none is made.
    if (GetState() != State::Maintenance) break;
  }

  // Set before the final wait, so IsReady and the getters can succeed while a required update
  // still holds back the application's start.
  _isReady = true;
  // Bound to this configuration object: the token endpoint's replies are
  // never logged. Without a configuration nothing tells which reply carries
  // tokens, so none is logged.
  if (auto config = CurrentConfig()) {
    // The hook is static and can outlive this component; the captured pointer keeps the
    // configuration alive for it.
    Tolvar::WebManager::WebCall<>::ShouldLogCallResponse = [config](const std::string& url) {
      return config->ShouldLogWebResponse(url);
    };
  } else {
    Tolvar::WebManager::WebCall<>::ShouldLogCallResponse = [](const std::string&) { return false; };
  }
  Tolvar::Log::Info(kGatewayConfigTag, "Gateway configuration ready");
  while (GetState() != State::Normal) co_await engine::NextFrame{};
}

engine::Routine GatewayConfiguration::IsReady() {
  for (;;) {
    // Looked up again in each frame, since a restart replaces the component and a kept reference
    // would point at the old one.
    engine::Ref<GatewayConfiguration> live = DynamicRef<>::FindByType<GatewayConfiguration>();
    if (live && live->_isReady) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine GatewayConfiguration::PollSessionState() {
  _keepPolling = true;
  // GetState never returns Invalid, so the first state read counts as a change and is handled at
  // once.
  State current = State::Invalid;
  while (_keepPolling) {
    const State previous = current;
    current = GetState();
    // Awaited, so no new state is read while a screen change is still going on.
    co_await HandleStateChange(previous, current);
  }
  _pollStateRoutine = {};
}

engine::Routine GatewayConfiguration::HandleStateChange(State prev, State cur) {
  // The poll interval is spent only here. On Normal to Maintenance the screen is shown, the next
  // read follows without a pause, and from then on equal reads are 0.5 seconds apart.
  if (cur == prev) {
    co_await engine::RealtimeSeconds{kPollSeconds};
    co_return;
  }
  switch (cur) {
    case State::Polling:
      co_return;
    case State::Normal:
      // Reaching Normal from Invalid or Polling is the ordinary start and needs no restart.
      if (prev == State::Maintenance || prev == State::ShouldUpdate) {
        Tolvar::Log::Info(kGatewayConfigTag, "The gateway is back: restarting");
        _keepPolling = false;
        Restart();
      }
      co_return;
    case State::Maintenance:
    case State::ShouldUpdate:
      co_await ShowDeadScreen(cur);
      co_return;
    case State::RestartRequired:
      Tolvar::Log::Info(kGatewayConfigTag, "A new sign-in is required: restarting");
      _keepPolling = false;
      Restart();
      co_return;
    // Of the declared states only Invalid gets here, so the throw points to a state added without
    // a case of its own.
    default:
      throw std::out_of_range("gateway state " + std::to_string(static_cast<int32_t>(cur)) +
                              " is not a state of the gateway");
  }
}

engine::Routine GatewayConfiguration::ShowDeadScreen(State cur) {
  engine::Ref<Tolvar::App> app = App();
  if (!app) co_return;
  app->ClearBackStack();
  engine::RoutineHandle change = app->StartScene(Tolvar::Intent(kDeadScreen), false, false, false);
  // The dialogs wait for the scene change to end, so that they open over the new scene and not
  // over the one being left.
  co_await change;
  if (cur == State::Maintenance) {
    Net::IGatewayDialogs::Current().ShowMaintenanceDialog();
    co_return;
  }
  std::string updateUrl;
  // Read after the wait, so the address comes from the configuration now in force. Without a store
  // page the dialog is still shown, with an empty address.
  if (auto config = CurrentConfig()) {
    try {
      updateUrl = config->UpdateURL();
    } catch (const PathKeyNotFound&) {
      Tolvar::Log::Warn(kGatewayConfigTag, "The configuration names no store page to update from");
    }
  }
  Net::IGatewayDialogs::Current().ShowUpdateDialog(updateUrl);
}

void GatewayConfiguration::DisallowMaintenanceMode(engine::Ref<engine::GameObject> objection) {
  auto& list = MaintenanceModeObjections();
  // An object is listed once however often it objects, so a single AllowMaintenanceMode call
  // withdraws it. A null objection adds nothing but still runs the clean-up below.
  if (objection &&
      std::none_of(list.begin(), list.end(), [&](const auto& o) { return o.get() == objection.get(); }))
    list.push_back(objection);
  // Runs from the back so that erasing an entry moves only those already visited. With three
  // entries i is 2, 1, 0; the test comes before the decrement, so the unsigned index ends the loop
  // at zero without being used wrapped.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void GatewayConfiguration::AllowMaintenanceMode(engine::Ref<engine::GameObject> objection) {
  auto& list = MaintenanceModeObjections();
  if (objection) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == objection.get(); });
    if (it != list.end()) list.erase(it);
  }
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool GatewayConfiguration::IsMaintenanceModeAllowed() { return MaintenanceModeObjections().empty(); }

void GatewayConfiguration::ResetForTesting() { MaintenanceModeObjections().clear(); }

void GatewayConfiguration::OnDestroy() {
  // There is no context when the start-up ended before installing one.
  if (_webContext) _webContext->Destroy();
  _webContext.reset();
}

}  // namespace Corvane

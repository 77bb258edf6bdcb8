/*
 * Turns the game's analytics moments into calls on three outlets: attribution events by token,
 * marketing events by name, and analytics events with text parameters. Most moments are handed
 * straight to HostedAnalytics, while the marketing login and scene records go out as JSON posts
 * through the web manager. The push analytics is a behaviour with an order of its own: it follows
 * scene changes from Awake on and joins the hub after the application's start routines. The
 * helpers at the top supply the level and environment texts.
 */
#include "telemetry/AnalyticsProviders.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/EnvHelper.h"
#include "common/App.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/ResponseReaders.h"
#include "platform/analytics/HostedAnalytics.h"
#include "telemetry/MarketingRelayEvents.h"
#include "telemetry/MirelleAnalytics.h"

ENGINE_TYPE(Corvane::MirellePushAnalytics, engine::Behaviour);

namespace Corvane {

using platform::analytics::HostedAnalytics;

namespace {
// These texts become part of event names through BuildEventName, so changing one renames the
// event: Warn is sent as "tolvar_Warn".
const char* LevelName(Tolvar::Log::Level level) {
  using L = Tolvar::Log::Level;
  switch (level) {
    case L::Trace:
      return "Trace";
    case L::Info:
      return "Info";
    case L::Always:
      return "Always";
    case L::Warn:
      return "Warn";
    case L::Error:
      return "Error";
    case L::Exception:
      return "Exception";
    case L::Assertion:
      return "Assertion";
  }
  // Reached by a level that no case above names; such an event goes out as Info.
  return "Info";
}

// Read anew for each attribute set, so a change of the server preferences shows in the next event.
// Without preferences the environment is given as local.
std::string EnvironmentText() {
  engine::Ref<ServerPreferences> prefs = ServerPreferences::Current();
  return Tolvar::EnvironmentName(prefs ? prefs->Env : Tolvar::Environment::local);
}
}  // namespace

// The time is taken at construction, so the set is built at the moment of the event; callers
// append their own keys to Values afterwards.
EventAttributes::EventAttributes(const std::string& userId)
    : Values{{"app_id", AnalyticsSettings::AppId},
             {"external_id", userId},
             {"time", Now()},
             {"platform", "android"},
             {"environment", EnvironmentText()}} {}

// Builds the text from a single clock reading: gmtime_r gives the date down to the second, the
// remainder gives the fraction. Half a second past noon leaves 5,000,000 ticks and ends in
// "T12:00:00.5000000+00:00".
std::string EventAttributes::Now() {
  using namespace std::chrono;
  // One tick is 100 nanoseconds, so 10,000,000 of them make a second and seven decimals show a
  // tick in full.
  const auto now = time_point_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(now));
  std::tm utc{};
  // gmtime_r fills the local struct, whereas gmtime returns shared storage that another thread
  // could overwrite.
  gmtime_r(&seconds, &utc);
  const int64_t ticks = now.time_since_epoch().count() % 10'000'000;
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. The zero padding keeps the
  // fraction's scale: 42 ticks print as .0000042. A negative remainder, possible only with a clock
  // set before 1970, prints as zero.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld+00:00", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<long long>(ticks < 0 ? 0 : ticks));
  return text;
}

// ---- attribution ---------------------------------------------------------------

MirelleAttributionService::MirelleAttributionService() { Start(); }

// Chooses the service's environment and log level together: production and staging both report as
// "production" and log errors only, while other environments use the sandbox with info logging.
void MirelleAttributionService::Start() {
  const bool production = Tolvar::EnvHelper::IsProductionOrStaging();
  HostedAnalytics::Instance().StartAttribution(AnalyticsSettings::AttributionAppToken,
                                               production ? "production" : "sandbox",
                                               production ? "error" : "info");
}

// Each event of this class passes through here, which keeps the start ahead of the event. The
// parameters are moved on as given, empty texts included.
void MirelleAttributionService::Track(const char* token,
                                      std::vector<std::pair<std::string, std::string>> params) {
  Start();
  HostedAnalytics::Instance().TrackAttributionEvent(token, std::move(params));
}

void MirelleAttributionService::LogBeginAuthEvent(const std::string& externalId, const std::string& authType,
                                                  const std::string& platform) {
  Track(AnalyticsSettings::BeginAuthToken,
        {{"External_Id", externalId}, {"Auth_Type", authType}, {"Platform", platform}});
}

void MirelleAttributionService::LogSupplementaryDownloadEvent(const std::string& externalId,
                                                              const std::string& platform,
                                                              const std::string& userAction) {
  Track(AnalyticsSettings::SupplementaryDownloadToken,
        {{"External_Id", externalId}, {"Platform", platform}, {"User_Action", userAction}});
}

void MirelleAttributionService::LogNUECompletionEvent(const std::string& externalId) {
  Track(AnalyticsSettings::TutorialCompletionToken, {{"External_Id", externalId}});
}

// The flag picks the token, so first and later logins are separate events with the same three
// parameters. Nothing is awaited; co_return is what makes the body the coroutine that the
// interface's return type asks for.
engine::Routine MirelleAttributionService::LogLoginEvent(std::string externalId, std::string userName,
                                                         std::string installId, bool firstLogin) {
  Track(firstLogin ? AnalyticsSettings::FirstLoginToken : AnalyticsSettings::LaterLoginToken,
        {{"External_Id", externalId}, {"User_Name", userName}, {"Install_Id", installId}});
  co_return;
}

engine::Routine MirelleAttributionService::LogSceneTransition(std::string, std::string from, std::string to) {
  // An empty previous scene is sent as the word "null", so From_Scene is never blank; the new
  // scene's name is passed unchanged.
  Track(AnalyticsSettings::SceneTransitionToken,
        {{"From_Scene", from.empty() ? "null" : from}, {"To_Scene", to}});
  co_return;
}

engine::Routine MirelleAttributionService::LogInstallationEvent(std::string installId) {
  Track(AnalyticsSettings::InstallToken, {{"Install_Id", installId}});
  co_return;
}

// ---- marketing -----------------------------------------------------------------

void MirelleMarketingService::LogMarketingEvent(const char* name, const EventAttributes& attributes) {
  HostedAnalytics::Instance().LogMarketingEvent(name, attributes.Values);
}

void MirelleMarketingService::LogNUECompletionEvent(const std::string& id) {
  LogMarketingEvent("Quarn_NUECompletion", EventAttributes(id));
}
void MirelleMarketingService::LogMainMenuNavEvent(const std::string& id) {
  LogMarketingEvent("QUARN_navMain", EventAttributes(id));
}
void MirelleMarketingService::LogMarketplaceEntry(const std::string& id) {
  LogMarketingEvent("QUARN_navShop", EventAttributes(id));
}
void MirelleMarketingService::LogLevelPromotionEvent(const std::string& id, int32_t newLevel) {
  EventAttributes a(id);
  // Appended after the common attributes, so it comes last: level 12 adds the pair "new_level" and
  // "12".
  a.Values.emplace_back("new_level", std::to_string(newLevel));
  LogMarketingEvent("QUARN_promoteLevel", a);
}
void MirelleMarketingService::LogLeaguePromotionEvent(const std::string& id, const std::string& leagueName) {
  EventAttributes a(id);
  a.Values.emplace_back("new_league", leagueName);
  LogMarketingEvent("QUARN_promoteLeague", a);
}
void MirelleMarketingService::LogCraftingMatsRequestedEvent(const std::string& id) {
  LogMarketingEvent("QUARN_craftRequest", EventAttributes(id));
}
void MirelleMarketingService::LogPostAccountCreateEvent(const std::string& id) {
  LogMarketingEvent("QUARN_postAccountCreate", EventAttributes(id));
}
void MirelleMarketingService::LogMatchWonEvent(const std::string& id) {
  LogMarketingEvent("QUARN_win", EventAttributes(id));
}

// Posts one record to the marketing endpoint and ends when the call does. The record is taken by
// value because the coroutine can outlive the caller's local one. T is also the type the reply is
// read as, though the result is dropped here.
template <class T>
engine::Routine MirelleMarketingService::Post(T record) {
  using namespace Tolvar::WebManager;
  std::shared_ptr<MirelleWebManager> manager = _webManager.lock();
  if (!manager) co_return;
  auto builder = manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::MarketingEndpoint));
  builder->Method(Method::POST);
  auto call = WebCall<T>::Create(builder->Build(), std::make_shared<JsonRequestWriter>(record),
                                 std::make_shared<JsonResponseReader<T>>(),
                                 std::vector<WebResponseHandlerPtr>{std::make_shared<BaseWebHandler>()});
  // The call gets a weak reference only, since a shared one in the lambda would keep the manager
  // alive as long as the call. Once the manager is gone, the context is null.
  std::weak_ptr<MirelleWebManager> weak = manager;
  call->GetContext = [weak]() -> std::shared_ptr<IWebCallContext> {
    auto m = weak.lock();
    return m ? m->GetDefaultContext() : nullptr;
  };
  // Not held across the wait: a restart may replace the manager meanwhile.
  manager.reset();
  co_await call->Call();
}

// Not a coroutine itself: the record is filled and its time stamped during this call, and the
// routine handed back is Post's. The unnamed first-login flag has no place in the record, so first
// and later logins look alike.
engine::Routine MirelleMarketingService::LogLoginEvent(std::string externalId, std::string userName,
                                                       std::string installId, bool) {
  LoginEventAttributes login;
  login.AppId = AnalyticsSettings::AppId;
  login.UserId = std::move(externalId);
  login.InstallId = std::move(installId);
  login.UserName = std::move(userName);
  login.Time = EventAttributes::Now();
  MarketingLoginEvent record;
  record.AppGroupId = AnalyticsSettings::MarketingAppGroupId;
  record.LoginEventAttributes.push_back(std::move(login));
  return Post(std::move(record));
}

// Works like the login record, with the time taken at the call. An empty old scene name stays
// empty here, where the attribution service sends "null".
engine::Routine MirelleMarketingService::LogSceneTransition(std::string externalId, std::string from,
                                                            std::string to) {
  SceneEventAttributes scene;
  scene.AppId = AnalyticsSettings::AppId;
  scene.UserId = std::move(externalId);
  scene.OldSceneName = std::move(from);
  scene.NewSceneName = std::move(to);
  scene.Time = EventAttributes::Now();
  MarketingSceneTransitionEvent record;
  record.AppGroupId = AnalyticsSettings::MarketingAppGroupId;
  // The record holds a list of events, but each transition is posted on its own, as a list of one.
  record.Events.push_back(std::move(scene));
  return Post(std::move(record));
}

// ---- analytics service ---------------------------------------------------------

std::string MirellePushAnalytics::BuildEventName(std::string name) {
  // Works on its own copy of the name: "Deck Saved" gives "tolvar_Deck_Saved". Characters other
  // than spaces, and the letter case, stay as they are.
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return "tolvar_" + name;
}

// The init event's name is written with its prefix already in place, so it does not go through
// BuildEventName. The scene handler uses only the new scene's name and no state of this object.
void MirellePushAnalytics::Awake() {
  HostedAnalytics::Instance().LogEvent("tolvar_analytics_init", {});
  engine::SceneManager::activeSceneChanged().Add(this, [](engine::Scene, engine::Scene next) {
    HostedAnalytics::Instance().SetCurrentScreen(next.name());
  });
}

void MirellePushAnalytics::Start() { StartCoroutine(RegisterWhenStarted()); }

// The hub is read after the wait, so GiveHub may still be called while the start routines run. The
// check happens once: a hub given after it is not picked up.
engine::Routine MirellePushAnalytics::RegisterWhenStarted() {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (_hub) {
    _hub->AddService(this);
  } else {
    Tolvar::Log::Error("Analytics", "The push analytics was given no hub to register with");
  }
}

// The level goes into the event's name and the message into its one parameter, so Error events
// arrive as "tolvar_Error".
void MirellePushAnalytics::LogEvent(Tolvar::Log::Level level, const std::string& message) {
  HostedAnalytics::Instance().LogEvent(BuildEventName(LevelName(level)), {{"tolvar_analytics_log", message}});
}

void MirellePushAnalytics::LogErrorDialogDisplayedEvent(const std::string& externalId,
                                                        const std::string& errorType,
                                                        const std::string& errorBody) {
  HostedAnalytics::Instance().LogEvent("tolvar_error_display", {{"mirelle_playerid", externalId},
                                                                {"mirelle_error_animal", errorType},
                                                                {"mirelle_error_body", errorBody}});
}

engine::Routine MirellePushAnalytics::LogLoginEvent(std::string externalId, std::string userName,
                                                    std::string installId, bool) {
  HostedAnalytics::Instance().LogEvent(
      BuildEventName("Info"), {{"mirelle_login_info", "Player login from " + userName + " with external id " +
                                                          externalId + "with install Id " + installId}});
  co_return;
}

// Shares the name "tolvar_Info" with the login event; the parameter key tells the two apart.
engine::Routine MirellePushAnalytics::LogSceneTransition(std::string, std::string from, std::string to) {
  HostedAnalytics::Instance().LogEvent(
      BuildEventName("Info"), {{"mirelle_scene_transition", "Scene Transition from " + from + " to " + to}});
  co_return;
}

engine::Routine MirellePushAnalytics::LogInstallationEvent(std::string installId) {
  HostedAnalytics::Instance().LogEvent(BuildEventName("Info"),
                                       {{"mirelle_scene_transition", "Installation for " + installId}});
  co_return;
}

}  // namespace Corvane

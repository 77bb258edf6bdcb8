/*
 * Fans player moments out to the registered telemetry providers: the Log methods, apart from
 * LogEvent, append a short text to _events and then pass the moment through Each. Registration has
 * two stages. AfterAppStart adds attribution and reports the install; the routine begun in Start
 * adds marketing and subscribes to scene changes once the application's children are done. From
 * then on OnActiveSceneChanged turns scene changes into reports, until OnDestroy unsubscribes.
 */
#include "telemetry/MirelleAnalytics.h"

#include <algorithm>

#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Guid.h"
#include "telemetry/AnalyticsProviders.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::MirelleAnalytics, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

namespace {
// Falls back to the default given here when no id is stored, so the methods that use it report
// even before a login. OnActiveSceneChanged checks for the key first instead.
std::string StoredExternalId() { return engine::PlayerPrefs::GetString("external_player_id", ""); }

// The first tag is only read here; the second is written by OnActiveSceneChanged once it has
// reported the first.
constexpr const char* kNueCompleteTag = "NUEComplete";
constexpr const char* kNueReportedTag = "MarketingNUEEventSent";
}  // namespace

template <class F>
void MirelleAnalytics::Each(F f) {
  // Growing _providers can reallocate it, which would invalidate a loop over the member itself.
  // With the copy, a provider added during a call gets its first moment from the next Each.
  const auto providers = _providers;  // a provider may register another
  for (IAnalytics* p : providers) {
    if (p) f(*p);
  }
}

engine::Routine MirelleAnalytics::AfterAppStart() {
  // Must come before LogInstallEvent: that call stores "device_id" and returns early ever after,
  // so a provider added later would miss the install for good.
  AddService(std::make_shared<MirelleAttributionService>());
  LogInstallEvent();
  co_return;
}

void MirelleAnalytics::Start() { StartCoroutine(AddMarketingWhenStarted()); }

engine::Routine MirelleAnalytics::AddMarketingWhenStarted() {
  // The gateway source is read only after this wait, so GiveWebManager may be called at any time
  // until then.
  co_await Tolvar::App::IsDoneStartingChildren();
  std::shared_ptr<MirelleWebManager> web;
  if (_webManager) {
    web = _webManager();
  } else {
    Tolvar::Log::Error("Analytics",
                       "The analytics hub was given no gateway client: marketing events go nowhere");
  }
  // Registered even when web is null, so the provider count does not depend on the gateway. A
  // source that itself returns null gets no error line.
  AddService(std::make_shared<MirelleMarketingService>(web));
  // Keyed by this, so that OnDestroy can remove the handler: the lambda holds the bare hub pointer
  // and must not be called once the hub is gone.
  engine::SceneManager::activeSceneChanged().Add(
      this,
      [this](engine::Scene oldScene, engine::Scene newScene) { OnActiveSceneChanged(oldScene, newScene); });
}

void MirelleAnalytics::OnDestroy() { engine::SceneManager::activeSceneChanged().RemoveAll(this); }

// Providers are compared by address. The hub has no way to remove one, so the caller must keep the
// object alive for as long as the hub reports.
void MirelleAnalytics::AddService(IAnalytics* provider) {
  if (!provider || std::find(_providers.begin(), _providers.end(), provider) != _providers.end()) return;
  _providers.push_back(provider);
}

// _owned holds a share that keeps the bare pointer in _providers valid. A provider already
// registered by pointer returns early, and the hub takes no share in it.
void MirelleAnalytics::AddService(std::shared_ptr<IAnalytics> provider) {
  if (!provider || std::find(_providers.begin(), _providers.end(), provider.get()) != _providers.end())
    return;
  _owned.push_back(provider);
  _providers.push_back(provider.get());
}

void MirelleAnalytics::OnActiveSceneChanged(const engine::Scene& oldScene, const engine::Scene& newScene) {
  if (!engine::PlayerPrefs::HasKey("external_player_id")) return;
  const std::string id = StoredExternalId();
  // Navigation is reported before the transition: going from "LoadScreen" to "HUD" records
  // "mainMenuNav", then "sceneTransition LoadScreen -> HUD", with "nueCompletion" between them
  // when it is due.
  if (newScene.IsValid() && newScene.name() == "HUD") {
    LogMainMenuNavEvent(id);
    // The tutorial's completion, once per player: the saved tag (held from
    // the moment its save starts) keeps a later entry from reporting again.
    engine::Ref<MetaNue> nue = MetaNue::Current();
    if (nue && nue->HasTag(kNueCompleteTag) && !nue->HasTag(kNueReportedTag)) {
      LogNUECompletion(id);
      nue->StartCoroutine(nue->SaveTag(std::string(kNueReportedTag)));
    }
  }
  // Without a valid old scene there is no transition to report; a new scene that is not valid is
  // still reported, as "null".
  if (oldScene.IsValid()) {
    const std::string from = oldScene.name();
    const std::string to = newScene.IsValid() ? newScene.name() : std::string("null");
    SceneTransition(id, &from, &to);
  }
}

void MirelleAnalytics::LogEvent(Tolvar::Log::Level level, const std::string& message) {
  Each([&](IAnalytics& p) { p.LogEvent(level, message); });
}

void MirelleAnalytics::LogLoginEvent(const std::string& externalId, const std::string& userName,
                                     const std::string& installId, bool firstLogin) {
  // Only the external id and the first/later mark enter the text, as in "login p1 first"; the user
  // name and install id go to the providers alone.
  _events.push_back(std::string("login ") + externalId + (firstLogin ? " first" : " later"));
  Each([&](IAnalytics& p) { StartCoroutine(p.LogLoginEvent(externalId, userName, installId, firstLogin)); });
}

void MirelleAnalytics::LogSceneTransition(const std::string& externalId, const std::string& from,
                                          const std::string& to) {
  _events.push_back("sceneTransition " + from + " -> " + to);
  Each([&](IAnalytics& p) { StartCoroutine(p.LogSceneTransition(externalId, from, to)); });
}

void MirelleAnalytics::SceneTransition(const std::string& externalId, const std::string* oldScene,
                                       const std::string* newScene) {
  // A null old scene and "HUD" are recorded as "sceneTransition null -> HUD".
  LogSceneTransition(externalId, oldScene ? *oldScene : "null", newScene ? *newScene : "null");
}

void MirelleAnalytics::LogNUECompletion(const std::string& externalId) {
  _events.push_back("nueCompletion");
  Each([&](IAnalytics& p) { p.LogNUECompletionEvent(externalId); });
}

void MirelleAnalytics::LogMarketplaceEntry(const std::string& externalId) {
  _events.push_back("marketplaceEntry");
  Each([&](IAnalytics& p) { p.LogMarketplaceEntry(externalId); });
}

void MirelleAnalytics::LogInstallEvent() {
  // The stored id doubles as the mark that the install was reported. It is written before the
  // fan-out, so a second call in the same run stops here too.
  if (PlayerPreferences::HasKey("device_id")) return;
  PlayerPreferences::SetString("device_id", engine::Guid::NewGuid().ToString());
  const std::string installId = PlayerPreferences::GetString("device_id", "");
  _events.push_back("install");
  Each([&](IAnalytics& p) { StartCoroutine(p.LogInstallationEvent(installId)); });
}

void MirelleAnalytics::LogMainMenuNavEvent(const std::string& externalId) {
  _events.push_back("mainMenuNav");
  Each([&](IAnalytics& p) { p.LogMainMenuNavEvent(externalId); });
}

void MirelleAnalytics::LogLevelPromotionEvent(const std::string& externalId, int32_t newLevel) {
  _events.push_back("levelPromotion " + std::to_string(newLevel));
  Each([&](IAnalytics& p) { p.LogLevelPromotionEvent(externalId, newLevel); });
}

void MirelleAnalytics::LogLeaguePromotionEvent(const std::string& externalId, const std::string& leagueName) {
  _events.push_back("leaguePromotion " + leagueName);
  Each([&](IAnalytics& p) { p.LogLeaguePromotionEvent(externalId, leagueName); });
}

void MirelleAnalytics::LogErrorDialogDisplayedEvent(const std::string& errorType,
                                                    const std::string& errorBody) {
  const std::string id = StoredExternalId();
  // The stored id is part of this text, unlike those of the other methods that read it from the
  // store.
  _events.push_back("error_dialog_displayed " + id + " " + errorType + ": " + errorBody);
  Each([&](IAnalytics& p) { p.LogErrorDialogDisplayedEvent(id, errorType, errorBody); });
}

void MirelleAnalytics::LogCraftingMatsRequestedEvent() {
  _events.push_back("craftingMatsRequested");
  const std::string id = StoredExternalId();
  Each([&](IAnalytics& p) { p.LogCraftingMatsRequestedEvent(id); });
}

void MirelleAnalytics::LogPostAccountCreateEvent() {
  _events.push_back("postAccountCreate");
  const std::string id = StoredExternalId();
  Each([&](IAnalytics& p) { p.LogPostAccountCreateEvent(id); });
}

void MirelleAnalytics::LogBeginAuthEvent(const std::string& authType, const std::string& platform) {
  _events.push_back("beginAuth " + authType + " " + platform);
  const std::string id = StoredExternalId();
  Each([&](IAnalytics& p) { p.LogBeginAuthEvent(id, authType, platform); });
}

void MirelleAnalytics::LogSupplementaryDownloadEvent(const std::string& platform,
                                                     const std::string& userAction) {
  // Joined with colons and not blanks, so a comparison with Events() must use that form.
  _events.push_back("supplementaryDownload:" + platform + ":" + userAction);
  const std::string id = StoredExternalId();
  Each([&](IAnalytics& p) { p.LogSupplementaryDownloadEvent(id, platform, userAction); });
}

void MirelleAnalytics::LogMatchWonEvent() {
  _events.push_back("matchWon");
  // The id was read once before the fan-out, so each provider gets the same one even if a provider
  // changes the store.
  const std::string id = StoredExternalId();
  Each([&](IAnalytics& p) { p.LogMatchWonEvent(id); });
}

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "telemetry/IAnalytics.h"

namespace Corvane {

class MirelleAnalytics;
class MirelleWebManager;

// The property set of a marketing custom event, in insertion order: "app_id",
// "external_id", "time" (UTC, yyyy-MM-ddTHH:mm:ss.fffffff+00:00), "platform",
// "environment", then the event's own keys.
struct EventAttributes {
  explicit EventAttributes(const std::string& userId);
  std::vector<std::pair<std::string, std::string>> Values;
  // The time text of now.
  static std::string Now();
};

// Build settings of the hosted services (configuration, not secrets: they
// identify the app to the services).
struct AnalyticsSettings {
  static constexpr const char* AppId = "com.corvane.client";
  static constexpr const char* AttributionAppToken = "c0rv4n3t0k3n";
  static constexpr const char* InstallToken = "inst01";
  static constexpr const char* FirstLoginToken = "flog01";
  static constexpr const char* LaterLoginToken = "llog01";
  static constexpr const char* SceneTransitionToken = "scen01";
  static constexpr const char* BeginAuthToken = "auth01";
  static constexpr const char* SupplementaryDownloadToken = "supp01";
  static constexpr const char* TutorialCompletionToken = "nuec01";
  static constexpr const char* MarketingAppGroupId = "5f2c8e1a-3b7d-4c9e-a1f0-6d2b9c4e7a13";
};

// Install, login, scene, sign-in, download and tutorial moments to the
// install-attribution service, as events by token with named callback
// parameters; the service is started again (same settings) before each.
class MirelleAttributionService final : public AnalyticsBase {
 public:
  MirelleAttributionService();
  void LogBeginAuthEvent(const std::string& externalId, const std::string& authType,
                         const std::string& platform) override;
  void LogSupplementaryDownloadEvent(const std::string& externalId, const std::string& platform,
                                     const std::string& userAction) override;
  void LogNUECompletionEvent(const std::string& externalId) override;
  engine::Routine LogLoginEvent(std::string externalId, std::string userName, std::string installId,
                                bool firstLogin) override;
  engine::Routine LogSceneTransition(std::string externalId, std::string from, std::string to) override;
  engine::Routine LogInstallationEvent(std::string installId) override;

 private:
  static void Start();
  static void Track(const char* token, std::vector<std::pair<std::string, std::string>> params);
};

// Progression and navigation moments to the marketing-message service as
// custom events with EventAttributes; login and scene-transition records are
// posted to the gateway's marketing relay (a plain call: no configuration
// set-up, no session header; its answer is not used and a failed post is
// not retried beyond the basic handler). Without a web manager, or once it is
// gone, the posts send nothing.
class MirelleMarketingService final : public AnalyticsBase {
 public:
  explicit MirelleMarketingService(std::weak_ptr<MirelleWebManager> webManager = {})
      : _webManager(std::move(webManager)) {}
  void LogNUECompletionEvent(const std::string& externalId) override;
  void LogMainMenuNavEvent(const std::string& externalId) override;
  void LogMarketplaceEntry(const std::string& externalId) override;
  void LogLevelPromotionEvent(const std::string& externalId, int32_t newLevel) override;
  void LogLeaguePromotionEvent(const std::string& externalId, const std::string& leagueName) override;
  void LogCraftingMatsRequestedEvent(const std::string& externalId) override;
  void LogPostAccountCreateEvent(const std::string& externalId) override;
  void LogMatchWonEvent(const std::string& externalId) override;
  engine::Routine LogLoginEvent(std::string externalId, std::string userName, std::string installId,
                                bool firstLogin) override;
  engine::Routine LogSceneTransition(std::string externalId, std::string from, std::string to) override;

 private:
  static void LogMarketingEvent(const char* name, const EventAttributes& attributes);
  template <class T>
  engine::Routine Post(T record);

  std::weak_ptr<MirelleWebManager> _webManager;
};

// A few moments to the analytics service as named events ("tolvar_<level>")
// with text parameters; the current screen follows the active scene. It
// registers itself with the hub once the start routines are done.
class MirellePushAnalytics final : public engine::Behaviour, public AnalyticsBase {
 public:
  static std::string BuildEventName(std::string name);

  void LogEvent(Tolvar::Log::Level level, const std::string& message) override;
  void LogErrorDialogDisplayedEvent(const std::string& externalId, const std::string& errorType,
                                    const std::string& errorBody) override;
  engine::Routine LogLoginEvent(std::string externalId, std::string userName, std::string installId,
                                bool firstLogin) override;
  engine::Routine LogSceneTransition(std::string externalId, std::string from, std::string to) override;
  engine::Routine LogInstallationEvent(std::string installId) override;

  // The hub it registers with once the application's start routines are
  // done; given by whoever places it. Without one it registers nowhere and
  // an error line says so.
  void GiveHub(engine::Ref<MirelleAnalytics> hub) { _hub = std::move(hub); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine RegisterWhenStarted();

  engine::Ref<MirelleAnalytics> _hub;
};

BOOST_DESCRIBE_STRUCT(MirellePushAnalytics, (engine::Behaviour), ())

}  // namespace Corvane

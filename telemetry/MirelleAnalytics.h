#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/IAppRunRoutineOnStart.h"
#include "common/Log.h"
#include "engine/Behaviour.h"

namespace engine {
class Scene;
}

namespace Corvane {

class IAnalytics;
class MirelleWebManager;

// The one place where the game reports player moments to telemetry, on the
// application object: every moment goes to each registered provider in
// registration order (attribution during the start routines, then marketing
// and the analytics service once the start routines are done); a provider
// registers once and the list only grows. Moments before a provider
// registers never reach it. Routine moments run on the hub, one per
// provider, and nothing waits for them. Fire-and-forget: nothing reports
// back. Scene changes are reported only after a login stored the player's
// external id ("external_player_id" of the plain key/value store); entering
// "HUD" also reports main-menu navigation. Main thread only.
//
// Events() lists the moments reported, as short texts, for tests.
class MirelleAnalytics : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
 public:
  // The attribution provider and the install event, within the frame.
  engine::Routine AfterAppStart() override;

  // Providers the hub does not own (components) stay alive while registered.
  void AddService(IAnalytics* provider);
  void AddService(std::shared_ptr<IAnalytics> provider);

  void LogEvent(Tolvar::Log::Level level, const std::string& message);
  void LogLoginEvent(const std::string& externalId, const std::string& userName, const std::string& installId,
                     bool firstLogin);
  void LogSceneTransition(const std::string& externalId, const std::string& from, const std::string& to);
  // A null scene name is reported as "null".
  void SceneTransition(const std::string& externalId, const std::string* oldScene,
                       const std::string* newScene);
  void LogNUECompletion(const std::string& externalId);
  void LogMarketplaceEntry(const std::string& externalId);
  // The first start in this environment: a new install id in "device_id".
  void LogInstallEvent();
  void LogMainMenuNavEvent(const std::string& externalId);
  void LogLevelPromotionEvent(const std::string& externalId, int32_t newLevel);
  void LogLeaguePromotionEvent(const std::string& externalId, const std::string& leagueName);
  // These read the external id from "external_player_id".
  void LogErrorDialogDisplayedEvent(const std::string& errorType, const std::string& errorBody);
  void LogCraftingMatsRequestedEvent();
  void LogPostAccountCreateEvent();
  void LogBeginAuthEvent(const std::string& authType, const std::string& platform);
  void LogSupplementaryDownloadEvent(const std::string& platform, const std::string& userAction);
  void LogMatchWonEvent();

  // The gateway client the marketing provider sends through, read once the
  // application's start routines are done (none while there is none); given
  // by whoever places the hub. Without it the marketing provider sends
  // nothing and an error line says so.
  using WebManagerSource = std::function<std::shared_ptr<MirelleWebManager>()>;
  void GiveWebManager(WebManagerSource source) { _webManager = std::move(source); }

  std::size_t ProviderCount() const { return _providers.size(); }
  const std::vector<std::string>& Events() const { return _events; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine AddMarketingWhenStarted();
  void OnActiveSceneChanged(const engine::Scene& oldScene, const engine::Scene& newScene);
  template <class F>
  void Each(F f);

  WebManagerSource _webManager;
  std::vector<IAnalytics*> _providers;
  std::vector<std::shared_ptr<IAnalytics>> _owned;
  std::vector<std::string> _events;
};

BOOST_DESCRIBE_STRUCT(MirelleAnalytics, (engine::Behaviour), ())

}  // namespace Corvane

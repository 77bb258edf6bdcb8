#pragma once

#include <memory>
#include <string>

#include "net/ApiResponse.h"
#include "net/FeatureConfigs.h"

namespace Tolvar::WebManager {
class IWebRequestWriter;
}

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway calls that fetch the tuning record of one feature; the game web
// manager owns one. Each getter returns a new, unstarted call: a POST of
// {"features":["<id>"]} to the "features" path with "config/get" appended,
// read as the envelope of the feature's reply. The manager's standard
// handlers stand twice in the chain.
class FeatureConfigService {
 public:
  explicit FeatureConfigService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<TeamsFeatureConfigsResponse>>> GetTeamsConfig();
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<TeamsCraftingFeatureConfigsResponse>>>
  GetTeamsCraftingConfig();
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<StoreFeatureConfigsResponse>>> GetStoreConfig();
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<EventsFeatureConfigsResponse>>> GetEventsConfig();

  // A POST to the "features" path (read on every attempt) with path appended
  // ("config/get": its "/" separates segments).
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<T>> MakeWebCall(
      const std::string& path, std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

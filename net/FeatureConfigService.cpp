/*
 * Builds the calls that fetch feature configs. Each getter pairs a feature id with its reply type;
 * Request wraps the id in a JSON body, and MakeWebCall adds the address and handlers and returns
 * the call for the caller to start.
 */
#include "net/FeatureConfigService.h"

#include "net/FeatureServiceBase.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

using Tolvar::WebManager::IWebRequestWriter;
using Tolvar::WebManager::JsonRequestWriter;
using Tolvar::WebManager::WebCall;

namespace {
constexpr const char* kConfigGet = "config/get";

// The inner braces make a list of one, so "store" is sent as {"features":["store"]}.
std::shared_ptr<IWebRequestWriter> Request(const char* featureId) {
  return std::make_shared<JsonRequestWriter>(FeatureConfigsRequest{{featureId}});
}
}  // namespace

// Defined here and not in the header, so only code in this file can instantiate it for a new T.
template <class T>
std::shared_ptr<WebCall<T>> FeatureConfigService::MakeWebCall(const std::string& path,
                                                              std::shared_ptr<IWebRequestWriter> writer) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Features));
  // Split first, because a segment is escaped as a whole and the "/" in "config/get" must stay a
  // separator.
  builder->Path(Net::FeatureServiceBase::PathSegments(path));
  builder->Method(Tolvar::WebManager::Method::POST);
  return _webManager->MirelleWebCall<T>(builder, std::move(writer), nullptr,
                                        _webManager->MirelleHandlerChain());
}

std::shared_ptr<WebCall<ApiResponse<TeamsFeatureConfigsResponse>>> FeatureConfigService::GetTeamsConfig() {
  return MakeWebCall<ApiResponse<TeamsFeatureConfigsResponse>>(kConfigGet, Request(TeamsConfig::FeatureId));
}

std::shared_ptr<WebCall<ApiResponse<TeamsCraftingFeatureConfigsResponse>>>
FeatureConfigService::GetTeamsCraftingConfig() {
  return MakeWebCall<ApiResponse<TeamsCraftingFeatureConfigsResponse>>(
      kConfigGet, Request(TeamsCraftingConfig::FeatureId));
}

std::shared_ptr<WebCall<ApiResponse<StoreFeatureConfigsResponse>>> FeatureConfigService::GetStoreConfig() {
  return MakeWebCall<ApiResponse<StoreFeatureConfigsResponse>>(kConfigGet, Request(StoreConfig::FeatureId));
}

// EventsConfig names its id EventsId, unlike the other records, so code written generically over
// FeatureId would not compile for it.
std::shared_ptr<WebCall<ApiResponse<EventsFeatureConfigsResponse>>> FeatureConfigService::GetEventsConfig() {
  return MakeWebCall<ApiResponse<EventsFeatureConfigsResponse>>(kConfigGet, Request(EventsConfig::EventsId));
}

}  // namespace Corvane

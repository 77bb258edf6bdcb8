#include "telemetry/BiApiService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"
#include "telemetry/PopupErrorRequest.h"

namespace Corvane::Net {

using Tolvar::WebManager::JsonRequestWriter;
using Tolvar::WebManager::Method;
using Tolvar::WebManager::WebCall;

namespace {
template <class T>
std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> Post(MirelleWebManager& webManager,
                                                               std::string (GatewayConfig::*path)() const,
                                                               const T& request) {
  auto builder = webManager.GetRequestBuilder(MirelleWebManager::PathKey(path));
  builder->Method(Method::POST);
  return webManager.MirelleWebCall<ApiResponse<boost::json::value>>(
      builder, std::make_shared<JsonRequestWriter>(request));
}
}  // namespace

std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> BiApiService::ReportPopupError(
    const PopupErrorRequest& request) {
  return Post(*_webManager, &GatewayConfig::SendPopupError, request);
}

std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> BiApiService::ReportPopupErrorComplete(
    const PopupErrorCompleteRequest& request) {
  return Post(*_webManager, &GatewayConfig::SendPopupErrorComplete, request);
}

}  // namespace Corvane::Net

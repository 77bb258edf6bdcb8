#include "net/PlayerAPIService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

using Tolvar::WebManager::JsonRequestWriter;
using Tolvar::WebManager::Method;
using Tolvar::WebManager::WebCall;

namespace {
template <class T>
std::shared_ptr<JsonRequestWriter> Body(const T& request) {
  return std::make_shared<JsonRequestWriter>(request);
}
}  // namespace

std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> PlayerAPIService::SetDisplayName(
    const DisplayNameRequest& displayName) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::DisplayName));
  builder->Method(Method::PUT);
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(builder, Body(displayName));
}

std::shared_ptr<WebCall<ApiResponse<PlayerAPIService::GetDisplayNamesResponse>>> PlayerAPIService::GetDisplayNames(
    const GetDisplayNamesRequest& request) {
  auto builder = _webManager->GetRequestBuilder([](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
    auto config = manager.GetConfig();
    if (!config) throw std::runtime_error("no gateway configuration");
    return config->Player() + "/displaynames";
  });
  builder->Method(Method::PUT);
  return _webManager->MirelleWebCall<ApiResponse<GetDisplayNamesResponse>>(builder, Body(request));
}

std::shared_ptr<WebCall<boost::json::value>> PlayerAPIService::SetPlayerIcon(
    const SetPlayerIconRequest& setPlayerIconRequest) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::SetPlayerIcon));
  builder->Method(Method::POST);
  return _webManager->MirelleWebCall<boost::json::value>(builder, Body(setPlayerIconRequest));
}

std::shared_ptr<WebCall<PlayerAPIService::UserData>> PlayerAPIService::GetUserData() {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Player));
  builder->Method(Method::GET);
  return _webManager->MirelleWebCall<UserData>(builder);
}

std::shared_ptr<WebCall<PlayerAPIService::MenuDescriptor>> PlayerAPIService::GetMenu() {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Menu));
  builder->Method(Method::GET);
  return _webManager->MirelleWebCall<MenuDescriptor>(builder);
}

std::shared_ptr<WebCall<boost::json::value>> PlayerAPIService::SetTag(const std::string& tag) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::SetTag));
  builder->Method(Method::PUT);
  return _webManager->MirelleWebCall<boost::json::value>(builder, Body(SetTagRequest{tag}));
}

std::shared_ptr<WebCall<boost::json::value>> PlayerAPIService::SetSkipNue() {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::SkipNue));
  builder->Method(Method::PUT);
  return _webManager->MirelleWebCall<boost::json::value>(builder);
}

}  // namespace Corvane

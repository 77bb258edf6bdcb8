#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/ApiResponse.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane::Net {

// The base of the feature services (accounts, deck feed, events, teams): the
// configuration in force and the two call makers they share. Every call is a
// POST on the manager's standard chain followed by a copy of it. Calls are
// returned unstarted.
//
// A service belongs to its manager: a call's attempts ask the service for
// its base URL, from their own thread, while the manager's lifetime holds
// the manager, so a service the manager does not own must outlive its calls.
class FeatureServiceBase {
 public:
  explicit FeatureServiceBase(MirelleWebManager& webManager) : _webManager(&webManager) {}
  virtual ~FeatureServiceBase() = default;

  // The base URL of the service's own calls.
  virtual std::string GetBaseUri(MirelleWebManager& webManager) = 0;

  // "config/get" -> {"config", "get"}: a relative path's segments, each
  // escaped on its own when the URL is built.
  static std::vector<std::string> PathSegments(std::string_view path);

 protected:
  // The web manager's configuration in force, or none without a manager.
  std::shared_ptr<const GatewayConfig> _config() const {
    return _webManager ? _webManager->GetConfig() : nullptr;
  }

  // A POST to GetBaseUri with path appended and the writer's body.
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<T>> MakeWebCall(
      const std::string& path, std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer) {
    auto builder =
        _webManager->GetRequestBuilder([this](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
          return GetBaseUri(static_cast<MirelleWebManager&>(manager));
        });
    builder->Path(PathSegments(path));
    builder->Method(Tolvar::WebManager::Method::POST);
    return _webManager->MirelleWebCall<T>(builder, std::move(writer), nullptr,
                                          _webManager->MirelleHandlerChain());
  }

  // A POST to url itself with request as its JSON body, read as ApiResponse<T>.
  template <class T, class TRequest>
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>> MakeApiCall(std::string url,
                                                                           const TRequest& request) {
    return ApiCall<T>(std::move(url), std::make_shared<Tolvar::WebManager::JsonRequestWriter>(request));
  }
  // The same without a body.
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>> MakeApiCall(std::string url) {
    return ApiCall<T>(std::move(url), nullptr);
  }

  MirelleWebManager* _webManager;

 private:
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>> ApiCall(
      std::string url, std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer) {
    auto builder = _webManager->GetRequestBuilder(
        [url = std::move(url)](Tolvar::WebManager::IWebManager<GatewayConfig>&) { return url; });
    builder->Method(Tolvar::WebManager::Method::POST);
    return _webManager->MirelleWebCall<ApiResponse<T>>(builder, std::move(writer), nullptr,
                                                       _webManager->MirelleHandlerChain());
  }
};

}  // namespace Corvane::Net

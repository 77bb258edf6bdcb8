/*
 * Builds GET calls on the web manager and returns them to the caller as typed WebCall objects.
 * Each method follows the same path: a URL getter yields a request builder, the HTTP method is
 * set, and the manager turns the builder into the call. The manifest getters look up a path by key
 * in the gateway configuration, while a file download uses the caller's URL unchanged.
 */
#include "app/AssetService.h"

#include <stdexcept>

#include "app/BundleBuildInfo.h"
#include "device/FileDownloadReader.h"
#include "net/MirelleWebManager.h"

namespace Corvane {

namespace {

MirelleWebManager::BaseUriGetter PathOf(std::string key) {
  // The key is captured by value because the getter outlives this function's parameter.
  return [key](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
    auto config = manager.GetConfig();
    if (!config) throw std::runtime_error("no gateway configuration");
    return config->Path(key);
  };
}

}  // namespace

std::shared_ptr<Tolvar::WebManager::WebCall<std::string>> AssetService::GetAssetBundleManifest() {
  auto builder = _webManager->GetRequestBuilder(PathOf(AssetBundlePathKey));
  builder->Method(Tolvar::WebManager::Method::GET);
  return _webManager->MirelleWebCall<std::string>(builder, nullptr,
                                                  std::make_shared<Tolvar::WebManager::BinaryReader>());
}

std::shared_ptr<Tolvar::WebManager::WebCall<std::vector<BundleBuildInfo>>> AssetService::GetAudioManifest() {
  auto builder = _webManager->GetRequestBuilder(PathOf(AudioPathKey));
  builder->Method(Tolvar::WebManager::Method::GET);
  return _webManager->MirelleWebCall<std::vector<BundleBuildInfo>>(builder);
}

std::shared_ptr<Tolvar::WebManager::WebCall<DownloadedFile>> AssetService::GetFile(
    std::string url, std::string tempPath, std::optional<std::string> cookie) {
  auto builder =
      _webManager->GetRequestBuilder([url](Tolvar::WebManager::IWebManager<GatewayConfig>&) { return url; });
  builder->Method(Tolvar::WebManager::Method::GET);
  // Without a cookie the header stays unset, but an empty string still sets it.
  if (cookie)
    builder->InitAction([c = *cookie](Tolvar::WebManager::WebRequest& r) { r.headers.Set("Cookie", c); });
  return _webManager->MirelleWebCall<DownloadedFile>(
      builder, nullptr, std::make_shared<FileDownloadReader>(std::move(tempPath)));
}

}  // namespace Corvane

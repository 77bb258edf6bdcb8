#include "app/LocalizationService.h"

#include "app/Localization.h"
#include "net/MirelleWebManager.h"

namespace Corvane {

std::string LocalizationService::LocsUrl(std::string locsPath, std::string_view locale) {
  static constexpr std::string_view kPlaceholder = "{locale}";
  const std::string segment = Tolvar::WebManager::EscapeUrlPart(locale, true);
  for (std::size_t at = locsPath.find(kPlaceholder); at != std::string::npos;
       at = locsPath.find(kPlaceholder, at + segment.size())) {
    locsPath.replace(at, kPlaceholder.size(), segment);
  }
  return locsPath;
}

std::shared_ptr<Tolvar::WebManager::WebCall<LocsData>> LocalizationService::GetLocsData(std::string_view locale) {
  std::string wanted(locale);
  // The URL is built on the attempt's thread, which may start after the
  // manager is gone (a restart): reach it only through a weak reference.
  // The locale is read now, on the main thread.
  if (wanted.empty()) wanted = Localization::LocaleInfo();
  std::weak_ptr<MirelleWebManager> weak = _webManager->weak_from_this();
  auto builder = _webManager->GetRequestBuilder(
      [weak, wanted](Tolvar::WebManager::IWebManager<GatewayConfig>&) {
        auto manager = weak.lock();
        if (!manager) throw std::runtime_error("the gateway client is gone");
        auto config = manager->GetConfig();
        if (!config) throw std::runtime_error("no gateway configuration");
        return LocsUrl(config->Locs(), wanted);
      });
  builder->Method(Tolvar::WebManager::Method::GET);
  return _webManager->MirelleWebCall<LocsData>(builder);
}

}  // namespace Corvane

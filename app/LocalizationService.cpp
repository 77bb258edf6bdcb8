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
  // The locale is read now, on the main thread; the URL is built on the
  // attempt's thread, from the manager the builder hands over.
  if (wanted.empty()) wanted = Localization::LocaleInfo();
  auto builder =
      _webManager->GetRequestBuilder([wanted](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
        auto config = manager.GetConfig();
        if (!config) throw std::runtime_error("no gateway configuration");
        return LocsUrl(config->Locs(), wanted);
      });
  builder->Method(Tolvar::WebManager::Method::GET);
  return _webManager->MirelleWebCall<LocsData>(builder);
}

}  // namespace Corvane

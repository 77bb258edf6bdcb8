#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/IAppRunRoutineOnStart.h"
#include "common/ILocalizationSource.h"
#include "common/LocKey.h"
#include "engine/Behaviour.h"
#include "engine/RawAsset.h"
#include "net/GivenService.h"

namespace Corvane {

class LocalizationService;
struct GatewayConfig;
struct LocsData;

// The table of texts for the current locale, a child service of the
// application object and the text source everything reads through.
//
// - The table starts from the built-in CSV (_preAppStartLocsCSV): the key in
//   column 0, a "Platform" column whose non-empty "Android" texts win over
//   the first "Windows" row of a key, and one column per locale from the
//   fourth column on. It is read when the component starts, so the first
//   screens and start-up errors have texts before the backend is reached.
// - The start routine waits for the gateway start-up and its configuration
//   (after a failed configuration fetch there is none: it waits on, so that
//   error stays the only one shown), fetches the server's texts for the
//   locale and merges them over the table (the server's entries win). A
//   failed fetch, or a map that is not a map of texts, raises an Elephant
//   error ("locDataError") whose close restarts the application; the
//   built-in texts stay in force meanwhile.
// - Keys compare ignoring case; a missing key answers itself.
// - The locale is the device's (or the closest column of the same language,
//   else "en_US"), unless the application preferences force a language.
//
// Main thread only.
class Localization : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart, public ILocalizationSource {
 public:
  static constexpr const char* DefaultText = "XX_EmptyKey_XX";
  static constexpr const char* FallbackLocale = "en_US";
  // The running platform's rows and the common rows of the built-in table.
  static constexpr const char* RunningPlatform = "Android";
  static constexpr const char* CommonPlatform = "Windows";

  // The current locale code; an assigned value has every "-" made "_".
  static const std::string& LocaleInfo();
  static void SetLocaleInfo(std::string_view locale);
  // Header names of the built-in table from the fourth column on, in column
  // order; filled once, on first need.
  static inline std::vector<std::string> ValidLocales;

  // The built-in table (scene data).
  engine::Ref<engine::RawAsset> _preAppStartLocsCSV;

  std::string GetText(std::string_view id) const override;
  bool TryGetText(std::string_view id, std::string& text) const override;
  // DefaultText for an empty key; the text of key when the application
  // object's localization holds it; otherwise key.
  static std::string GetLocalizedString(std::string_view key);
  // Ends once the application object's localization has merged the server's texts.
  static engine::Routine IsReady();
  bool isReady() const { return _isReady; }
  const LocTable& table() const { return _localizedDictionary; }

  // The server's texts and the gateway configuration the start routine waits
  // for (the composition root gives them).
  void GiveLocalizationService(GivenService<LocalizationService>::Source source) {
    _localizationService.Give(std::move(source));
  }
  void GiveGatewayConfig(std::function<std::shared_ptr<const GatewayConfig>()> source) {
    _gatewayConfig = std::move(source);
  }

  engine::Routine AfterAppStart() override;

  void UpdateLocaleInfo();
  std::string SelfOrAnalogous(std::string_view name);
  void BuildLocaleCache();
  // The built-in texts for locale (its column, else the "en_US" column).
  // A table that cannot be read gives no texts and logs why.
  static LocTable InitialLocalDictionary(std::string_view locale, const engine::RawAsset* textAsset);
  // Desktop-store language names to locale codes; other names and none give
  // the device locale.
  static std::string LanguageNameToCode(const std::optional<std::string>& name);
  // The device's locale as the platform reports it.
  static std::optional<std::string> DeviceLocale();

  // Merges the server's map over the table and makes this the source again.
  // A map with a value that is not a text is refused whole: the table stays
  // as it was and the reason is returned. Empty when merged.
  [[nodiscard]] std::string MergeServerTexts(const LocsData& data);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RaiseLocsError(const std::string& why);

  LocTable _localizedDictionary;
  bool _isReady = false;
  GivenService<LocalizationService> _localizationService{"localization service"};
  std::function<std::shared_ptr<const GatewayConfig>()> _gatewayConfig;
};

BOOST_DESCRIBE_STRUCT(Localization, (engine::Behaviour), (_preAppStartLocsCSV))

}  // namespace Corvane

/*
 * Holds the key-to-text table for the current locale and answers lookups from it. Start picks the
 * locale, reads the built-in CSV and registers the component as the text source; AfterAppStart
 * later waits for the gateway configuration, fetches the server's texts and lays them over the
 * table. The locale and the list of valid locales are process-wide, while the table and the ready
 * flag belong to the component. Only a successful merge sets that flag, and both AfterAppStart and
 * IsReady wait for it.
 */
#include "app/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "app/LocalizationService.h"
#include "battle/state/KeywordsUtils.h"
#include "common/App.h"
#include "common/AppPreferences.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/IErrorModal.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "device/DeviceInfo.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "net/GatewayConfiguration.h"
#include "platform/codec/Csv.h"
#include "platform/json/JsonError.h"

ENGINE_TYPE(Corvane::Localization, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

constexpr const char* kLocalizationTag = "Locs";

std::string& LocaleSlot() {
  // A function-local static is built on first use, so the order in which other statics are built
  // does not matter. Until a locale is set it reads "en_US".
  static std::string locale = Localization::FallbackLocale;
  return locale;
}

// The rows of the built-in table; none (and a logged reason) when it cannot be read.
std::vector<std::vector<std::string>> ReadTable(const engine::RawAsset* textAsset) {
  if (!textAsset) {
    Tolvar::Log::Error(kLocalizationTag, "The built-in localization table is missing");
    return {};
  }
  // The CSV reader throws on malformed input, such as a quote left open. Catching it here gives
  // callers the same empty result as a missing table.
  try {
    return platform::codec::ReadCsv(textAsset->text());
  } catch (const std::exception& e) {
    Tolvar::Log::Error(kLocalizationTag,
                       std::string("The built-in localization table cannot be read: ") + e.what());
    return {};
  }
}

// The match is exact, case included. An optional is needed because 0 is a valid column and cannot
// stand for "not found".
std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header, std::string_view name) {
  auto it = std::find(header.begin(), header.end(), name);
  if (it == header.end()) return std::nullopt;
  return static_cast<std::size_t>(it - header.begin());
}

// Null means that no language is forced, so UpdateLocaleInfo keeps the device's choice.
const char* LanguageCode(Tolvar::AppPreferences::Languages language) {
  using L = Tolvar::AppPreferences::Languages;
  switch (language) {
    case L::Default:
      return nullptr;
    case L::English:
      return "en_US";
    case L::BrazilianPortuguese:
      return "pt_BR";
    case L::ChineseSimplified:
      return "zh_CN";
    case L::ChineseTencent:
      return "zh_TC";
    case L::ChineseTraditional:
      return "zh_TW";
    case L::French:
      return "fr_FR";
    case L::German:
      return "de_DE";
    case L::Italian:
      return "it_IT";
    case L::Japanese:
      return "ja_JP";
    case L::Korean:
      return "ko_KR";
    case L::Russian:
      return "ru_RU";
    case L::Spanish:
      return "es_ES";
  }
  return nullptr;
}

// Supplies the last words of the refusal in MergeServerTexts, as in "expected a text, got a
// number". Boost.JSON has three kinds of number (signed, unsigned and double), which share the
// default branch.
const char* KindName(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null:
      return "null";
    case boost::json::kind::bool_:
      return "a boolean";
    case boost::json::kind::object:
      return "an object";
    case boost::json::kind::array:
      return "an array";
    case boost::json::kind::string:
      return "a text";
    default:
      return "a number";
  }
}

// Looks only in the application object's tree, so a component elsewhere is not found even while it
// is the registered text source.
engine::Ref<Localization> AppLocalization() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return {};
  return app->gameObject().GetComponentInChildren<Localization>(true);
}

}  // namespace

const std::string& Localization::LocaleInfo() { return LocaleSlot(); }

void Localization::SetLocaleInfo(std::string_view locale) {
  std::string value(locale);
  // The table's headers use underscores, so "pt-BR" has to become "pt_BR" to match its column.
  std::replace(value.begin(), value.end(), '-', '_');
  LocaleSlot() = std::move(value);
}

std::string Localization::GetText(std::string_view id) const {
  std::string text;
  TryGetText(id, text);
  return text;
}

// The text is set in both outcomes, to the id itself on a miss, which is why GetText can ignore
// the result.
bool Localization::TryGetText(std::string_view id, std::string& text) const {
  auto it = _localizedDictionary.find(id);
  if (it == _localizedDictionary.end()) {
    text = id;
    return false;
  }
  text = it->second;
  return true;
}

std::string Localization::GetLocalizedString(std::string_view key) {
  if (key.empty()) return DefaultText;
  if (engine::Ref<Localization> loc = AppLocalization()) {
    std::string text;
    if (loc->TryGetText(key, text)) return text;
  }
  return std::string(key);
}

// Looks the component up again each frame, since the application may not exist yet or may be
// replaced during the wait. There is no time limit: while no merge succeeds, the routine goes on
// waiting.
engine::Routine Localization::IsReady() {
  for (;;) {
    engine::Ref<Localization> loc = AppLocalization();
    if (loc && loc->_isReady) co_return;
    co_await engine::NextFrame{};
  }
}

void Localization::BuildLocaleCache() {
  const auto rows = ReadTable(_preAppStartLocsCSV.get());
  ValidLocales.clear();
  // An unreadable table leaves the list empty, so the next SelfOrAnalogous call tries to read it
  // again.
  if (rows.empty()) return;
  // The first three columns are not locales. A header of "Key,Platform,Notes,en_US,pt_BR" gives
  // en_US and pt_BR; one with three columns or fewer gives none.
  for (std::size_t i = 3; i < rows.front().size(); ++i) ValidLocales.push_back(rows.front()[i]);
}

std::string Localization::SelfOrAnalogous(std::string_view name) {
  if (ValidLocales.empty()) BuildLocaleCache();
  if (std::find(ValidLocales.begin(), ValidLocales.end(), name) != ValidLocales.end())
    return std::string(name);
  // The first column of the same language (the first two characters).
  if (name.size() >= 2) {
    // Column order decides between several matches: with en_US, pt_BR and pt_PT2, the name "pt-PT"
    // equals no column and takes pt_BR, the first that starts with "pt".
    for (const auto& locale : ValidLocales) {
      if (locale.size() >= 2 && locale.compare(0, 2, name.substr(0, 2)) == 0) return locale;
    }
  }
  return FallbackLocale;
}

std::optional<std::string> Localization::DeviceLocale() { return DeviceInfo::Locale(); }

void Localization::UpdateLocaleInfo() {
  SetLocaleInfo(SelfOrAnalogous(DeviceLocale().value_or(std::string())));
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return;
  engine::Ref<Tolvar::AppPreferences> prefs = app->GetAppPreferences();
  if (!prefs) return;
  // A forced code skips SelfOrAnalogous. With French forced and no such column, the locale is
  // still fr_FR: the built-in texts come from the en_US column, while the server is asked for
  // fr_FR.
  if (const char* forced = LanguageCode(prefs->Language)) SetLocaleInfo(forced);
}

LocTable Localization::InitialLocalDictionary(std::string_view locale, const engine::RawAsset* textAsset) {
  LocTable table;
  const auto rows = ReadTable(textAsset);
  if (rows.empty()) return table;
  const auto& header = rows.front();
  std::optional<std::size_t> textColumn = ColumnOf(header, locale);
  if (!textColumn) textColumn = ColumnOf(header, FallbackLocale);
  const std::optional<std::size_t> platformColumn = ColumnOf(header, "Platform");
  // A row shorter than the header gives an empty cell instead of a read past its end, and so does
  // a column the header lacks.
  auto cell = [](const std::vector<std::string>& row, std::optional<std::size_t> column) -> std::string_view {
    if (!column || *column >= row.size()) return {};
    return row[*column];
  };
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.empty()) continue;
    const std::string& key = row[0];
    const std::string_view text = cell(row, textColumn);
    const std::string_view platform = cell(row, platformColumn);
    // Assigning lets the platform's row win wherever it stands, while try_emplace below keeps the
    // first common row and cannot undo a platform text. "hint" with Windows "Click" and Android
    // "Tap" gives "Tap" in either order. An Android row with an empty text adds nothing, so the
    // Windows text shows.
    if (platform == RunningPlatform && !text.empty()) {
      table.insert_or_assign(key, std::string(text));
    } else if (platform == CommonPlatform) {
      table.try_emplace(key, std::string(text));
    }
  }
  return table;
}

std::string Localization::LanguageNameToCode(const std::optional<std::string>& name) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"english", "en_US"},  {"brazilian", "pt_BR"}, {"french", "fr_FR"},  {"german", "de_DE"},
      {"italian", "it_IT"},  {"japanese", "ja_JP"},  {"koreana", "ko_KR"}, {"russian", "ru_RU"},
      {"schinese", "zh_CN"}, {"tchinese", "zh_TW"},  {"spanish", "es_ES"},
  };
  if (name) {
    // Names match exactly: "english" gives en_US, while "English" falls through to the device
    // locale.
    for (const auto& [language, code] : kNames) {
      if (*name == language) return code;
    }
  }
  return DeviceLocale().value_or(std::string());
}

void Localization::Start() {
  // The order matters: the locale picks the column that is read next, and the source is set last
  // so that listeners to the change find a filled table.
  UpdateLocaleInfo();
  _localizedDictionary = InitialLocalDictionary(LocaleInfo(), _preAppStartLocsCSV.get());
  Tolvar::Log::Info(kLocalizationTag, "Built-in texts for " + LocaleInfo() + ": " +
                                          std::to_string(_localizedDictionary.size()));
  LocalizationSource::SetSource(this);
}

void Localization::OnDestroy() { LocalizationSource::Reset(this); }

std::string Localization::MergeServerTexts(const LocsData& data) {
  // Built aside and moved in only once every entry has passed, so a refusal halfway leaves the
  // table and the ready flag untouched.
  LocTable merged;
  merged.reserve(data.LocMap.size() + _localizedDictionary.size());
  for (const auto& entry : data.LocMap) {
    if (!entry.value().is_string()) {
      bool cut = false;
      // PathName shortens a long key and reports it through cut, which adds the dots to the
      // message.
      const std::string name = platform::json::detail::PathName(entry.key(), cut);
      return "LocMap." + name + (cut ? "..." : "") + ": expected a text, got " + KindName(entry.value());
    }
    merged.insert_or_assign(std::string(entry.key()), std::string(entry.value().get_string()));
  }
  // Adds only the keys the server did not send. Case is ignored, so the server's "HELLO" keeps the
  // built-in "hello" out.
  for (const auto& [key, text] : _localizedDictionary) merged.try_emplace(key, text);
  _localizedDictionary = std::move(merged);
  _isReady = true;
  // Setting the same source again still raises the change event, which tells listeners to read
  // their texts anew.
  LocalizationSource::SetSource(this);
  return {};
}

void Localization::RaiseLocsError(const std::string& why) {
  Tolvar::Log::Error(kLocalizationTag, "The server's texts for " + LocaleInfo() + " were refused: " + why);
  const std::shared_ptr<IErrorModal> modal = DynamicRef<>::FindShared<IErrorModal>();
  engine::Ref<Tolvar::App> restartOn = DynamicRef<>::FindByType<Tolvar::App>();
  if (!modal || !restartOn) return;
  modal->RaiseError(ErrorInfo(
      GameConstants::ErrorAnimal::Elephant, kLocalizationTag, "locDataError", why,
      [restartOn] {
        // The dialog may be closed long after it was raised, so the reference is tested again in
        // case the application object has gone.
        if (restartOn) restartOn->RestartEverything();
      },
      false));
}

engine::Routine Localization::AfterAppStart() {
  co_await GatewayConfiguration::IsReady();
  // A start whose configuration fetch failed goes on without one, its error
  // dialog up (closing it restarts): the texts wait for a configuration
  // rather than fail for want of one, and the built-in texts stay meanwhile.
  while (_localizationService.Find() && !(_gatewayConfig && _gatewayConfig())) co_await engine::NextFrame{};
  // The locale is worked out again, since the preferences may by now force another language than
  // they did in Start.
  UpdateLocaleInfo();
  if (LocalizationService* service = _localizationService.Find()) {
    // The service is not held across the call: the application may compose
    // a new set meanwhile.
    auto call = service->GetLocsData(LocaleInfo());
    // The local shared pointer keeps the call alive across the wait, so its error and response can
    // be read afterwards.
    co_await call->Call();
    if (call->IsError) {
      // A refusal does not end the routine. The ready flag stays unset, so the loop at the end
      // holds the application's start until the dialog's close restarts it.
      RaiseLocsError(call->ErrorText());
    } else if (std::string why = MergeServerTexts(call->Response); !why.empty()) {
      RaiseLocsError(why);
    } else {
      Tolvar::Log::Info(kLocalizationTag, "Server texts merged for " + LocaleInfo());
    }
  } else {
    RaiseLocsError("no gateway client");
  }
  // The keyword labels are texts of the table: built once it is settled.
  Keywords::Utils::Init();
  while (!_isReady) co_await engine::NextFrame{};
}

}  // namespace Corvane

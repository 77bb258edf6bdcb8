#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

namespace Tolvar {

// Reading the per-build override files of preference assets: one JSON object
// per asset at "<streaming assets>/Prefs/<asset name>.json".
class PreferenceUtility {
 public:
  static constexpr const char* _ext = ".json";

  // The override object of the asset named `name`: from GetStreamingAssets(),
  // else from the engine's streaming-assets folder; none when neither has one.
  static std::optional<boost::json::object> TryLoadJObject(std::string_view name);
  // The override object under one base location. A file that is not a JSON
  // object is reported on the engine console and gives none.
  static std::optional<boost::json::object> TryLoadJObject(std::string_view basePath, std::string_view name);
  // The location of the package's streaming assets (an absolute path).
  static std::string GetStreamingAssets();
  // The text of the file at a "file://" location of the streaming assets,
  // each line ended by "\n"; none when the file does not exist, or (with an
  // engine console line) when it cannot be read.
  static std::optional<std::string> AndroidReadFile(std::string_view path);
};

}  // namespace Tolvar

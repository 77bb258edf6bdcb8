#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

namespace Corvane {
class MirelleWebManager;
}
namespace Tolvar::WebManager {
template <class T>
class WebCall;
}

namespace Corvane {

// The server's texts for one locale: {"Locale": "pt_BR", "LocMap": {key: text}}.
// LocMap is kept untyped so that one entry that is not a text can be named
// when the map is refused.
struct LocsData {
  std::string Locale;
  boost::json::object LocMap;
};
BOOST_DESCRIBE_STRUCT(LocsData, (), (Locale, LocMap))

// Gateway operations for the server's localization strings; the game web
// manager owns one.
class LocalizationService {
 public:
  explicit LocalizationService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // GET of the "locs" path with "{locale}" replaced by locale (the current
  // locale, read now, when empty), escaped as a path segment; read as
  // LocsData through the standard handlers. The path is taken when the call
  // runs.
  std::shared_ptr<Tolvar::WebManager::WebCall<LocsData>> GetLocsData(std::string_view locale);

  // The URL of the texts of locale for a "locs" path.
  static std::string LocsUrl(std::string locsPath, std::string_view locale);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

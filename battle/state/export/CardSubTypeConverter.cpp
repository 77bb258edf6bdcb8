#include "battle/state/export/CardSubTypeConverter.h"

#include <string>
#include <string_view>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonError.h"

namespace Corvane {

namespace {

SharedConstants::SubType Parse(std::string_view name) {
  SharedConstants::SubType value{};
  if (!boost::describe::enum_from_string(std::string(name).c_str(), value)) {
    bool cut = false;
    const std::string shown(platform::json::detail::Shorten(name, cut));
    throw platform::json::JsonError("\"" + shown + (cut ? "..." : "") + "\" is no card subtype");
  }
  return value;
}

}  // namespace

boost::json::value CardSubTypeConverter::WriteJson(const SubTypes& value) {
  std::string names;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char* name = boost::describe::enum_to_string(value[i], nullptr);
    if (!name)
      throw platform::json::JsonError(std::to_string(static_cast<int32_t>(value[i])) + " is no card subtype");
    if (i) names += ',';
    names += name;
  }
  return boost::json::value(names);
}

CardSubTypeConverter::SubTypes CardSubTypeConverter::ReadJson(const boost::json::value& token) {
  SubTypes out;
  if (const auto* names = token.if_array()) {
    for (std::size_t i = 0; i < names->size(); ++i) {
      const auto* name = (*names)[i].if_string();
      try {
        if (!name) throw platform::json::JsonError("expected a subtype name");
        out.push_back(Parse(*name));
      } catch (platform::json::JsonError& e) {
        e.PrefixIndex(i);
        throw;
      }
    }
  } else if (const auto* joined = token.if_string()) {
    // Every piece between commas names a subtype; only the empty text is
    // no subtypes.
    std::string_view rest = *joined;
    while (!joined->empty()) {
      const std::size_t comma = rest.find(',');
      out.push_back(Parse(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return out;
}

}  // namespace Corvane

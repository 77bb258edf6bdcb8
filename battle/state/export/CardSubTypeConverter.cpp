#include "battle/state/export/CardSubTypeConverter.h"

#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "common/Log.h"
#include "platform/json/JsonError.h"

namespace Corvane {

namespace {

constexpr std::string_view kTag = "CardSubTypeConverter";

std::optional<SharedConstants::SubType> Find(std::string_view name) {
  SharedConstants::SubType value{};
  // The lookup takes a C string: a NUL would end the name early ("Beast\0x").
  if (name.find('\0') != std::string_view::npos ||
      !boost::describe::enum_from_string(std::string(name).c_str(), value))
    return std::nullopt;
  return value;
}

// The name as a message shows it: shortened, as a JSON string, so that no
// control character or stray byte reaches the log.
std::string Shown(std::string_view name) {
  bool cut = false;
  std::string shown =
      boost::json::serialize(boost::json::string(platform::json::detail::PathName(name, cut)));
  return cut ? shown + "..." : shown;
}

SharedConstants::SubType Parse(std::string_view name) {
  if (const std::optional<SharedConstants::SubType> value = Find(name)) return *value;
  throw platform::json::JsonError(Shown(name) + " is no card subtype");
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
    // no subtypes. A piece that names none is dropped, and the read goes on:
    // one line reports how many were dropped and the first of them.
    std::string_view rest = *joined;
    std::size_t unknown = 0;
    std::string first;
    while (!joined->empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view piece = rest.substr(0, comma);
      if (const std::optional<SharedConstants::SubType> value = Find(piece))
        out.push_back(*value);
      else if (unknown++ == 0)
        first = Shown(piece);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (unknown)
      Tolvar::Log::Warn(kTag, "Card subtypes " + Shown(*joined) + ": " + std::to_string(unknown) +
                                  (unknown == 1 ? " name is" : " names are") +
                                  " no subtype and read as none (the first: " + first + ")");
  }
  return out;
}

}  // namespace Corvane

/*
 * Converts card subtypes between JSON names and enum values, and renders a card as text for people
 * to read. Both directions rely on the enums' described names, with a fallback for values that
 * have none.
 */
#include "collection/CollectionResponse.h"
#include "platform/json/Json.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json/array.hpp>

namespace Corvane {

void tag_invoke(platform::json::ReadTag<CardSubTypeList>, const boost::json::value& v, CardSubTypeList& out,
                const platform::json::ReadOptions&) {
  // Cleared before the form is checked, so a reused object keeps no old subtypes even when the
  // JSON is not an array.
  out.Values.clear();
  const boost::json::array* names = v.if_array();
  if (!names) return;
  for (const boost::json::value& name : *names) {
    SharedConstants::SubType value{};
    if (name.is_string() && boost::describe::enum_from_string(name.as_string().c_str(), value))
      out.Values.push_back(value);
  }
}

boost::json::value tag_invoke(platform::json::WriteTag<CardSubTypeList>, const CardSubTypeList& v,
                              const platform::json::WriteOptions&) {
  boost::json::array names;
  // A value without a name is written as "Unknown", which keeps one array element per subtype.
  for (SharedConstants::SubType value : v.Values)
    names.emplace_back(boost::describe::enum_to_string(value, "Unknown"));
  return names;
}

namespace {

// Colours are bits, so a mix may match no single enumerator; it then prints as its number, for
// example bits 1 and 2 together as "3".
std::string ColorName(SharedConstants::Color color) {
  if (color == SharedConstants::Color::Colorless) return "Colorless";
  if (const char* name = boost::describe::enum_to_string(color, nullptr)) return name;
  return std::to_string(static_cast<int32_t>(color));
}

template <class E>
std::string NameOf(E value) {
  // The null default tells a missing name from a real one, and the number keeps an unnamed value
  // readable.
  if (const char* name = boost::describe::enum_to_string(value, nullptr)) return name;
  return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

std::string CollectionResponse::ToString() const {
  return "[" + TolvarId + " " + NameOf(Rarity) + " " + NameOf(Color) + " " + NameOf(CardType) + " Cost " +
         std::to_string(Cost) + " Set " + NameOf(SetId) + "]";
}

std::string CollectionResponse::ToRarityColorTypeString() const {
  return NameOf(Rarity) + " " + ColorName(Color) + " " + NameOf(CardType);
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::CollectionResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::PlayerCardResponse);

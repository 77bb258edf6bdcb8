/*
 * Reads a card variation from JSON by walking the object's members, which lets names match in any
 * case and skips unknown ones.
 */
#include "decks/CardVariation.h"

#include <boost/json/value.hpp>

#include "platform/json/Json.h"
#include "platform/json/JsonError.h"

namespace Corvane {

namespace {

// The member name is used only for the error, so that a value of the wrong kind is reported with
// the field it was found in.
void ReadText(const boost::json::value& v, std::string_view member, std::string& out) {
  if (v.is_null()) {
    out.clear();
    return;
  }
  const boost::json::string* text = v.if_string();
  if (!text) {
    platform::json::JsonError error(std::string("expected string, got ") +
                                    boost::json::to_string(v.kind()).data());
    error.PrefixMember(member);
    throw error;
  }
  out.assign(text->data(), text->size());
}

}  // namespace

void tag_invoke(platform::json::ReadTag<CardVariation>, const boost::json::value& v, CardVariation& out,
                const platform::json::ReadOptions&) {
  const boost::json::object* object = v.if_object();
  if (!object)
    throw platform::json::JsonError(std::string("expected object, got ") +
                                    boost::json::to_string(v.kind()).data());
  // An absent member leaves its field as the caller passed it. If two names differ only in case,
  // such as "cardId" and "CARDID", the later one wins.
  for (const auto& [key, value] : *object) {
    if (platform::json::detail::EqualsIgnoreCase(key, "cardId")) ReadText(value, "cardId", out.CardId);
    if (platform::json::detail::EqualsIgnoreCase(key, "variationId"))
      ReadText(value, "variationId", out.VariationId);
  }
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::CardVariation);

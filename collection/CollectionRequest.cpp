/*
 * Builds a card filter and turns it into a request body. The typed setters store enum values as
 * their names, Intersect merges two filters into a new one, and FromCollectionRequest copies a
 * filter into the wire struct.
 */
#include "collection/CollectionRequest.h"
#include "platform/json/Json.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

namespace Corvane {

namespace {

// A value with no described enumerator becomes "?" instead of being dropped, so a non-empty filter
// list stays non-empty.
template <class E>
std::vector<std::string> Names(const std::vector<E>& values) {
  std::vector<std::string> names;
  names.reserve(values.size());
  for (E value : values) names.emplace_back(boost::describe::enum_to_string(value, "?"));
  return names;
}

// An empty first list returns the second unchanged, duplicates included. Otherwise the first list
// sets the order: {3,1,3} against {1,3} gives {3,1}, the repeated 3 being caught by the search
// through the result.
template <class T>
std::vector<T> Common(const std::vector<T>& mine, const std::vector<T>& other) {
  if (mine.empty()) return other;
  std::vector<T> both;
  for (const T& value : mine)
    if (std::find(other.begin(), other.end(), value) != other.end() &&
        std::find(both.begin(), both.end(), value) == both.end())
      both.push_back(value);
  return both;
}

template <class T>
std::string Join(const std::vector<T>& values) {
  std::string text;
  for (const T& value : values) {
    if (!text.empty()) text += ",";
    // Chosen at compile time: std::to_string takes no std::string, so an ordinary if would not
    // compile.
    if constexpr (std::is_same_v<T, std::string>) {
      text += value;
    } else {
      text += std::to_string(value);
    }
  }
  return text;
}

}  // namespace

// Replaces the colours set before rather than adding to them, as the other list setters do with
// theirs.
CollectionRequest& CollectionRequest::WithContainsColors(
    const std::vector<SharedConstants::QueryColor>& colors) {
  _colors = Names(colors);
  return *this;
}
CollectionRequest& CollectionRequest::WithTypes(const std::vector<SharedConstants::CardType>& types) {
  _types = Names(types);
  return *this;
}
CollectionRequest& CollectionRequest::WithRarities(const std::vector<GameConstants::Rarity>& rarities) {
  _rarities = Names(rarities);
  return *this;
}
CollectionRequest& CollectionRequest::WithCosts(const std::vector<int32_t>& costs) {
  _costs = costs;
  return *this;
}
CollectionRequest& CollectionRequest::WithSets(const std::vector<std::string>& sets) {
  _cardSets = sets;
  return *this;
}
CollectionRequest& CollectionRequest::WithVariant(std::string variant) {
  VariationId = std::move(variant);
  return *this;
}

CollectionRequest CollectionRequest::Intersect(const CollectionRequest& other) const {
  CollectionRequest both;
  both._colors = Common(_colors, other._colors);
  both._types = Common(_types, other._types);
  both._rarities = Common(_rarities, other._rarities);
  both._costs = Common(_costs, other._costs);
  both._cardSets = _cardSets;
  // Presence decides, so a text that is set here wins whatever it holds.
  both.Locale = Locale ? Locale : other.Locale;
  both.TextSearch = TextSearch ? TextSearch : other.TextSearch;
  both.VariationId = VariationId ? VariationId : other.VariationId;
  return both;
}

std::string CollectionRequest::ToString() const {
  return "CollectionFilterQuery Colors [" + Join(_colors) + "] Types [" + Join(_types) + "] Rarities [" +
         Join(_rarities) + "] Costs [" + Join(_costs) + "]";
}

CardFilterRequest CardFilterRequest::FromCollectionRequest(const CollectionRequest& request) {
  // Filled by position, so the order must match the members of CardFilterRequest; swapping two
  // lists of the same type would still compile.
  return {request._colors,   request._types, request._rarities,  request._costs,
          request._cardSets, request.Locale, request.TextSearch, request.VariationId};
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::CardFilterRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::CardMarkReadRequest);

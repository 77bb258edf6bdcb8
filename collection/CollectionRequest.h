#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// The card filter of every card list: colour, type, rarity and set names
// (members of SharedConstants::QueryColor, SharedConstants::CardType,
// GameConstants::Rarity and the filter model's set names), costs, and
// optional locale, search text and finish. An empty list does not
// constrain. The request owns its lists: setting one copies the elements.
class CollectionRequest {
 public:
  const std::vector<std::string>& Colors() const { return _colors; }
  const std::vector<std::string>& Types() const { return _types; }
  const std::vector<std::string>& Rarities() const { return _rarities; }
  const std::vector<int32_t>& Costs() const { return _costs; }
  const std::vector<std::string>& CardSets() const { return _cardSets; }
  void Colors(const std::vector<std::string>& v) { _colors.assign(v.begin(), v.end()); }
  void Types(const std::vector<std::string>& v) { _types.assign(v.begin(), v.end()); }
  void Rarities(const std::vector<std::string>& v) { _rarities.assign(v.begin(), v.end()); }
  void Costs(const std::vector<int32_t>& v) { _costs.assign(v.begin(), v.end()); }
  void CardSets(const std::vector<std::string>& v) { _cardSets.assign(v.begin(), v.end()); }

  std::optional<std::string> Locale;
  std::optional<std::string> TextSearch;
  std::optional<std::string> VariationId;

  // Matches every card.
  static CollectionRequest All() { return {}; }

  CollectionRequest& WithContainsColors(const std::vector<SharedConstants::QueryColor>& colors);
  CollectionRequest& WithTypes(const std::vector<SharedConstants::CardType>& types);
  CollectionRequest& WithRarities(const std::vector<GameConstants::Rarity>& rarities);
  CollectionRequest& WithCosts(const std::vector<int32_t>& costs);
  CollectionRequest& WithSets(const std::vector<std::string>& sets);
  CollectionRequest& WithVariant(std::string variant);

  // For each of colours, types, rarities and costs: the other's list when
  // this one is empty, else this list's elements the other also holds (in
  // this order, once each). Texts: this request's, else the other's. Sets:
  // this request's.
  CollectionRequest Intersect(const CollectionRequest& other) const;

  // "CollectionFilterQuery Colors [..] Types [..] Rarities [..] Costs [..]".
  std::string ToString() const;

 private:
  friend struct CardFilterRequest;
  std::vector<std::string> _colors;
  std::vector<std::string> _types;
  std::vector<std::string> _rarities;
  std::vector<int32_t> _costs;
  std::vector<std::string> _cardSets;
};

// The wire body of the filtered queries; absent texts are null, empty lists
// empty arrays.
struct CardFilterRequest {
  std::vector<std::string> Colors;
  std::vector<std::string> Types;
  std::vector<std::string> Rarities;
  std::vector<int32_t> Costs;
  std::vector<std::string> CardSets;
  std::optional<std::string> Locale;
  std::optional<std::string> Search;
  std::optional<std::string> VariationId;

  static CardFilterRequest FromCollectionRequest(const CollectionRequest& request);
};
BOOST_DESCRIBE_STRUCT(CardFilterRequest, (),
                      (Colors, Types, Rarities, Costs, CardSets, Locale, Search, VariationId))
CORVANE_JSON(CardFilterRequest, CamelCase)

// The body of mark-as-seen.
struct CardMarkReadRequest {
  std::vector<std::string> Ids;
};
BOOST_DESCRIBE_STRUCT(CardMarkReadRequest, (), (Ids))
CORVANE_JSON(CardMarkReadRequest, CamelCase)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CardFilterRequest);
PLATFORM_JSON_EXTERN(Corvane::CardMarkReadRequest);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "platform/json/JsonSpec.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {

// Card subtypes as the gateway sends them: an array of member names. Any
// other JSON form reads as no subtypes; unknown names are skipped.
struct CardSubTypeList {
  std::vector<SharedConstants::SubType> Values;
  friend bool operator==(const CardSubTypeList&, const CardSubTypeList&) = default;
};
void tag_invoke(platform::json::ReadTag<CardSubTypeList>, const boost::json::value& v, CardSubTypeList& out,
                const platform::json::ReadOptions& options);
boost::json::value tag_invoke(platform::json::WriteTag<CardSubTypeList>, const CardSubTypeList& v,
                              const platform::json::WriteOptions& options);

// One card as the gateway describes it. Color is a bit set (0 colourless);
// VariationId is "Foil", or empty or absent for the plain card; Count the
// copies owned; AllowedCount the most copies a deck may hold.
struct CollectionResponse {
  std::string Id;
  std::string TolvarId;
  SharedConstants::CardType CardType{};
  CardSubTypeList CardSubTypes;
  int32_t Cost = 0;
  GameConstants::CardSet SetId{};
  GameConstants::Rarity Rarity{};
  SharedConstants::Color Color{};
  std::optional<std::string> WayriderId;
  int32_t Count = 0;
  int32_t AllowedCount = 0;
  std::optional<std::string> VariationId;
  bool Legendary = false;
  int16_t Health = 0;
  int16_t Power = 0;

  // "[<design id> <rarity> <colour> <card type> Cost <cost> Set <set>]".
  std::string ToString() const;
  // "<rarity> <colour name, or Colorless> <card type>".
  std::string ToRarityColorTypeString() const;
};
BOOST_DESCRIBE_STRUCT(CollectionResponse, (),
                      (Id, TolvarId, CardType, CardSubTypes, Cost, SetId, Rarity, Color, WayriderId, Count,
                       AllowedCount, VariationId, Legendary, Health, Power))
CORVANE_JSON(CollectionResponse, CamelCase | CaseInsensitive, (Id, Name("cardId")), (CardType, EnumAsName),
             (CardSubTypes, Name("cardSubType")), (SetId, AnyInteger), (Rarity, EnumAsName),
             (Color, AnyInteger))

// A card with the player's flags.
struct PlayerCardResponse : CollectionResponse {
  bool IsNew = false;
  bool IsOwned = false;
};
BOOST_DESCRIBE_STRUCT(PlayerCardResponse, (CollectionResponse), (IsNew, IsOwned))
CORVANE_JSON(PlayerCardResponse, CamelCase | CaseInsensitive, (Id, Name("cardId")), (CardType, EnumAsName),
             (CardSubTypes, Name("cardSubType")), (SetId, AnyInteger), (Rarity, EnumAsName),
             (Color, AnyInteger), (IsNew, Name("newCard")))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CollectionResponse);
PLATFORM_JSON_EXTERN(Corvane::PlayerCardResponse);

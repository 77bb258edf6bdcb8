#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

#include "collection/CollectionRequest.h"
#include "common/CardColors.h"
#include "decks/CardVariation.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// The verdict of the deck rules on one deck, as the screens show it: valid
// or not with its reason codes (text keys), one entry per distinct card
// finish of the deck, the cards the caller asked to show grouped by category,
// the deck's land, the deck's figures with the hero's rule information, and
// the colours the deck editor offers. Made on the client only.
struct DeckValidationResponse {
  // One card with what the player may do with it.
  struct CardInfo {
    std::string Id;       // card id, canonical GUID text
    std::string Variant;  // the finish ("" for the plain card)
    bool CanAdd = false;
    bool CanRemove = false;
    // The card id of the deck card that adding this one replaces; none when
    // adding replaces nothing.
    std::optional<std::string> CanReplace;
    std::vector<std::string> AddReason;  // the codes that forbid adding a copy
    int32_t OwnedCount = 0;
    int32_t AllowedCount = 0;
    bool IsNew = false;  // the player has not seen this finish yet
  };
  // A card of the deck or of the cards to show.
  struct DeckEntry : CardInfo {
    int32_t Count = 0;  // copies of this finish in the deck
    std::vector<std::string> DeckInvalidationReasons;
    std::string Category;  // CategoryLands, CategorySignatures or CategoryOthers
  };
  struct CardInfoCategory {
    std::string Name;
    std::vector<DeckEntry> DeckValidations;
  };
  struct DeckDetail {
    std::string Wayrider;         // hero id
    int32_t CurrentDeckSize = 0;  // cards without the land
    int32_t MaxDeckSize = 30;
    std::map<int32_t, int32_t> ManaCurve;  // cost -> copies of non-land cards
    // The hero's rule information in camel case, colours as member names;
    // none for heroes without one.
    std::optional<boost::json::object> WayriderRuleInfo;

    // The text of WayriderRuleInfo's "ruleType"; none without one.
    std::optional<std::string> DeckRuleType() const;
  };
  // Codes the screens compare with.
  struct Reasons {
    static constexpr const char* DeckFull = "highCardCount";
    static constexpr const char* TooManySplashCards = "tooManySplashCards";
  };
  // The client's forms of the hero rule information.
  struct DuskwardRuleInfo {
    int32_t MaxSplashCount = 0;
    std::optional<SharedConstants::QueryColor> Splash;
    int32_t SplashCount = 0;
  };
  struct LiomaRuleInfo {
    int32_t MaxSplashCount = 0;
    int32_t SplashCount = 0;
  };
  struct MaxCountRuleInfo {
    int32_t MaxCount = 0;
    int32_t Count = 0;
  };

  bool IsValid = false;
  std::vector<std::string> Reason{"???"};
  std::vector<SharedConstants::QueryColor> AllowedColors;
  std::string Wayrider;
  std::optional<DeckEntry> Land;
  std::vector<DeckEntry> Deck;
  std::vector<CardInfoCategory> DeckValidationCategories;
  DeckDetail DeckDetails;
  std::optional<std::string> Name;
};

BOOST_DESCRIBE_STRUCT(DeckValidationResponse::CardInfo, (),
                      (Id, Variant, CanAdd, CanRemove, CanReplace, AddReason, OwnedCount, AllowedCount,
                       IsNew))
CORVANE_JSON(DeckValidationResponse::CardInfo, CamelCase, (Variant, Name("variationId")),
             (AddReason, Name("reason")), (IsNew, Name("newCard")))
BOOST_DESCRIBE_STRUCT(DeckValidationResponse::DeckEntry, (DeckValidationResponse::CardInfo),
                      (Count, DeckInvalidationReasons, Category))
CORVANE_JSON(DeckValidationResponse::DeckEntry, CamelCase, (Variant, Name("variationId")),
             (AddReason, Name("reason")), (IsNew, Name("newCard")), (Category, Name("Category")))
BOOST_DESCRIBE_STRUCT(DeckValidationResponse::CardInfoCategory, (), (Name, DeckValidations))
CORVANE_JSON(DeckValidationResponse::CardInfoCategory, CamelCase)
BOOST_DESCRIBE_STRUCT(DeckValidationResponse::DeckDetail, (),
                      (Wayrider, CurrentDeckSize, MaxDeckSize, ManaCurve, WayriderRuleInfo))
CORVANE_JSON(DeckValidationResponse::DeckDetail, CamelCase)
BOOST_DESCRIBE_STRUCT(DeckValidationResponse::DuskwardRuleInfo, (), (MaxSplashCount, Splash, SplashCount))
CORVANE_JSON(DeckValidationResponse::DuskwardRuleInfo, CamelCase, (Splash, EnumAsName))
BOOST_DESCRIBE_STRUCT(DeckValidationResponse::LiomaRuleInfo, (), (MaxSplashCount, SplashCount))
CORVANE_JSON(DeckValidationResponse::LiomaRuleInfo, CamelCase)
BOOST_DESCRIBE_STRUCT(DeckValidationResponse::MaxCountRuleInfo, (), (MaxCount, Count))
CORVANE_JSON(DeckValidationResponse::MaxCountRuleInfo, CamelCase)
BOOST_DESCRIBE_STRUCT(DeckValidationResponse, (),
                      (IsValid, Reason, AllowedColors, Wayrider, Land, Deck, DeckValidationCategories,
                       DeckDetails, Name))
CORVANE_JSON(DeckValidationResponse, CamelCase, (IsValid, Name("valid")),
             (DeckValidationCategories, Name("deckValidations")))

// A server-side check of a deck being edited. Defined by the gateway's
// interface and not sent by this client.
struct DeckEditValidationRequest {
  std::string Name;
  std::string WayriderId;
  std::vector<CardVariation> Cards;
};
BOOST_DESCRIBE_STRUCT(DeckEditValidationRequest, (), (Name, WayriderId, Cards))
CORVANE_JSON(DeckEditValidationRequest, CamelCase, (Cards, Name("cardVariations")))

struct DeckEditValidationRequestV2 {
  DeckEditValidationRequest Deck;
  CardFilterRequest CardInventoryFilter;
};
BOOST_DESCRIBE_STRUCT(DeckEditValidationRequestV2, (), (Deck, CardInventoryFilter))
CORVANE_JSON(DeckEditValidationRequestV2, CamelCase)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::DeckValidationResponse::DuskwardRuleInfo);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "decks/CardVariation.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// A crafting material, known only by its number; its names and assets come
// from the number (CraftingAssetUtil).
enum class CraftingCurrency : int32_t {};
BOOST_DESCRIBE_ENUM(CraftingCurrency)

// An amount of one material.
struct CraftingAmount {
  CraftingCurrency Currency{};
  int32_t Amount = 0;
};
BOOST_DESCRIBE_STRUCT(CraftingAmount, (), (Currency, Amount))
CORVANE_JSON(CraftingAmount, CamelCase, (Currency, Name("currencyByInt"), AnyInteger))

// Everything the client knows about crafting for the player. Lists the
// gateway leaves out read as none. Variant ids may be absent; an absent one
// matches only an absent one.
struct CraftingInfo {
  struct RecipeInfo {
    std::string CardId;  // design id
    std::optional<std::string> VariantId;
    bool CanBeCrafted = false;
    bool AvailableToBeCrafted = false;  // false: the set is full
    std::optional<std::vector<CraftingAmount>> Costs;
    std::optional<std::vector<CraftingAmount>> ReplacementCost;  // after the discount
    std::optional<std::vector<CraftingAmount>> OriginalReplacementCost;
  };
  struct RecycleInfo {
    std::string CardId;
    std::optional<std::string> VariantId;
    int32_t Count = 0;  // copies a recycle takes
  };
  struct PlayerCraftingInfo {
    bool CanRecycle = false;
    std::optional<std::vector<CraftingAmount>> CraftingInventory;
    std::optional<std::vector<RecycleInfo>> RecyclableCards;
  };

  std::optional<std::vector<RecipeInfo>> Recipes;
  PlayerCraftingInfo PlayerInfo;

  // The first recipe of that card and variant.
  const RecipeInfo* TryGetRecipe(const std::string& cardId,
                                 const std::optional<std::string>& variantId) const;
  // The first cost in that material of the recipe.
  std::optional<int32_t> TryGetCardCurrencyAmount(const std::string& cardId,
                                                  const std::optional<std::string>& variantId,
                                                  CraftingCurrency currency) const;
  // The first inventory entry's amount of that material; 0 when none.
  int32_t GetOwnedCount(CraftingCurrency currency) const;
};
BOOST_DESCRIBE_STRUCT(CraftingInfo::RecipeInfo, (),
                      (CardId, VariantId, CanBeCrafted, AvailableToBeCrafted, Costs, ReplacementCost,
                       OriginalReplacementCost))
CORVANE_JSON(CraftingInfo::RecipeInfo, CamelCase, (VariantId, Name("variationId")))
BOOST_DESCRIBE_STRUCT(CraftingInfo::RecycleInfo, (), (CardId, VariantId, Count))
CORVANE_JSON(CraftingInfo::RecycleInfo, CamelCase, (VariantId, Name("variationId")))
BOOST_DESCRIBE_STRUCT(CraftingInfo::PlayerCraftingInfo, (), (CanRecycle, CraftingInventory, RecyclableCards))
CORVANE_JSON(CraftingInfo::PlayerCraftingInfo, CamelCase)
BOOST_DESCRIBE_STRUCT(CraftingInfo, (), (Recipes, PlayerInfo))
CORVANE_JSON(CraftingInfo, CamelCase, (Recipes, Name("craftingRecipes")))

// The answer of a recycle: the cards taken and the materials granted.
struct RecycleInfo {
  std::optional<std::vector<CardVariation>> RecycledCards;
  std::optional<std::vector<CraftingAmount>> Rewards;
};
BOOST_DESCRIBE_STRUCT(RecycleInfo, (), (RecycledCards, Rewards))
CORVANE_JSON(RecycleInfo, CamelCase)

// Names of a material's assets and texts from its number.
struct CraftingAssetUtil {
  static std::string GetCurrencyIconAddressableName(int32_t n) {
    return "currency_icon_" + std::to_string(n);
  }
  static std::string GetCurrencyMeshAddressableName(int32_t n) {
    return "currency_mesh_" + std::to_string(n);
  }
  static std::string GetAddressableName(CraftingCurrency c) {
    return GetCurrencyIconAddressableName(Number(c));
  }
  static std::string GetMeshAddressableName(CraftingCurrency c) {
    return GetCurrencyMeshAddressableName(Number(c));
  }
  static std::string GetSpriteName(CraftingCurrency c) {
    return "CraftingCurrency" + std::to_string(Number(c));
  }
  // "crafting_mat_NN" and "crafting_desc_NN" (at least two digits).
  static std::string CurrencyNameKey(CraftingCurrency c);
  static std::string MaterialDescriptionKey(CraftingCurrency c);
  static std::string GetLocalizedCurrencyName(CraftingCurrency c);
  static std::string GetLocalizedCurrencyName(const CraftingAmount& a) {
    return GetLocalizedCurrencyName(a.Currency);
  }
  static std::string GetLocalizedMaterialDescription(const CraftingAmount& a);

 private:
  static int32_t Number(CraftingCurrency c) { return static_cast<int32_t>(c); }
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CraftingCurrency);
PLATFORM_JSON_EXTERN(Corvane::CraftingAmount);
PLATFORM_JSON_EXTERN(Corvane::CraftingInfo::RecipeInfo);
PLATFORM_JSON_EXTERN(Corvane::RecycleInfo);
PLATFORM_JSON_EXTERN(Corvane::CraftingInfo::RecycleInfo);
PLATFORM_JSON_EXTERN(Corvane::CraftingInfo::PlayerCraftingInfo);
PLATFORM_JSON_EXTERN(Corvane::CraftingInfo);

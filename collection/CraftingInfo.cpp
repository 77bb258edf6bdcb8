/*
 * Looks up recipes, costs and stock in the crafting info and builds the localisation keys for
 * material names and descriptions. The lookups scan their lists from the front and return the
 * first match; an absent list counts as nothing found. The macros at the end instantiate the JSON
 * support for these types.
 */
#include "collection/CraftingInfo.h"

#include "app/Localization.h"
#include "platform/json/Json.h"

namespace Corvane {

namespace {

std::string TwoDigits(int32_t n) {
  std::string digits = std::to_string(n);
  // Pads 0 to 9 only: 3 becomes "03", while 12 and -1 stay as they are.
  if (n >= 0 && n < 10) digits.insert(0, "0");
  return digits;
}

}  // namespace

const CraftingInfo::RecipeInfo* CraftingInfo::TryGetRecipe(
    const std::string& cardId, const std::optional<std::string>& variantId) const {
  if (!Recipes) return nullptr;
  // Variants are compared as optionals, so a missing variant does not match an empty string. The
  // result points into Recipes and is valid only while that list is alive and unchanged.
  for (const RecipeInfo& recipe : *Recipes)
    if (recipe.CardId == cardId && recipe.VariantId == variantId) return &recipe;
  return nullptr;
}

std::optional<int32_t> CraftingInfo::TryGetCardCurrencyAmount(const std::string& cardId,
                                                              const std::optional<std::string>& variantId,
                                                              CraftingCurrency currency) const {
  const RecipeInfo* recipe = TryGetRecipe(cardId, variantId);
  if (!recipe || !recipe->Costs) return std::nullopt;
  // A listed cost of 0 returns 0, which differs from the empty result for a material the recipe
  // does not use.
  for (const CraftingAmount& cost : *recipe->Costs)
    if (cost.Currency == currency) return cost.Amount;
  return std::nullopt;
}

int32_t CraftingInfo::GetOwnedCount(CraftingCurrency currency) const {
  if (!PlayerInfo.CraftingInventory) return 0;
  // A negative amount is returned as it is, so callers that display it clamp it themselves.
  for (const CraftingAmount& owned : *PlayerInfo.CraftingInventory)
    if (owned.Currency == currency) return owned.Amount;
  return 0;
}

std::string CraftingAssetUtil::CurrencyNameKey(CraftingCurrency c) {
  return "crafting_mat_" + TwoDigits(Number(c));
}

std::string CraftingAssetUtil::MaterialDescriptionKey(CraftingCurrency c) {
  return "crafting_desc_" + TwoDigits(Number(c));
}

std::string CraftingAssetUtil::GetLocalizedCurrencyName(CraftingCurrency c) {
  return Localization::GetLocalizedString(CurrencyNameKey(c));
}

std::string CraftingAssetUtil::GetLocalizedMaterialDescription(const CraftingAmount& a) {
  return Localization::GetLocalizedString(MaterialDescriptionKey(a.Currency));
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::CraftingCurrency);
PLATFORM_JSON_INSTANTIATE(Corvane::CraftingAmount);
PLATFORM_JSON_INSTANTIATE(Corvane::CraftingInfo::RecipeInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::RecycleInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::CraftingInfo::RecycleInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::CraftingInfo::PlayerCraftingInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::CraftingInfo);

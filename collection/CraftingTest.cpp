/*
 * Checks how crafting info is read, searched and written back, and how asset names and text keys
 * are built from a material's number. The first test works on one JSON sample with deliberate
 * duplicates, the second on a table of numbers.
 */
#include "collection/CraftingInfo.h"

#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace Corvane {
namespace {

// The sample holds two recipes for the same card and variant and two inventory entries for
// material 7, so a lookup that took the last match or a sum would fail. The third recipe has null
// for its variant and costs, where the second has empty lists. The key order of the first recipe
// matters, because the test expects the same text when it is written back.
const char* kInfo =
    R"({"craftingRecipes":[{"cardId":"imp","variationId":"Foil","canBeCrafted":true,"availableToBeCrafted":true,)"
    R"("costs":[{"currencyByInt":7,"amount":30},{"currencyByInt":2,"amount":5}],"replacementCost":[],)"
    R"("originalReplacementCost":[{"currencyByInt":7,"amount":40}]},)"
    R"({"cardId":"imp","variationId":"Foil","canBeCrafted":false,"availableToBeCrafted":false,"costs":[],)"
    R"("replacementCost":[],"originalReplacementCost":[]},)"
    R"({"cardId":"wall","variationId":null,"canBeCrafted":false,"availableToBeCrafted":true,"costs":null,)"
    R"("replacementCost":null,"originalReplacementCost":null}],)"
    R"("playerInfo":{"canRecycle":true,"craftingInventory":[{"currencyByInt":7,"amount":12},)"
    R"({"currencyByInt":7,"amount":99}],"recyclableCards":[{"cardId":"imp","variationId":"","count":2}]}})";

TEST(CraftingTest, RecipesAndInventoryAreLookedUpInListOrder) {
  const auto info = platform::json::Read<CraftingInfo>(kInfo);
  const CraftingCurrency seven{7}, two{2}, three{3};
  const auto* recipe = info.TryGetRecipe("imp", "Foil");
  ASSERT_NE(recipe, nullptr);
  EXPECT_TRUE(recipe->CanBeCrafted);                           // the first of the two
  EXPECT_EQ(info.TryGetRecipe("imp", std::nullopt), nullptr);  // only other variants
  // An empty variant id is a value of its own and matches neither "Foil" nor an absent id.
  EXPECT_EQ(info.TryGetRecipe("imp", ""), nullptr);
  EXPECT_NE(info.TryGetRecipe("wall", std::nullopt), nullptr);
  EXPECT_EQ(info.TryGetCardCurrencyAmount("imp", "Foil", two), 5);
  EXPECT_EQ(info.TryGetCardCurrencyAmount("imp", "Foil", three), std::nullopt);
  // This recipe exists but its costs are null, which gives the same answer as a material missing
  // from the list.
  EXPECT_EQ(info.TryGetCardCurrencyAmount("wall", std::nullopt, seven), std::nullopt);
  // The first entry wins: 12, not 99 and not the sum 111.
  EXPECT_EQ(info.GetOwnedCount(seven), 12);
  EXPECT_EQ(info.GetOwnedCount(three), 0);

  // A recipe goes back to the craft call exactly as it came.
  EXPECT_EQ(
      platform::json::Write(*recipe),
      R"({"cardId":"imp","variationId":"Foil","canBeCrafted":true,"availableToBeCrafted":true,)"
      R"("costs":[{"currencyByInt":7,"amount":30},{"currencyByInt":2,"amount":5}],"replacementCost":[],)"
      R"("originalReplacementCost":[{"currencyByInt":7,"amount":40}]})");
  // This is the top-level RecycleInfo, the answer of a recycle, not the nested type that lists
  // recyclable cards.
  const auto recycled = platform::json::Read<RecycleInfo>(
      R"({"recycledCards":[{"cardId":"imp","variationId":""}],"rewards":[]})");
  // Asserted rather than expected, because the next line reads through the optional.
  ASSERT_TRUE(recycled.RecycledCards);
  EXPECT_EQ(recycled.RecycledCards->at(0), CardVariation("imp", ""));
}

TEST(CraftingTest, MaterialNamesComeFromTheirNumbers) {
  struct Case {
    int32_t n;
    const char* name;
    const char* description;
    const char* icon;
    const char* mesh;
    const char* sprite;
  };
  // One, two and three digits show that text keys pad to two digits and do not cut longer numbers,
  // while asset and sprite names are not padded: 7 gives "crafting_mat_07" but "currency_icon_7".
  const Case cases[] = {
      {7, "crafting_mat_07", "crafting_desc_07", "currency_icon_7", "currency_mesh_7", "CraftingCurrency7"},
      {10, "crafting_mat_10", "crafting_desc_10", "currency_icon_10", "currency_mesh_10",
       "CraftingCurrency10"},
      {123, "crafting_mat_123", "crafting_desc_123", "currency_icon_123", "currency_mesh_123",
       "CraftingCurrency123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const CraftingCurrency currency{c.n};
    EXPECT_EQ(CraftingAssetUtil::CurrencyNameKey(currency), c.name);
    EXPECT_EQ(CraftingAssetUtil::MaterialDescriptionKey(currency), c.description);
    EXPECT_EQ(CraftingAssetUtil::GetAddressableName(currency), c.icon);
    EXPECT_EQ(CraftingAssetUtil::GetMeshAddressableName(currency), c.mesh);
    EXPECT_EQ(CraftingAssetUtil::GetSpriteName(currency), c.sprite);
  }
}

}  // namespace
}  // namespace Corvane

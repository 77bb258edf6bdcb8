/*
 * Checks the calculations behind the crafting dialogs: price breakdown, button label, cost slots,
 * request countdown and material order. Inputs are built in memory and the functions under test
 * are static, so no dialog is created. The tests that loop over a table tag each failure with its
 * row, one by a trace number and the other by the row's index.
 */
#include <gtest/gtest.h>

#include "app/Localization.h"
#include "collection/CraftCardConfirmDialog.h"
#include "collection/CraftCardDialog.h"
#include "collection/CraftingItemList.h"

namespace Corvane {
namespace {

// The values serve as distinct ids, but the label test also expects them in the sprite names,
// CraftingCurrency9 and CraftingCurrency3.
constexpr CraftingCurrency kGold{9};
constexpr CraftingCurrency kRed{3};

CraftingInfo WithStock(std::vector<CraftingAmount> stock) {
  CraftingInfo info;
  info.PlayerInfo.CraftingInventory = std::move(stock);
  return info;
}

TEST(CraftCardConfirmDialogTest, DiscountTableTakesTenPerUnitUpToThePrice) {
  struct Case {
    int32_t price;
    int32_t ownedRed;
    int32_t units;
    const char* discount;
  };
  // A unit takes 10 off, and the units are capped by both the stock and the price. With 3 owned at
  // 100 there are 3 units and "-30"; 25 owned are cut to 10 at a price of 100 and to 9 at 95, as
  // 95 / 10 rounds down. No stock, a negative stock or a price below 10 gives no discount and an
  // empty text.
  const std::vector<Case> cases = {{100, 3, 3, "-30"}, {100, 25, 10, "-100"}, {95, 25, 9, "-90"},
                                   {100, 0, 0, ""},    {100, -4, 0, ""},      {5, 3, 0, ""}};
  for (const Case& c : cases) {
    // Packs both inputs into one number: price 95 with 25 owned is traced as 95025.
    SCOPED_TRACE(c.price * 1000 + c.ownedRed);
    CraftingInfo::RecipeInfo recipe;
    recipe.OriginalReplacementCost = std::vector<CraftingAmount>{{kGold, c.price}};
    // The 2 needed does not limit the discount, which reaches 10 units in the second row.
    recipe.Costs = std::vector<CraftingAmount>{{kRed, 2}};
    // 77 equals none of the table's prices, with or without their discount, so a total that is
    // computed instead of copied fails the check.
    recipe.ReplacementCost = std::vector<CraftingAmount>{{kGold, 77}};  // whatever the server says
    const auto b = CraftCardConfirmDialog::Breakdown(recipe, WithStock({{kGold, 400}, {kRed, c.ownedRed}}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->DiscountUnits, c.units);
    EXPECT_EQ(b->ShowDiscount, c.units > 0);
    EXPECT_EQ(b->DiscountAmount, c.discount);
    if (c.units > 0) {
      EXPECT_EQ(b->DiscountMultiplier, "x" + std::to_string(c.units));
    }
    EXPECT_EQ(b->Price, c.price);
    EXPECT_EQ(b->OwnedOfPrice, 400);
    EXPECT_EQ(b->Total, 77) << "the total is the server's figure";
  }
  CraftingInfo::RecipeInfo noTotal;
  noTotal.OriginalReplacementCost = std::vector<CraftingAmount>{{kGold, 10}};
  // An original price alone is enough for a breakdown, with a total of 0; without one there is no
  // breakdown at all.
  EXPECT_EQ(CraftCardConfirmDialog::Breakdown(noTotal, {})->Total, 0);
  EXPECT_EQ(CraftCardConfirmDialog::Breakdown({}, {}), std::nullopt) << "no price to show";
}

TEST(CraftCardDialogTest, ButtonLabelAndCostSlots) {
  CraftingInfo::RecipeInfo recipe;
  recipe.ReplacementCost = std::vector<CraftingAmount>{{kGold, 60}, {kRed, 2}};
  // Five costs for four slots, with a zero amount in between and materials 4 and 5 missing from
  // the stock.
  recipe.Costs = std::vector<CraftingAmount>{
      {kRed, 2}, {kGold, 0}, {CraftingCurrency{4}, 5}, {kGold, 1}, {CraftingCurrency{5}, 9}};
  const CraftingInfo info = WithStock({{kGold, 45}, {kRed, -3}});
  const std::string label = CraftCardDialog::CraftButtonLabel(recipe, info);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(
      label.rfind(
          R"(<sprite="Custom" name="CraftingCurrency9"> 45/60 <sprite="Custom" name="CraftingCurrency3"> 0/2 )",
          0),
      0u)
      << label;
  const std::string craftText = Localization::GetLocalizedString("craft_button");
  EXPECT_EQ(label.substr(label.size() - craftText.size()), craftText) << "the localised craft text follows";
  EXPECT_EQ(CraftCardDialog::CraftButtonLabel({}, info).find("<sprite"), std::string::npos);

  const auto slots = CraftCardDialog::CostSlots(recipe, info, true);
  EXPECT_TRUE(slots[0].Visible);
  EXPECT_EQ(slots[0].CountText, "0/2") << "a negative stock is shown as 0";
  EXPECT_FALSE(slots[1].Visible) << "a cost of 0 hides its slot";
  EXPECT_EQ(slots[2].CountText, "0/5");
  EXPECT_TRUE(slots[3].Visible);
  EXPECT_TRUE(slots[3].ShowRequestButton);
  CraftingInfo::RecipeInfo one;
  one.Costs = std::vector<CraftingAmount>{{kRed, 2}};
  const auto few = CraftCardDialog::CostSlots(one, info, false);
  EXPECT_FALSE(few[0].ShowRequestButton);
  EXPECT_FALSE(few[1].Visible || few[2].Visible || few[3].Visible);
}

TEST(CraftCardDialogTest, CountdownRunsOnlyWhileARequestIsKnownToBeDue) {
  const DateTime now = DateTime(DateTimeTicks(1'000'000'000'000));
  const DateTime soon = now + std::chrono::seconds(30);
  struct Case {
    bool model, team, can;
    DateTime next;
    bool shows;
  };
  // The first row shows the countdown. The others vary one input from it, down to the limit
  // itself: 1 s ahead is not enough, 1001 ms is.
  const std::vector<Case> cases = {
      {true, true, false, soon, true},
      {false, true, false, soon, false},
      {true, false, false, soon, false},
      {true, true, true, soon, false},
      {true, true, false, DateTime::max(), false},
      {true, true, false, now + std::chrono::seconds(1), false},
      {true, true, false, now + std::chrono::milliseconds(1001), true},
      {true, true, false, now - std::chrono::seconds(5), false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(CraftCardDialog::ShowsRequestCountdown(c.model, c.team, c.can, c.next, now), c.shows) << i;
  }
}

TEST(CraftingItemListTest, TheSeventhMaterialMovesToTheEndOnlyWhenThereAreSeven) {
  std::vector<CraftingAmount> ten;
  // Built from 9 down to 0, so the expected order also shows that the list is sorted. The seventh
  // entry after sorting is 6, which then moves behind 9.
  for (int32_t n = 9; n >= 0; --n) ten.push_back({CraftingCurrency{n}, n * 10});
  std::string order;
  for (const auto& a : CraftingItemList::LayoutOrder(ten))
    order += std::to_string(static_cast<int32_t>(a.Currency));
  EXPECT_EQ(order, "0123457896");

  std::vector<CraftingAmount> three = {
      {CraftingCurrency{2}, 1}, {CraftingCurrency{0}, 1}, {CraftingCurrency{1}, 1}};
  order.clear();
  for (const auto& a : CraftingItemList::LayoutOrder(three))
    order += std::to_string(static_cast<int32_t>(a.Currency));
  EXPECT_EQ(order, "012") << "a short inventory is laid out as it is";
  EXPECT_TRUE(CraftingItemList::LayoutOrder({}).empty());
}

}  // namespace
}  // namespace Corvane

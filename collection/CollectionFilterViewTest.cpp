/*
 * Checks the view's query rules without any toggles or engine objects. A small Panel records each
 * published request, so the tests can tell an edit, which publishes, from showing a query, which
 * does not. They cover the open-ended cost, the hero sets behind "Signature" and the two ways of
 * clearing.
 */
#include "collection/CollectionFilterView.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

// A panel that counts what it publishes.
struct Panel {
  CollectionFilterView view;
  std::vector<CollectionRequest> published;
  Panel() {
    view.OnRequestChanged.Add(
        this, [this](const CollectionRequest& r, CollectionFilterView*) { published.push_back(r); });
  }
  // The handler captures this Panel, so it is removed before the members go.
  ~Panel() { view.OnRequestChanged.RemoveAll(this); }
};

TEST(CollectionFilterViewTest, CostSevenStandsForSevenUpAndFoldsBack) {
  Panel p;
  p.view.ToggleCost("7");
  ASSERT_EQ(p.published.size(), 1u);
  std::vector<int32_t> sevenUp;
  // One press on 7 must send 14 costs, 7 to 20, in a single publish.
  for (int32_t c = 7; c <= 20; ++c) sevenUp.push_back(c);
  EXPECT_EQ(p.published.back().Costs(), sevenUp);

  Panel shown;
  // Feeds the expanded request into a second panel to prove the round trip ends at the single 7.
  shown.view.InitializeFromRequest(p.published.back());
  EXPECT_TRUE(shown.published.empty()) << "showing a query publishes nothing";
  EXPECT_EQ(shown.view.Costs, std::vector<int32_t>{7});
  EXPECT_TRUE(shown.view.IsCostSet("7"));
  EXPECT_FALSE(shown.view.IsCostSet("8"));

  CollectionRequest nine;
  nine.Costs({2, 9});
  shown.view.InitializeFromRequest(nine);
  EXPECT_EQ(shown.view.Costs, std::vector<int32_t>{2}) << "9 without 7 shows no toggle for it";

  struct Case {
    const char* key;
    std::vector<int32_t> costs;
  };
  // Each key gets a fresh panel, so the one publish counted belongs to that key alone.
  for (const Case& c : std::vector<Case>{{"x", {}}, {"", {}}, {"3 ", {}}, {"99999999999", {}}, {"3", {3}}}) {
    Panel q;
    q.view.ToggleCost(c.key);
    EXPECT_EQ(q.view.Costs, c.costs) << c.key;
    EXPECT_EQ(q.published.size(), 1u) << "published either way: " << c.key;
  }
}

TEST(CollectionFilterViewTest, SignatureFlipsEachHeroSet) {
  const auto& names = CollectionFilterView::SignatureSetNames();
  ASSERT_EQ(names.size(), 24u);
  EXPECT_EQ(names.front(), "Rukan");
  EXPECT_EQ(names.back(), "Tarvik");

  Panel p;
  EXPECT_FALSE(p.view.IsCardSetSet("Signature"));
  p.view.ToggleSet("Signature");
  EXPECT_EQ(p.view.CardSets, names);
  EXPECT_TRUE(p.view.IsCardSetSet("Signature"));
  const auto sent = p.published.back().CardSets();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "Signature"), 0) << "the pseudo-set never reaches the query";
  p.view.ToggleSet("Signature");
  EXPECT_TRUE(p.view.CardSets.empty());

  // Base stays, Rukan goes and the other 23 hero sets come, which makes the 24 checked below.
  p.view.ToggleSet("Base");
  p.view.ToggleSet("Rukan");
  p.view.ToggleSet("Signature");
  EXPECT_FALSE(p.view.IsCardSetSet("Rukan")) << "a selected hero set goes";
  EXPECT_TRUE(p.view.IsCardSetSet("Dolmak")) << "the others come";
  EXPECT_TRUE(p.view.IsCardSetSet("Base")) << "other sets stay";
  EXPECT_EQ(p.view.CardSets.size(), 24u);
}

TEST(CollectionFilterViewTest, SelectNonePublishesTheEmptyQueryAndSelectAllPublishesNothing) {
  Panel p;
  p.view.ToggleColor("Red");
  p.view.ToggleType("Land");
  // Writing the fields directly raises no event; GetRequest picks them up because it reads the
  // current state.
  p.view.Keyword = "imp";
  p.view.VariationId = "Foil";
  const CollectionRequest full = p.view.GetRequest();
  EXPECT_EQ(full.Colors(), std::vector<std::string>{"Red"});
  EXPECT_EQ(full.TextSearch, "imp");
  EXPECT_EQ(full.VariationId, "Foil");

  // Drops the publishes of the two toggles above, so the loop below judges just those of
  // SelectNone.
  p.published.clear();
  p.view.SelectNone();
  ASSERT_FALSE(p.published.empty());
  for (const auto& r : p.published) {
    EXPECT_TRUE(r.Colors().empty() && r.Types().empty() && r.Costs().empty());
    EXPECT_EQ(r.TextSearch, "");
    EXPECT_EQ(r.VariationId, std::nullopt);
  }

  // Selects something first, so the empty Colors below shows that SelectAll really cleared it.
  p.view.ToggleColor("Blue");
  p.published.clear();
  p.view.SelectAll();
  EXPECT_TRUE(p.published.empty());
  EXPECT_TRUE(p.view.Colors.empty());
}

}  // namespace
}  // namespace Corvane

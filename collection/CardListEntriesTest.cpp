/*
 * Checks how groups are cut into headers and rows, and when SetCards asks for a rebuild, a scroll
 * reset or neither. Helpers build small lists with predictable ids. The SetCards calls within a
 * test build on each other, a call being judged against the entries and choices that earlier ones
 * left, so their order matters.
 */
#include "collection/CardListEntries.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

std::shared_ptr<CardCollectionInfo> Item(std::string id, int32_t count = 1) {
  auto info = std::make_shared<CardCollectionInfo>();
  info->CardId = std::move(id);
  info->OwnedCount = count;
  return info;
}

// Ids are the name and the index, so two groups of one name share ids: groups named a with five
// and with six cards both start with a0 to a4.
CardCollectionGroup Group(std::string name, int n, int32_t count = 1) {
  CardCollectionGroup g{std::move(name), {}};
  for (int i = 0; i < n; ++i) g.Cards.push_back(Item(g.Name + std::to_string(i), count));
  return g;
}

CardListEntries::Groups List(std::vector<CardCollectionGroup> groups) {
  return std::make_shared<const std::vector<CardCollectionGroup>>(std::move(groups));
}

// "H:name R4 R4 R1 ..." for compact comparison.
std::string Shape(const std::vector<CardListData>& entries) {
  std::string out;
  for (const auto& e : entries) {
    if (!out.empty()) out += " ";
    if (const auto* h = std::get_if<CardListHeader>(&e)) out += "H:" + h->HeaderTitle;
    if (const auto* r = std::get_if<CardListCardRow>(&e)) out += "R" + std::to_string(r->Cards.size());
  }
  return out;
}

TEST(CardListEntriesTest, GroupsBecomeHeadersAndRowsThatNeverMixGroups) {
  struct Case {
    int32_t perRow;
    std::string expected;
  };
  // The empty group must leave no header; nine and four cards give full and partial rows across
  // the cases.
  const std::vector<CardCollectionGroup> groups = {Group("a", 9), Group("empty", 0), Group("b", 4)};
  for (const Case& c : std::vector<Case>{{4, "H:a R4 R4 R1 H:b R4"},
                                         {1, "H:a R1 R1 R1 R1 R1 R1 R1 R1 R1 H:b R1 R1 R1 R1"},
                                         {10, "H:a R9 H:b R4"},
                                         {0, ""}})
    EXPECT_EQ(Shape(CardListEntries::BuildEntries(groups, c.perRow)), c.expected) << c.perRow;

  CardListEntries loader;
  EXPECT_EQ(loader.SetCards(List(groups), 0, nullptr, "New+Owned+All", 0), std::nullopt) << "no row template";
  loader.SetCards(List(groups), 4, nullptr, "New+Owned+All", 0);
  EXPECT_EQ(loader.GetTemplateNameForElement(0, "row", "header"), "header");
  EXPECT_EQ(loader.GetTemplateNameForElement(1, "row", "header"), "row");
  // The cut at four gives six entries, 0 to 5, so 6 is the first index outside.
  EXPECT_EQ(loader.GetTemplateNameForElement(6, "row", "header"), std::nullopt);
  EXPECT_EQ(loader.GetTemplateNameForElement(-1, "row", "header"), std::nullopt);
}

TEST(CardListEntriesTest, ScrollPositionResetsOnAChangedChoiceOnly) {
  const CardListEntries::Groups groups = List({Group("a", 5)});
  // Only their addresses are used, as the identities of two queries.
  int filterA = 0, filterB = 0;
  CardListEntries loader;
  // It is true by default and would force a rebuild and a reset on every call below.
  loader.AlwaysRebuildCardList = false;

  auto first = loader.SetCards(groups, 4, &filterA, "New+Owned+All", 0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->Rebuild && first->ResetScrollPos && first->FilterHasChanged);
  // One header and rows of four and one.
  EXPECT_EQ(first->Count, 3u);

  // Counts only: refilled in place, position kept.
  auto counts = loader.SetCards(List({Group("a", 5, 3)}), 4, &filterA, "New+Owned+All", 0);
  EXPECT_FALSE(counts->Rebuild);
  EXPECT_FALSE(counts->FilterHasChanged);

  // A new query with the same choices: filterHasChanged, position kept.
  auto query = loader.SetCards(List({Group("a", 6)}), 4, &filterB, "New+Owned+All", 0);
  // Six cards still make three entries, but the second row grows from one card to two.
  EXPECT_TRUE(query->Rebuild);  // a changed id in the second row
  EXPECT_TRUE(query->FilterHasChanged);
  EXPECT_FALSE(query->ResetScrollPos);

  // A changed sort mode resets the position.
  auto sorted = loader.SetCards(List({Group("b", 6)}), 4, &filterB, "Cost+Owned+All", 0);
  EXPECT_TRUE(sorted->Rebuild && sorted->ResetScrollPos);

  // A graphics quality change rebuilds equal lists.
  auto quality = loader.SetCards(List({Group("b", 6)}), 4, &filterB, "Cost+Owned+All", 2);
  EXPECT_TRUE(quality->Rebuild);
  EXPECT_FALSE(quality->ResetScrollPos);

  loader.AlwaysRebuildCardList = true;
  // Same arguments and equal entries as the call before; only the flag differs.
  auto always = loader.SetCards(List({Group("b", 6)}), 4, &filterB, "Cost+Owned+All", 2);
  EXPECT_TRUE(always->Rebuild && always->ResetScrollPos);
}

TEST(CardListEntriesTest, TheSameListAgainIsNeitherBuiltNorCompared) {
  const CardListEntries::Groups groups = List({Group("a", 9), Group("b", 4)});
  int filter = 0;
  CardListEntries loader;
  loader.AlwaysRebuildCardList = false;
  ASSERT_TRUE(loader.SetCards(groups, 4, &filter, "Cost+All+All", 2)->Rebuild);
  // The address of the first row's cards tells a newly built list from a kept one: SetCards builds
  // new entries while the old ones still exist, so a new row cannot reuse the address.
  const auto row = [&loader] { return std::get<CardListCardRow>(loader.Entries()[1]).Cards.data(); };
  const auto* built = row();

  // Every frame while the list scrolls: the same list, cut the same way.
  for (int frame = 0; frame < 3; ++frame) {
    const auto again = loader.SetCards(groups, 4, &filter, "Cost+All+All", 2);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Rebuild || again->ResetScrollPos || again->FilterHasChanged);
    EXPECT_EQ(again->Count, 6u);
    EXPECT_EQ(row(), built) << "the entries were built again";
  }

  // Anything else is built and compared as before: an equal new list, another
  // cut, another quality level, no list.
  EXPECT_FALSE(loader.SetCards(List(*groups), 4, &filter, "Cost+All+All", 2)->Rebuild);
  EXPECT_NE(row(), built);
  // The shortcut needs the same cut; seven entries instead of six already differ in size.
  EXPECT_TRUE(loader.SetCards(groups, 3, &filter, "Cost+All+All", 2)->Rebuild);
  EXPECT_EQ(Shape(loader.Entries()), "H:a R3 R3 R3 H:b R3 R1");
  // Same list and cut, so the quality level alone causes this rebuild.
  EXPECT_TRUE(loader.SetCards(groups, 3, &filter, "Cost+All+All", 1)->Rebuild);
  // A null list counts as empty, so seven entries shrink to none.
  const auto none = loader.SetCards(nullptr, 3, &filter, "Cost+All+All", 1);
  EXPECT_TRUE(none->Rebuild);
  EXPECT_EQ(none->Count, 0u);
}

}  // namespace
}  // namespace Corvane

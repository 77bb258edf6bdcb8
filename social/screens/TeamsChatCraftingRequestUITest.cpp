#include "social/screens/TeamsChatCraftingRequestUI.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "collection/CraftingInfo.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"

namespace {

using namespace Corvane;
using Corvane::UI::Teams::NextRequestCount;
using Corvane::UI::Teams::TeamsChatCraftingRequestUI;
using namespace std::chrono_literals;

TEST(MaterialRequestTest, TheBarFillsByProgressOverGoalAndAMissingGoalIsFull) {
  struct Case {
    int32_t progress, goal;
    float fill;
  };
  for (const Case& c : {Case{3, 10, 0.3f}, Case{10, 10, 1}, Case{12, 10, 1}, Case{-2, 10, 0}, Case{0, 0, 1},
                        Case{5, -3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.progress << "/" << c.goal);
    const float fill = TeamsChatCraftingRequestUI::Fill(c.progress, c.goal);
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_FLOAT_EQ(fill, c.fill);
  }
}

TEST(MaterialRequestTest, CooldownsReadAsDaysHoursMinutesSeconds) {
  struct Case {
    std::chrono::duration<double> left;
    const char* text;
  };
  for (const Case& c : {Case{24h + 2h + 3min + 4.9s, "1:2:03:04"}, Case{59s, "0:00:59"},
                        Case{2h + 3min + 4s, "2:03:04"}, Case{0s, "0:00:00"}, Case{-5s, "0:00:00"},
                        Case{std::chrono::duration<double>(1e300), "104166666666:16:00:00"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TeamsChatCraftingRequestUI::FormatCooldown(c.left), c.text);
  }
}

TEST(MaterialRequestTest, TheRequestButtonCountsDownUntilARequestMayBeMade) {
  Corvane::Test::ScopedTextSource texts{{"teamsRequestMaterials", "Request"}};
  const DateTime now = DateTime{} + std::chrono::hours(1000);
  struct Case {
    bool canCreate;
    std::chrono::duration<double> left;
    bool interactable;
    const char* text;
  };
  for (const Case& c : {Case{true, 5h, true, "Request"}, Case{false, 2h + 3min + 4.5s, false, "2:03:04"},
                        Case{false, 0.4s, true, "Request"}, Case{false, -1h, true, "Request"}}) {
    SCOPED_TRACE(c.text);
    auto button = TeamsChatCraftingRequestUI::RequestMaterialsButton(
        c.canCreate, now + std::chrono::duration_cast<DateTimeTicks>(c.left), now);
    EXPECT_EQ(button.interactable, c.interactable);
    EXPECT_EQ(button.text, c.text);
  }
}

TEST(MaterialRequestTest, NamesSplitAtTheHash) {
  Corvane::Test::ScopedTextSource texts{{"teamChatYou", "You"}};
  struct Case {
    std::optional<std::string> name;
    bool self;
    const char *username, *id;
  };
  for (const Case& c : {Case{"Name#1234", false, "Name", "#1234"}, Case{"Name#1234", true, "You", ""},
                        Case{"Plain", false, "Plain", ""}, Case{std::nullopt, false, "", ""},
                        Case{"A#1#2", false, "A", "#1"}, Case{"#9", false, "", "#9"}}) {
    SCOPED_TRACE(c.name.value_or("(none)"));
    auto names = TeamsChatCraftingRequestUI::SplitName(c.name, c.self);
    EXPECT_EQ(names.username, c.username);
    EXPECT_EQ(names.usernameId, c.id);
  }
}

TEST(MaterialRequestTest, TheWidgetCountsDonatableRequestsAndDuelsAboveTheView) {
  CraftingInfo info;
  info.PlayerInfo.CraftingInventory = std::vector<CraftingAmount>{{CraftingCurrency{1}, 5}};
  auto donation = [](bool allowed, int32_t amount) {
    Net::DonationRequestBlock b;
    b.AllowedToDonate = allowed;
    b.DonationCurrency = CraftingCurrency{1};
    b.DonationAmount = amount;
    return b;
  };
  const Net::DonationRequestBlock older = donation(true, 2), newer = donation(true, 5),
                                  blocked = donation(false, 1), tooDear = donation(true, 6),
                                  below = donation(true, 1);
  const Net::DuelRequestBlock duel;
  Net::ChatMessage chat;
  // Oldest first; list indexes 6..0. Shown rows are indexes 0..2.
  const std::vector<NextRequestCount::Row> rows = {{&older},          {&blocked},         {&tooDear},
                                                   {&newer, false},   {&chat, true, 500}, {&duel, true, 300},
                                                   {&below, true, 10}};
  auto two = NextRequestCount::For(rows, 2, 200, &info);
  EXPECT_EQ(two.count, 3);
  EXPECT_EQ(two.targetIndex, 1) << "the nearest is the duel reaching above the top";
  EXPECT_TRUE(two.targetIsDuel);
  auto donations = NextRequestCount::For({rows[0], rows[3], rows[6]}, 0, 200, &info);
  EXPECT_EQ(donations.count, 2);
  EXPECT_EQ(donations.targetIndex, 1);
  EXPECT_FALSE(donations.targetIsDuel);
  EXPECT_EQ(NextRequestCount::For(rows, 2, 200, nullptr).count, 1)
      << "without crafting information only the duel";
}

}  // namespace

/*
 * Checks the material request row of the team chat at three depths: its static helpers alone, a
 * row stepped through its animations, and a row loading sprites from an asset bundle. The first
 * group runs tables of cases with no scene. RequestRow wires a row by hand and steps frames of a
 * chosen length, so the bar's position can be predicted from elapsed time. RowIcons waits on loads
 * instead, polling LoadedRequestId until it is filled. Both fixtures call Configure repeatedly on
 * one row object, because what one set-up leaves for the next is much of what is tested.
 */
#include "social/screens/TeamsChatCraftingRequestUI.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "app/StageTestSupport.h"
#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/MetaTestSupport.h"
#include "social/DonationRequestBlock.h"
#include "social/DuelRequestBlock.h"
#include "social/screens/TeamsChatMenu.h"
#include "social/screens/TeamsNextRequestWidget.h"
#include "ui/InfiniteScrollerWrapper.h"

namespace {

using namespace Corvane;
using Corvane::UI::Teams::NextRequestCount;
using Corvane::UI::Teams::TeamsChatCraftingRequestUI;
using namespace std::chrono_literals;

// The ratio is clamped to 0..1: 12 of 10 gives 1 and -2 of 10 gives 0. A goal of zero or less
// skips the division and counts as full, so 0 of 0 gives 1 where a plain float division would give
// NaN.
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

// Fractions of a second are dropped (4.9 s reads as 04), the days part appears only from one day
// up, and hours are not padded while minutes and seconds are. Negative time reads as zero. The
// 1e300 case pins an upper cap: 104166666666 days and 16 hours are 2.5e12 hours, or 9e15 seconds,
// so a huge value must be limited before it is turned into an integer.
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

// When canCreate is true the remaining time is ignored, as the 5 h case shows. Otherwise the whole
// seconds left decide: 0.4 s counts as none, so the button is already usable and never shows a
// countdown of 0:00:00.
TEST(MaterialRequestTest, TheRequestButtonCountsDownUntilARequestMayBeMade) {
  Corvane::Test::ScopedTextSource texts{{"teamsRequestMaterials", "Request"}};
  // Starting 1000 hours in keeps the case that ended an hour ago later than the default DateTime.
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

// The name ends at the first hash, and the id keeps its hash but stops before a second one: A#1#2
// gives A and #1. For the local player the localized word replaces the name and the id is left
// empty; a missing name gives two empty strings.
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

// A donation counts when it is allowed and the inventory covers its amount, a duel counts without
// either test, and a plain chat line never counts. Rows inside the shown range count only when
// they reach above the top of the view.
TEST(MaterialRequestTest, TheWidgetCountsDonatableRequestsAndDuelsAboveTheView) {
  CraftingInfo info;
  // The player holds 5 of currency 1, so newer, which asks for exactly 5, is still affordable
  // while tooDear, at 6, is not.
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
  // With 2 as the highest shown index and 200 as the top, older (index 6) and newer (index 3)
  // count as being beyond the shown rows, and the duel (index 1) counts because its 300 exceeds
  // 200. That makes 3. The chat line is higher still at 500 but is no request, and below stays out
  // at 10.
  auto two = NextRequestCount::For(rows, 2, 200, &info);
  EXPECT_EQ(two.count, 3);
  EXPECT_EQ(two.targetIndex, 1) << "the nearest is the duel reaching above the top";
  EXPECT_TRUE(two.targetIsDuel);
  // The three picked rows get new indexes, 2, 1 and 0, because an index follows from the position
  // in the list passed in. Only index 0 is shown and it lies under the top, which leaves two
  // donations, the nearer one at index 1.
  auto donations = NextRequestCount::For({rows[0], rows[3], rows[6]}, 0, 200, &info);
  EXPECT_EQ(donations.count, 2);
  EXPECT_EQ(donations.targetIndex, 1);
  EXPECT_FALSE(donations.targetIsDuel);
  EXPECT_EQ(NextRequestCount::For(rows, 2, 200, nullptr).count, 1)
      << "without crafting information only the duel";
}

}  // namespace

namespace RequestRowAnimation {

// A request row under a chat screen that never starts (only its stall flag
// is read), with a bar, the received count and a donate button.
struct RequestRow : ::testing::Test {
  RequestRow() {
    menu = engine::GameObject::Create("Chat")->AddComponent<UI::Teams::TeamsChatMenu>();
    // Deactivating the menu before the first frame is what keeps it from starting.
    menu->gameObject().SetActive(false);
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("ChatDialog_CraftingRequest");
    row = go->AddComponent<TeamsChatCraftingRequestUI>();
    row->ChatMenu = menu;
    row->_progressSlider = go->AddComponent<engine::Image>();
    row->_receivedCount = engine::Ref<engine::TextGraphic>(
        engine::GameObject::Create("Received")->AddComponent<engine::UiMeshText>().get());
    row->_donateButton = engine::GameObject::Create("Donate")->AddComponent<engine::Button>();
    row->_donationRewardFX = engine::GameObject::Create("RewardFX")->AddComponent<engine::ParticleSystem>();
    // With automatic play off, the emission seen later can only come from PlayDonationRewardFX.
    row->_donationRewardFX->main().playOnAwake = false;
    engine::Ref<engine::GameObject> list = engine::GameObject::Create("List");
    list->AddComponent<engine::ScrollRect>();
    list->AddComponent<engine::ListView>();
    row->List = list->AddComponent<UI::InfiniteScrollerWrapper>();
    // The frame runs after all fields are wired, so each test begins with a row that has already
    // been through one.
    stage.Frame();
  }
  // The id is the same for every block, so repeated set-ups in these tests are for one and the
  // same request.
  static Net::DonationRequestBlock Block(int32_t progress, int32_t goal) {
    Net::DonationRequestBlock b;
    b.Id = "r1";
    b.ExternalPlayerId = "ext-2";
    b.Progress = progress;
    b.Goal = goal;
    return b;
  }
  // The stage is declared ahead of the references: members are built in this order and destroyed
  // in reverse, so menu and row are released while the stage still exists.
  Corvane::Test::Stage stage;
  Corvane::Test::ScopedTextSource texts{{"teamDonationsReceived", "{0} of {1}"}};
  engine::Ref<UI::Teams::TeamsChatMenu> menu;
  engine::Ref<TeamsChatCraftingRequestUI> row;
};

// The block carries the old progress and the gain is passed separately. In the first case 3 of 10
// with a gain of 2 runs from 0.3 through 0.4 to 0.5 and leaves the chat alone; in the second 8 + 2
// reaches the goal of 10, so the stall flag goes up.
TEST_F(RequestRow, AGainAnimatesFromTheOldProgressAndAGainToTheGoalStallsTheChatUntilTheRowHasLeft) {
  struct Case {
    int32_t progress, gain, goal;
    float midFill, endFill;
    bool stalls;
  };
  for (const Case& c : {Case{3, 2, 10, 0.4f, 0.5f, false}, Case{8, 2, 10, 0.9f, 1.0f, true}}) {
    SCOPED_TRACE(testing::Message() << c.progress << "+" << c.gain << " of " << c.goal);
    row->Configure(Block(c.progress, c.goal), 5, nullptr, nullptr, false, c.gain);
    EXPECT_FLOAT_EQ(row->_progressSlider->fillAmount(), static_cast<float>(c.progress) / c.goal)
        << "the bar starts at the old progress";
    // The flag is read before any frame has run: Configure itself must raise it, or a refresh
    // could remove the row before its animation is seen.
    EXPECT_EQ(menu->StallChatRefresh, c.stalls);
    for (int i = 0; i < 5; ++i) stage.Frame(0.05f);  // half of the 0.5 s
    // The fill moves 0.2 in ten frames, 0.02 a frame, so the tolerance is about half a frame's
    // step.
    EXPECT_NEAR(row->_progressSlider->fillAmount(), c.midFill, 0.011f);
    EXPECT_TRUE(row->Animating());
    // Thirteen frames of 0.05 s make 0.65 s, safely past the 0.5 s the animation lasts.
    for (int i = 0; i < 8; ++i) stage.Frame(0.05f);
    EXPECT_FALSE(row->Animating());
    EXPECT_FLOAT_EQ(row->_progressSlider->fillAmount(), c.endFill);
    EXPECT_EQ(row->_receivedCount->text(),
              std::to_string(c.progress + c.gain) + " of " + std::to_string(c.goal));
    EXPECT_EQ(menu->StallChatRefresh, c.stalls) << "the refresh waits for the exit animation";
    if (!c.stalls) continue;
    // The exit animation's events: the reward effect plays, the watcher ends
    // after its stop, stops the effect and lets the refresh go on.
    row->PlayDonationRewardFX();
    row->StartResizeAnimWatcher();
    stage.Frame();
    EXPECT_TRUE(row->_donationRewardFX->isEmitting());
    EXPECT_TRUE(menu->StallChatRefresh);
    // The stop only takes effect when the watcher next runs, hence the frame before the flag and
    // the effect are checked.
    row->StopResizeAnimWatcher();
    stage.Frame();
    EXPECT_FALSE(row->_donationRewardFX->isEmitting());
    EXPECT_FALSE(menu->StallChatRefresh);
    // Without a list the watcher has nothing to follow: it ends at once and
    // never leaves the chat stalled.
    row->Configure(Block(c.progress, c.goal), 5, nullptr, nullptr, false, c.gain);
    // Twelve frames, 0.6 s, finish the second gain so that the stall is again waiting only for the
    // exit watcher.
    for (int i = 0; i < 12; ++i) stage.Frame(0.05f);
    ASSERT_TRUE(menu->StallChatRefresh);
    auto list = row->List;
    row->List = nullptr;
    row->StartResizeAnimWatcher();
    // No frame is run in between, so the flag has to be cleared inside StartResizeAnimWatcher
    // itself.
    EXPECT_FALSE(menu->StallChatRefresh);
    row->List = list;
  }
}

// The first set-up would move the bar from 0.1 to 0.5. The second arrives after one frame and must
// end that movement; the twelve frames that follow are long enough for a surviving animation to
// pull the bar away from 0.6.
TEST_F(RequestRow, ASetUpDuringAnAnimationStopsItAndOneWithoutGainAnimatesNothing) {
  row->Configure(Block(1, 10), 5, nullptr, nullptr, false, 4);
  stage.Frame(0.05f);
  ASSERT_TRUE(row->Animating());
  row->Configure(Block(6, 10), 5, nullptr, nullptr, false, 0);
  EXPECT_FALSE(row->Animating());
  for (int i = 0; i < 12; ++i) stage.Frame(0.05f);
  EXPECT_FLOAT_EQ(row->_progressSlider->fillAmount(), 0.6f) << "the stopped animation writes nothing more";
  EXPECT_FALSE(menu->StallChatRefresh);

  // Progress and goal are both zero here while the gain is 3, so every step of the animation has
  // to go through the missing-goal rule as well.
  Net::DonationRequestBlock empty = Block(0, 0);
  row->Configure(empty, 5, nullptr, nullptr, false, 3);
  for (int i = 0; i < 12; ++i) stage.Frame(0.05f);
  EXPECT_FLOAT_EQ(row->_progressSlider->fillAmount(), 1.0f)
      << "a request without a goal shows full, never NaN";
  EXPECT_FALSE(row->_donateButton->interactable()) << "no crafting information: nothing to donate";
}

}  // namespace RequestRowAnimation

namespace RequestRowIcons {

// A request row beside an application object whose asset loader has the
// crafting bundle open; the three icon images start shown with no sprite.
struct RowIcons : Corvane::Test::MetaTest {
  RowIcons() : MetaTest(Corvane::Test::GatewayLink::InMemory) {}
  void SetUp() override {
    MetaTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the failure has to
    // be tested here before its services are used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenContentBundle("crafting"));
    row =
        engine::GameObject::Create("ChatDialog_CraftingRequest")->AddComponent<TeamsChatCraftingRequestUI>();
    // The loop goes over the addresses of the fields, so each new image is assigned to the row's
    // own reference and not to a copy.
    for (auto* image : {&row->_itemIcon, &row->_yourMatIcon, &row->_donateMatIcon})
      *image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  }
  static Net::DonationRequestBlock Request(const std::string& id, int32_t requested, int32_t donated) {
    Net::DonationRequestBlock b;
    b.Id = id;
    b.RequestedCurrency = CraftingCurrency{requested};
    b.DonationCurrency = CraftingCurrency{donated};
    b.Goal = 10;
    return b;
  }
  // Each icon as "<sprite name>" when shown, "off" when its image is disabled.
  std::vector<std::string> Icons() const {
    std::vector<std::string> out;
    // An image that is enabled without a sprite is reported as "no sprite", which keeps it apart
    // from a hidden one in a failed comparison.
    for (const auto& image : {row->_itemIcon, row->_yourMatIcon, row->_donateMatIcon})
      out.push_back(!image->enabled() ? "off" : image->sprite() ? image->sprite()->name() : "no sprite");
    return out;
  }
  engine::Ref<TeamsChatCraftingRequestUI> row;
};

// The item icon follows the requested currency and the other two follow the donated one, so
// request r2 with currencies 3 and 4 reads 3, 4, 4.
TEST_F(RowIcons, EachRequestLoadsItsThreeIconsOnceAndAnotherRequestStartsThemOver) {
  row->Configure(Request("r1", 1, 2), 5, nullptr, nullptr, false, 0);
  EXPECT_EQ(Icons(), (std::vector<std::string>{"off", "off", "off"})) << "hidden while they load";
  // Another request on the same row object before the first's icons came.
  row->Configure(Request("r2", 3, 4), 5, nullptr, nullptr, false, 0);
  // LoadedRequestId is filled once a request's icons are done. The first id seen must be r2, which
  // shows that the abandoned load of r1 did not report itself as finished.
  ASSERT_TRUE(RunUntil([&] { return !row->LoadedRequestId().empty(); }));
  EXPECT_EQ(row->LoadedRequestId(), "r2");
  EXPECT_EQ(Icons(), (std::vector<std::string>{"currency_icon_3", "currency_icon_4", "currency_icon_4"}));

  // The same request again keeps its icons: nothing is hidden or reloaded.
  row->Configure(Request("r2", 3, 4), 5, nullptr, nullptr, false, 0);
  // Nothing is run between the set-up and this check, so a reload would be caught with the icons
  // still off.
  EXPECT_EQ(Icons(), (std::vector<std::string>{"currency_icon_3", "currency_icon_4", "currency_icon_4"}));
  EXPECT_EQ(row->LoadedRequestId(), "r2");

  // A material without an icon leaves its image off; the others show.
  row->Configure(Request("r3", 99, 1), 5, nullptr, nullptr, false, 0);
  // A different request clears the loaded id at once, which is what makes the wait below
  // meaningful.
  EXPECT_TRUE(row->LoadedRequestId().empty());
  ASSERT_TRUE(RunUntil([&] { return !row->LoadedRequestId().empty(); }));
  EXPECT_EQ(row->LoadedRequestId(), "r3");
  // Currency 99 has no sprite, yet the load still completes and records r3: one missing icon must
  // not hold back the others.
  EXPECT_EQ(Icons(), (std::vector<std::string>{"off", "currency_icon_1", "currency_icon_1"}));
}

}  // namespace RequestRowIcons

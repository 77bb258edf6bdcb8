/*
 * Runs the quest dialog, the discard dialogue and the quest progress dialog against data held in a
 * local store. SetUp builds the templates in code, and a test calls Show on one of them and then
 * steps frames with RunUntil, because the screens do their work over several frames. To change the
 * data, a test writes to the store first and invalidates the view model afterwards. Request counts
 * taken with CountTo show that repeated input is sent once. The last fixture runs the same stage
 * under the tutorial.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "progression/ScreenTestSupport.h"
#include "progression/quests/DiscardQuestDialogue.h"
#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestDialog.h"
#include "progression/quests/QuestProgressDialog.h"
#include "progression/quests/QuestStageTestSupport.h"
#include "progression/quests/QuestTile.h"
#include "rewards/RewardsDialog.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;
// The tile widget; the name Quest is the test support's record maker here.
using Tile = Corvane::Quest;

// The quest screens over the quest and forge view models of the local
// gateway, on the application's dialog stack: a tile template with its
// texts, bar, buttons and background, the quest dialog with its three
// sections, forge bar and rewards dialog, and the quest progress dialog.
class QuestScreensTest : public QuestStageTest {
 protected:
  void SetUp() override {
    QuestStageTest::SetUp();
    // Made before the dialogs because both take it as their quest prefab. A test that adds a
    // component to this tile before calling Show therefore changes the popups and list tiles made
    // from it.
    tile = NewTile();
    rewards = DialogTemplate<RewardsDialog>("RewardsDialog");
    dialog = DialogTemplate<QuestDialog>("QuestDialog");
    engine::GameObject& d = dialog->gameObject();
    dialog->_questPrefab = tile;
    dialog->_rewardsDialog = rewards;
    dialog->_questsCanvasGroup = Child(d, "List")->AddComponent<engine::CanvasGroup>();
    dialog->_pinnedQuestContainer = &Child(d, "Pinned")->transform();
    dialog->_rotatingQuestContainer = &Child(d, "Rotating")->transform();
    dialog->_teamEffortChallengesContainer = &Child(d, "Team")->transform();
    dialog->_questTimerText = Child(d, "Timer")->AddComponent<engine::Text>();
    dialog->_teamEffortChallengesTimerText = Child(d, "TeamTimer")->AddComponent<engine::Text>();
    dialog->_lineBreak = Child(d, "LineBreak");
    dialog->_forgeSelect = Child(d, "ForgeSelect");
    dialog->_forgeProgress = Child(d, "ForgeProgress");
    dialog->_forgeProgressFill = Child(d, "ForgeFill")->AddComponent<engine::Image>();
    // Starts empty, so that a fill seen later in a test was put there by the dialog.
    dialog->_forgeProgressFill->SetFillAmount(0.0f);
    dialog->_forgeProgressText = Child(d, "ForgeText")->AddComponent<engine::Text>();
    dialog->_forgeGoalDescriptionText = Child(d, "ForgeGoal")->AddComponent<engine::Text>();
    dialog->_activeForgeSlot = &Child(d, "ActiveSlot")->transform();
    dialog->_completeForgeSlot = &Child(d, "CompleteSlot")->transform();

    progressDialog = DialogTemplate<QuestProgressDialog>("QuestProgressDialog");
    progressDialog->_questPrefab = tile;
    progressDialog->_questContainer = &Child(progressDialog->gameObject(), "Popups")->transform();
    // The note carries its text on a child, which the progress dialog finds through
    // GetComponentInChildren.
    progressDialog->_additionalQuestsNotePrefab = engine::Template::NewRoot("Note");
    Child(*progressDialog->_additionalQuestsNotePrefab, "Text")->AddComponent<engine::Text>();
    Frame();
  }

  // Builds the tile by hand with the parts the screens and the checks reach for. The refresh text
  // is the one part switched off here; the others keep the state they were created with.
  static engine::Ref<Tile> NewTile() {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot("Quest");
    root->AddComponent<engine::RectTransform>();
    engine::Ref<Tile> q = root->AddComponent<Tile>();
    q->_backgroundImage = Child(*root, "Background")->AddComponent<engine::Image>();
    q->_vacantBackgroundImage = Child(*root, "VacantBackground")->AddComponent<engine::Image>();
    q->_questProgressFill = Child(*root, "Fill")->AddComponent<engine::Image>();
    q->_questProgressText = Child(*root, "Progress")->AddComponent<engine::Text>();
    q->_questDescription = Child(*root, "Description")->AddComponent<engine::Text>();
    q->_discardButton = Child(*root, "Discard");
    q->_questInfoObj = Child(*root, "Info");
    q->_vacantAssets = Child(*root, "Vacant");
    q->_glow = Child(*root, "Glow");
    q->_refreshText = Child(*root, "Refresh");
    q->_refreshText->SetActive(false);
    q->_rewardLayout = &Child(*root, "Rewards")->transform();
    q->_claimQuest = "UI_ClaimQuest";
    return q;
  }

  // Frames until the dialog's list refresh has run and its tiles are prepared.
  bool ListShown(const engine::Ref<QuestDialog>& d) {
    // The list counts as shown when no refresh is running or pending, at least one tile exists and
    // the group is fully opaque. A quest list that yields no tiles never meets this, so a test
    // that calls it needs at least one visible quest.
    return RunUntil([&] {
      return d && !d->UpdatingQuests() && !d->ShouldUpdateQuests() && !d->Quests().empty() &&
             d->_questsCanvasGroup->alpha() == 1.0f;
    });
  }
  // Gives the first tile with that name, or an empty reference. Several callers use the result
  // directly, so they must ask for a quest that is on screen.
  static engine::Ref<Tile> TileOf(const engine::Ref<QuestDialog>& d, const std::string& name) {
    for (const auto& t : d->Quests())
      if (t && t->QuestData().Name == name) return t;
    return {};
  }
  // Lists the tiles in the order the dialog holds them and marks claimed ones, so a claimed win-3
  // reads as win-3(vacant). One comparison then covers order, presence and claim state.
  static std::vector<std::string> TileNames(const engine::Ref<QuestDialog>& d) {
    std::vector<std::string> names;
    for (const auto& t : d->Quests())
      if (t) names.push_back(t->QuestData().Name + (t->QuestData().Claimed ? "(vacant)" : ""));
    return names;
  }
  // Calls the tile's handler directly, without going through pointer hit testing.
  static void Click(const engine::Ref<Tile>& t) {
    engine::PointerEventData e(nullptr);
    t->OnPointerClick(e);
  }
  engine::Ref<RewardsDialog> OpenRewards() const { return TopDialog<RewardsDialog>(); }
  // Replaces the quest list alone and keeps the other fields of the stored reply. The invalidation
  // comes after the write, so that a fetch it leads to finds the new list.
  void SetQuests(const char* list) {
    auto data = store.Get("quests").as_object();
    data["PlayerQuests"] = json::parse(list);
    store.Set("quests", data);
    quests->InvalidateQuestData();
  }

  engine::Ref<Tile> tile;
  engine::Ref<RewardsDialog> rewards;
  engine::Ref<QuestDialog> dialog;
  engine::Ref<QuestProgressDialog> progressDialog;
};

TEST_F(QuestScreensTest, TheQuestDialogShowsTheGatewaysQuestsAndAFinishedTileClaimsOnceThroughTheRewards) {
  engine::Ref<QuestDialog> shown = dialog->Show();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(ListShown(shown));
  // The expected look of one tile. The last flag says whether the tile sits in the pinned
  // container.
  struct Row {
    std::string name, progress;
    float fill;
    bool discard, glow, pinnedContainer;
  };
  // The rows cover an open quest that can be discarded, with 2 of 10 giving a fill of 0.2, a
  // pinned quest without progress, and a finished quest that glows and offers no discard button.
  const std::vector<Row> rows = {{"play-10", "2/10", 0.2f, true, false, false},
                                 {"daily-1", "0/1", 0.0f, false, false, true},
                                 {"win-3", "COMPLETED", 1.0f, false, true, false}};
  EXPECT_EQ(TileNames(shown), (std::vector<std::string>{"play-10", "daily-1", "win-3"}));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    engine::Ref<Tile> t = TileOf(shown, r.name);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->_questProgressText->text(), r.progress);
    EXPECT_FLOAT_EQ(t->_questProgressFill->fillAmount(), r.fill);
    EXPECT_EQ(t->_discardButton->activeSelf(), r.discard);
    EXPECT_EQ(t->_glow->activeSelf(), r.glow);
    // Compares the tile's parent with the pinned container and expects a match for daily-1 alone.
    EXPECT_EQ(&t->transform().parent()->gameObject() == &shown->_pinnedQuestContainer->gameObject(),
              r.pinnedContainer);
    EXPECT_TRUE(t->AllowClick()) << "no completed forge item waits";
  }
  EXPECT_TRUE(shown->_lineBreak->activeSelf()) << "both a pinned and an unpinned slot are used";
  EXPECT_NE(shown->_questTimerText->text(), "") << "the reroll countdown runs";

  // An open tile takes no claim; a finished one claims once however often it is tapped.
  Click(TileOf(shown, "play-10"));
  engine::Ref<Tile> finished = TileOf(shown, "win-3");
  // Both taps land with no frame between them, so the second arrives before the first claim can
  // have been answered.
  Click(finished);
  Click(finished);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(OpenRewards()); }));
  // The single request also covers the tap on play-10 above: had that open tile sent a claim, the
  // count would be 2.
  EXPECT_EQ(CountTo("claim_challenge_by_name_v2.0"), 1u);
  EXPECT_TRUE(shown->InRewardsFlow);
  std::vector<std::string> lockerIds;
  for (const LockerItem& item : OpenRewards()->LockerItems()) lockerIds.push_back(item.LockerId);
  EXPECT_EQ(lockerIds.size(), 2u) << "the Quest lockers: the old one and the claim's new one";

  shown->Dismiss();
  EXPECT_TRUE(shown->IsOpen()) << "no dismissal during a reward sequence";
  OpenRewards()->Dismiss();
  ASSERT_TRUE(RunUntil([&] { return !shown->InRewardsFlow; }));
  ASSERT_TRUE(ListShown(shown));
  // The refreshed list may take further frames to arrive, so this waits for the vacant tile
  // itself. The size check makes sure the other two tiles are still there.
  ASSERT_TRUE(
      RunUntil([&] { return TileNames(shown).size() == 3 && TileNames(shown).back() == "win-3(vacant)"; }));
  EXPECT_FALSE(TileOf(shown, "win-3")->_questInfoObj->activeSelf()) << "the vacant look";
  shown->Dismiss();
  EXPECT_FALSE(shown->IsOpen());
}

TEST_F(QuestScreensTest, ClaimsMadeDuringARewardSequenceWaitTheirTurnInClaimOrder) {
  engine::Ref<QuestDialog> shown = dialog->Show();
  ASSERT_TRUE(ListShown(shown));
  PlayerQuest a, b, c;
  a.Name = "a";
  b.Name = "b";
  c.Name = "c";
  // Read once the list is up, so that requests made while the dialog opened do not count towards
  // the three expected below.
  const std::size_t listingsBefore = CountTo("locker_get_lockers_by_type_v2.0");
  shown->ShowRewardsForQuest(a);
  shown->ShowRewardsForQuest(b);
  shown->ShowRewardsForQuest(c);
  // The first call starts its sequence at once and is not queued, which leaves b and c waiting
  // with b in front.
  ASSERT_EQ(shown->QueuedQuestRewards.size(), 2u);
  EXPECT_EQ(shown->QueuedQuestRewards.front().Name, "b");
  engine::Ref<RewardsDialog> previous;
  for (std::size_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // A new rewards dialog each round, once the last one is gone.
    ASSERT_TRUE(RunUntil([&] {
      // Requires a dialog other than the last one, and the last one closed. Without that the loop
      // could take the same dialog for two rounds while it is still on its way out.
      engine::Ref<RewardsDialog> open = OpenRewards();
      return open && open != previous && (!previous || !previous->IsOpen());
    }));
    previous = OpenRewards();
    // Each round takes one quest from the queue, so 2, 1 and then 0 are left.
    EXPECT_EQ(shown->QueuedQuestRewards.size(), 2 - round);
    previous->Dismiss();
  }
  // Waits for the flow flag and the routine both to end, so that no sequence is still running when
  // the requests are counted.
  ASSERT_TRUE(RunUntil([&] { return !shown->InRewardsFlow && !shown->RewardSequenceRunning(); }));
  EXPECT_EQ(CountTo("locker_get_lockers_by_type_v2.0") - listingsBefore, 3u)
      << "each sequence lists the Quest lockers again";
}

TEST_F(QuestScreensTest, TeamQuestsShowOnlyToTeamMembersUnlessFinishedAndHoldBackOpenOnes) {
  // Two finished team quests, three open ones and one rotating quest. The finished pair and r1 are
  // expected on screen, while t3, t4 and t5 are held back.
  SetQuests(R"([{"Name":"t1","QuestType":"Team","Target":1,"Progress":1,"Finished":true},
                {"Name":"t2","QuestType":"Team","Target":1,"Progress":1,"Finished":true},
                {"Name":"t3","QuestType":"Team","Target":5,"Progress":1},
                {"Name":"t4","QuestType":"Team","Target":5,"Progress":1},
                {"Name":"t5","QuestType":"Team","Target":5,"Progress":1},
                {"Name":"r1","QuestType":"Rotating","Target":5,"Progress":1}])");
  engine::Ref<QuestDialog> shown = dialog->Show();
  ASSERT_TRUE(ListShown(shown));
  EXPECT_EQ(TileNames(shown), (std::vector<std::string>{"r1", "t1", "t2"}));
  // With finished team quests on show, the timer line asks the player to collect them.
  EXPECT_EQ(shown->_teamEffortChallengesTimerText->text(), "collectTeamChallenges");
  EXPECT_TRUE(shown->_teamEffortChallengesContainer->gameObject().activeSelf());
}

TEST_F(QuestScreensTest, ProgressPastTheGoalAndAZeroTargetShowAFullCompletedBar) {
  // The first quest has 5 of 3, which must stop at a full bar. The second has a target of 0 and is
  // not marked finished, yet counts as completed. The third is an ordinary 1 of 4 that carries
  // three rewards.
  SetQuests(R"([{"Name":"over","QuestType":"Rotating","Target":3,"Progress":5,"Finished":true},
                {"Name":"zero","QuestType":"Rotating","Target":0,"Progress":0},
                {"Name":"many","QuestType":"Rotating","Target":4,"Progress":1,
                 "Skus":[{"SkuId":"a"},{"SkuId":"b"},{"SkuId":"c"}]}])");
  engine::Ref<QuestDialog> shown = dialog->Show();
  ASSERT_TRUE(ListShown(shown));
  for (const char* name : {"over", "zero"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TileOf(shown, name)->_questProgressText->text(), "COMPLETED");
    EXPECT_FLOAT_EQ(TileOf(shown, name)->_questProgressFill->fillAmount(), 1.0f);
  }
  EXPECT_EQ(TileOf(shown, "many")->_questProgressText->text(), "1/4");
}

TEST_F(QuestScreensTest, TheForgeBarShowsOneActiveOptionsGoalAndProgressAndAWaitingItemStopsClaims) {
  auto forge = store.Get("forge").as_object();
  // Keeps just the first option, since the bar shows progress when the active option stands alone.
  // Its 2 of 4 gives the half-filled bar expected below.
  json::array options{forge["ForgeOptions"].as_array().at(0)};  // the active option alone
  options[0].as_object()["Progress"] = 2;
  options[0].as_object()["Goal"] = 4;
  forge["ForgeOptions"] = options;
  store.Set("forge", forge);
  // The local JSON object named forge hides the fixture's view model of the same name, hence the
  // explicit this.
  ForgeViewModel& fvm = *this->forge;
  fvm.InvalidateActiveForgeItem();
  engine::Ref<QuestDialog> shown = dialog->Show();
  ASSERT_TRUE(ListShown(shown));
  ASSERT_TRUE(RunUntil([&] { return shown->_forgeProgressText->text() == "2/4"; }));
  EXPECT_EQ(shown->_forgeGoalDescriptionText->text(), "completeXChallenges");
  // Waited for separately from the text, as the fill need not get there in the same frame. The
  // exact comparison works because 0.5 has an exact float value.
  ASSERT_TRUE(RunUntil([&] { return shown->_forgeProgressFill->fillAmount() == 0.5f; }));
  EXPECT_FALSE(shown->_forgeSelect->activeSelf());
  ASSERT_TRUE(shown->ActiveItem());
  // The asset kind of the active item is also stored in the player preferences under this key.
  EXPECT_EQ(PlayerPreferences::GetString(QuestDialog::CachedForgeItemTypeKey, ""), "RevealedCardSkuAsset");

  // Hostile figures: a goal of 0 fills the bar, the lowest progress still reads as a number.
  options[0].as_object()["Progress"] = std::numeric_limits<int32_t>::min();
  options[0].as_object()["Goal"] = 0;
  forge["ForgeOptions"] = options;
  store.Set("forge", forge);
  fvm.InvalidateActiveForgeItem();
  ASSERT_TRUE(RunUntil([&] { return shown->_forgeProgressText->text() == "-2147483648/0"; }));
  ASSERT_TRUE(RunUntil([&] { return shown->_forgeProgressFill->fillAmount() == 1.0f; }));

  // Two options, one active: the bar invites a selection.
  forge["ForgeOptions"] = store.Get("forge").as_object().at("ForgeOptions");
  auto two = json::parse(R"([{"Active":true,"Progress":0,"Goal":1,"ForgeId":"x","Sku":{"SkuId":"x"}},
                             {"Active":false,"Progress":0,"Goal":2,"ForgeId":"y","Sku":{"SkuId":"y"}}])");
  forge["ForgeOptions"] = two;
  store.Set("forge", forge);
  fvm.InvalidateActiveForgeItem();
  // Waits for the refresh to end as well as for the active item to go, because the selection
  // object is checked right after this without a wait of its own.
  ASSERT_TRUE(RunUntil([&] { return !shown->ActiveItem() && !shown->ForgeRefreshRunning(); }));
  EXPECT_TRUE(shown->_forgeSelect->activeSelf());

  // A completed forge item waits: no tile takes a claim.
  forge["ForgeLocker"] =
      json::parse(R"([{"lockerId":"forge-1","sku":{"SkuId":"x","UiAsset":"CurrencySkuAsset"}}])");
  store.Set("forge", forge);
  fvm.InvalidateActiveForgeItem();
  ASSERT_TRUE(RunUntil([&] { return !shown->ForgeRewards().empty() && !shown->ForgeRefreshRunning(); }));
  for (const auto& t : shown->Quests()) EXPECT_FALSE(t->AllowClick()) << t->QuestData().Name;
  // This quest is finished and would be claimed by a tap if no forge item were waiting.
  Click(TileOf(shown, "win-3"));
  // A request that must not happen can be ruled out only after some time, so a second passes
  // before the count is read.
  Pass(1.0f);
  EXPECT_EQ(CountTo("claim_challenge_by_name_v2.0"), 0u);

  // The turn-in hands the item over in the rewards dialog, then drops the forge state.
  ASSERT_TRUE(RunUntil([&] { return shown->CompletedItemPlaced(); }));
  // Taken before the turn-in, so that a higher count at the end shows the forge state was fetched
  // again.
  const std::size_t fetches = CountTo("get_forge_for_player_v2.0");
  shown->TurnInItem();
  EXPECT_TRUE(shown->InRewardsFlow);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(OpenRewards()); }));
  ASSERT_EQ(OpenRewards()->LockerItems().size(), 1u);
  EXPECT_EQ(OpenRewards()->LockerItems()[0].LockerId, "forge-1");
  shown->Dismiss();
  EXPECT_TRUE(shown->IsOpen()) << "no dismissal during the turn-in";
  OpenRewards()->Dismiss();
  ASSERT_TRUE(
      RunUntil([&] { return !shown->InRewardsFlow && CountTo("get_forge_for_player_v2.0") > fetches; }));
}

TEST_F(QuestScreensTest, DiscardingClosesTheDialogWhetherOrNotTheGatewayAgreedAndOnlyOnce) {
  engine::Ref<DiscardQuestDialogue> discardTemplate = DialogTemplate<DiscardQuestDialogue>("Discard");
  struct Case {
    const char* quest;
    bool discarded;
  };
  // The two quests cover both answers: daily-1 stays undiscarded after the request, and play-10 is
  // marked as discarded. The dialogue closes in either case.
  for (const Case& c : std::vector<Case>{{"daily-1", false}, {"play-10", true}}) {
    SCOPED_TRACE(c.quest);
    const std::size_t before = CountTo("discard_challenge_by_name_v2.0");
    engine::Ref<DiscardQuestDialogue> shown = discardTemplate->Show(c.quest);
    ASSERT_TRUE(shown);
    shown->DiscardQuest();
    // The second call follows with no frame between, and the count below still has to come to one
    // request.
    shown->DiscardQuest();
    // The reference can turn empty once the dialog is closed and destroyed, so that counts as
    // closed too. Other waits in these tests use the same form.
    ASSERT_TRUE(RunUntil([&] { return !shown || !shown->IsOpen(); }));
    EXPECT_EQ(CountTo("discard_challenge_by_name_v2.0") - before, 1u);
    // Asks the view model for the list again after the dialogue has closed, so the flag compared
    // below reflects the outcome of the request.
    auto list = quests->GetQuestData();
    ASSERT_TRUE(Await(list));
    for (const auto& q : list->Result().PlayerQuests) {
      if (q.Name == c.quest) {
        EXPECT_EQ(q.Discarded, c.discarded);
      }
    }
  }
}

// Builds a small animator for the popups: one layer with a single Ready state of one second and a
// trigger named Next. Parsing is checked with EXPECT because the ASSERT macros of GoogleTest
// cannot be used in a function that returns a value. The parser's error text goes into the failure
// message.
engine::Ref<engine::RuntimeAnimatorController> PopupController() {
  std::string error;
  auto controller = engine::RuntimeAnimatorController::Parse(
      R"({"parameters": [{"name": "Next", "type": "Trigger"}], "clips": [{"name": "Ready", "length": 1}],)"
      R"( "layers": [{"name": "Base Layer", "states": [{"name": "Ready", "clip": "Ready"}]}]})",
      "Popup", &error);
  EXPECT_TRUE(controller) << error;
  return controller;
}

// Makes a tracker with the fields these tests care about and leaves the others, such as the goal,
// at their defaults. The type is Rotating for each.
TrackProgress::ProgressTracker Tracker(std::string name, int32_t initial, int32_t final, int32_t target,
                                       bool finished) {
  TrackProgress::ProgressTracker t;
  t.Name = std::move(name);
  t.QuestType = QT::Rotating;
  t.InitialProgress = initial;
  t.FinalProgress = final;
  t.Target = target;
  t.Finished = finished;
  return t;
}

TEST_F(QuestScreensTest, ThePostMatchPopupsShowFinishedQuestsFirstFillFromBeforeTheMatchAndCountTheRest) {
  // Added to the tile template before Show, so that the popups copied from it have the animator
  // from the start.
  tile->gameObject().AddComponent<engine::Animator>()->SetRuntimeAnimatorController(PopupController());
  progressDialog->_questLifeTime = 3.0f;
  // With b and d finished, the order becomes b, d, a, c, e. The default limit of three then shows
  // b, d and a, and leaves c and e in the queue.
  const std::vector<TrackProgress::ProgressTracker> trackers = {
      Tracker("a", 1, 3, 4, false), Tracker("b", 0, 1, 1, true), Tracker("c", 0, 2, 5, false),
      Tracker("d", 2, 3, 3, true), Tracker("e", 0, 1, 5, false)};
  engine::Ref<QuestProgressDialog> shown =
      progressDialog->Show(trackers, std::vector<std::vector<SkuDescriptor>>(5));
  ASSERT_TRUE(shown);
  // "a" fills from 1/4 to 3/4 once it is on screen.
  float lowest = 1.0f, highest = 0.0f;
  // Steps in small frames, so the first fill read lies close to the starting value. Coarse steps
  // could first see the bar well past 1/4 and miss the tolerance of 0.01 below.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (shown->QuestObjects().size() < 3) return false;
        // The third popup is a, because the two finished quests come before it. The lowest value
        // starts at 1 and the highest at 0, so the first reading replaces both.
        const float fill = shown->QuestObjects()[2]->_questProgressFill->fillAmount();
        lowest = std::min(lowest, fill);
        highest = std::max(highest, fill);
        return highest >= 0.75f;
      },
      0.005f));
  EXPECT_NEAR(lowest, 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(highest, 0.75f);
  std::vector<std::string> names;
  for (const auto& p : shown->QuestObjects()) names.push_back(p->QuestData().Name);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a"}));
  EXPECT_EQ(shown->Queued().size(), 2u) << "the rest stay queued";
  // Three popups and the note make four children.
  ASSERT_TRUE(RunUntil([&] { return shown->_questContainer->childCount() == 4; })) << "the note";
  EXPECT_FALSE(shown->Finished()) << "until the last popup's life ended";
  ASSERT_TRUE(RunUntil([&] { return !shown || shown->Finished(); }));
  EXPECT_TRUE(!shown || !shown->IsOpen());
}

TEST_F(QuestScreensTest, ATapCutsThePopupFillShortAndStopsItsLoopSound) {
  tile->gameObject().AddComponent<engine::Animator>()->SetRuntimeAnimatorController(PopupController());
  // A slow rate over a bar that goes from empty to full keeps the fill running long enough for the
  // tap to interrupt it.
  progressDialog->_progressBarFillRate = 0.1f;
  engine::Ref<QuestProgressDialog> shown =
      progressDialog->Show({Tracker("slow", 0, 4, 4, true)}, std::vector<std::vector<SkuDescriptor>>(1));
  ASSERT_TRUE(RunUntil([&] { return shown->QuestObjects().size() == 1; }));
  // Passes more than the half second that the sequence waits at most for the last popup to enter,
  // so the tap below acts without being held back.
  Pass(0.6f, 0.05f);
  const AudioLayerUp audio;  // keeps the post history
  // Cleared just before the tap, so that a stop event found at the end was posted after this
  // point.
  engine::AudioMiddleware::ClearHistory();
  engine::PointerEventData e(nullptr);
  shown->OnPointerClick(e);
  ASSERT_TRUE(RunUntil([&] { return !shown || shown->Finished(); }));
  bool stopped = false;
  // Looks through the whole history, since other sounds may be posted before or after the stop
  // event.
  for (const auto& post : engine::AudioMiddleware::history()) stopped |= post.eventName == Tile::LoopStop;
  EXPECT_TRUE(stopped);
}

TEST_F(QuestScreensTest, TheNewQuestsFormSkipsDiscardedQuestsAndClosesAtOnceWithoutAny) {
  PlayerQuest gone = Quest("gone", QT::Rotating);
  gone.Discarded = true;
  // The one quest given is discarded, which leaves the queue empty, so the dialog finishes without
  // ever making a popup.
  engine::Ref<QuestProgressDialog> empty = progressDialog->Show(std::vector<PlayerQuest>{gone}, true);
  ASSERT_TRUE(RunUntil([&] { return !empty || empty->Finished(); }));
  EXPECT_TRUE(!empty || !empty->IsOpen());

  engine::Ref<QuestProgressDialog> shown =
      progressDialog->Show(std::vector<PlayerQuest>{gone, Quest("fresh", QT::Always)}, false);
  EXPECT_EQ(shown->_headerText ? shown->_headerText->text() : "challenges", "challenges");
  // Two quests went in, and the single popup shows that the discarded one was left out.
  ASSERT_TRUE(RunUntil([&] { return shown->QuestObjects().size() == 1; }));
  EXPECT_EQ(shown->QuestObjects()[0]->QuestData().Name, "fresh");
  ASSERT_TRUE(RunUntil([&] { return !shown || shown->Finished(); }));
}

TEST_F(QuestScreensTest, AMatchsQuestProgressPlaysInThePopupsAndTheQuestDialogShowsItAfterwards) {
  tile->gameObject().AddComponent<engine::Animator>()->SetRuntimeAnimatorController(PopupController());
  // The match id goes into the application's intent before the view model is added, so it is in
  // place whenever the view model looks for it.
  h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, std::string("match-1"));
  engine::Ref<ProgressionViewModel> progression = Add<ProgressionViewModel>();
  auto record = progression->GetPostMatchProgress();
  ASSERT_TRUE(Await(record));
  ASSERT_TRUE(record->Result());
  const std::vector<TrackProgress::ProgressTracker> moved = record->Result()->QuestProgress;
  engine::Ref<QuestProgressDialog> popups =
      progressDialog->Show(moved, std::vector<std::vector<SkuDescriptor>>(moved.size()));
  float lowest = 1.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (popups->QuestObjects().empty()) return false;
        const float fill = popups->QuestObjects()[0]->_questProgressFill->fillAmount();
        lowest = std::min(lowest, fill);
        return fill >= 1.0f;
      },
      0.005f));
  // The first popup's bar starts at 2 of 3 and runs to full, so the fill begins at the earlier
  // progress and not at 0.
  EXPECT_NEAR(lowest, 2.0f / 3.0f, 0.01f) << "from the progress before the match";
  EXPECT_EQ(popups->QuestObjects()[0]->_questProgressText->text(), "COMPLETED");
  ASSERT_TRUE(RunUntil([&] { return !popups || popups->Finished(); }));

  // Opened after the popups are done, to check that the stored quest agrees with what they showed
  // and can now be claimed.
  engine::Ref<QuestDialog> shown = dialog->Show();
  ASSERT_TRUE(ListShown(shown));
  EXPECT_EQ(TileOf(shown, "win-3")->_questProgressText->text(), "COMPLETED");
  EXPECT_TRUE(TileOf(shown, "win-3")->_glow->activeSelf()) << "ready to be claimed";
}

// The dialog under the real tutorial: the guide's line about the quests plays
// on the first visit after the quest island only, and the reroll countdown
// shows once the second quest has been collected.
class QuestTutorialTest : public WithTutorial<QuestScreensTest> {
 protected:
  // The timer object and the voice line are set in this fixture only, so the tests above run with
  // neither.
  void SetUp() override {
    WithTutorial<QuestScreensTest>::SetUp();
    dialog->_timerObject = Child(dialog->gameObject(), "TimerObject");
    dialog->_OrloVOChallengeScreen = "orlo_vox_challenges";
  }
  // Counts posts of the guide's line that came from a real emitter. A post with emitter id 0 is
  // left out.
  int VoicePosts() const {
    return static_cast<int>(std::count_if(
        engine::AudioMiddleware::history().begin(), engine::AudioMiddleware::history().end(),
        [](const auto& post) { return post.eventName == "orlo_vox_challenges" && post.emitterId != 0; }));
  }
  // Held for the whole test, so the history, and with it the count of voice posts, adds up over
  // the visits.
  const AudioLayerUp audio;
};

TEST_F(QuestTutorialTest, TheGuidesLinePlaysOnceAfterTheQuestIslandAndTheCountdownWaitsForTheSecondQuest) {
  const std::vector<std::string> island = {"FirstChallengeCompleted", "FirstChallengeCollected",
                                           "SecondChallengeCollected", "FirstForgeCompleted"};
  struct Case {
    const char* name;
    std::vector<std::string> tags;
    int voices;  // posts of the line after this visit
    bool countdown;
  };
  // The cases build on each other and must run in this order, because the voice count is a running
  // total. The line plays on the third visit and brings it to 1, and the fourth visit has the same
  // tags but leaves it at 1. The countdown is shown in each case whose tags include
  // SecondChallengeCollected.
  const std::vector<Case> cases = {
      {"before the island", {"NUEComplete"}, 0, false},
      {"second quest collected", {"NUEComplete", "SecondChallengeCollected"}, 0, true},
      {"island completed", island, 1, true},
      {"seen already", island, 1, true},
  };
  StartTutorial({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial.SetTags(c.tags);
    // The new tags are followed by a menu update that has to finish before the dialog opens, so
    // that the visit is judged by this case's tags.
    engine::RoutineHandle update = nue->StartCoroutine(nue->WaitForMenuUpdate(false));
    ASSERT_TRUE(RunUntil([&] { return !update.running(); }));
    engine::Ref<QuestDialog> shown = dialog->Show();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(ListShown(shown));
    EXPECT_EQ(VoicePosts(), c.voices);
    EXPECT_EQ(shown->_timerObject->activeSelf(), c.countdown);
    // Closes the dialog and lets a frame pass, so that the next case starts with a visit of its
    // own.
    shown->Dismiss();
    Frame();
  }
  EXPECT_TRUE(nue->HasSeenChallengeScreen);
}

}  // namespace
}  // namespace Corvane::Test

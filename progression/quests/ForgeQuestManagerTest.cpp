/*
 * Runs the forge manager against a scripted local gateway and checks what the player would see:
 * the progress text, the badge, which dialog a tap opens and which quests a showing lists. The
 * fixture builds dialog templates in SetUp, and a test then adjusts the stored forge if it needs
 * to, adds the manager and polls with RunUntil until the fetches land. The stored forge and any
 * scripted failure have to be in place before AddManager, because creating the manager already
 * starts its refreshes. A last fixture adds the menu tutorial on top and checks that its jump
 * waits for the manager.
 */
#include "progression/quests/ForgeQuestManager.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "progression/ScreenTestSupport.h"
#include "progression/quests/ForgeView.h"
#include "progression/quests/QuestDialog.h"
#include "progression/quests/QuestProgressDialog.h"
#include "progression/quests/QuestStageTestSupport.h"
#include "progression/quests/QuestTile.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using gateway::ScriptedReply;

// The quest button's manager over the local gateway's quests and forge, with
// templates of the quest dialog, the forge selector (option widgets with
// their name and goal texts) and the quest progress dialog.
class ForgeQuestManagerTest : public QuestStageTest {
 protected:
  // The base fixture goes first, and the templates stay in members because AddManager hands the
  // same ones to each manager. One quest tile template serves both the quest dialog and the
  // progress dialog.
  void SetUp() override {
    QuestStageTest::SetUp();
    engine::Ref<Corvane::Quest> tile = DialogTemplate<Corvane::Quest>("Quest");
    questDialog = DialogTemplate<QuestDialog>("QuestDialog");
    questDialog->_questPrefab = tile;
    questDialog->_questsCanvasGroup =
        Child(questDialog->gameObject(), "List")->AddComponent<engine::CanvasGroup>();
    questDialog->_rotatingQuestContainer = &Child(questDialog->gameObject(), "Rotating")->transform();

    engine::Ref<engine::GameObject> optionRoot = engine::Template::NewRoot("ForgeOption");
    optionRoot->AddComponent<engine::RectTransform>();
    // Container is left unset, so LoadItem ends at its first check and these tests load no item.
    // No Button is added here either, which is why a test chooses through the option's context and
    // not by a click.
    engine::Ref<ForgeOption> option = optionRoot->AddComponent<ForgeOption>();
    option->Label = Child(*optionRoot, "Label")->AddComponent<engine::Text>();
    option->CostLabel = Child(*optionRoot, "Cost")->AddComponent<engine::Text>();
    selector = DialogTemplate<ForgeView>("ForgeView");
    selector->_optionPrefab = option;
    selector->_selectorContainer = &Child(selector->gameObject(), "Options")->transform();
    selector->_closeButton = Child(selector->gameObject(), "Close");

    progress = DialogTemplate<QuestProgressDialog>("QuestProgressDialog");
    progress->_questPrefab = tile;
    progress->_questContainer = &Child(progress->gameObject(), "Popups")->transform();
  }

  // The manager as the hub's HUD holds it: badge, quest icon and progress text.
  engine::Ref<ForgeQuestManager> AddManager() {
    // The manager enables itself inside Add, while its scene references are still empty.
    engine::Ref<ForgeQuestManager> m = Add<ForgeQuestManager>();
    engine::GameObject& g = m->gameObject();
    m->_badgeIcon = Child(g, "Badge");
    // Starts hidden, so BadgeShown can turn true only if something lights the badge later.
    m->_badgeIcon->SetActive(false);
    m->_questIcon = Child(g, "QuestIcon");
    m->_forgeProgressTextContainer = Child(g, "ProgressBox");
    m->_forgeProgressText = Child(*m->_forgeProgressTextContainer, "Progress")->AddComponent<engine::Text>();
    m->_questDialogPrefab = questDialog;
    m->_forgeViewPrefab = selector;
    m->questProgressPrefab = progress;
    // Its first refreshes ran at enabling, before these parts were set.
    m->UpdateForge();
    m->UpdateQuests();
    return m;
  }
  // Needs both fetches to succeed. After a failed forge fetch HasUpdatedForge stays false and this
  // would run into its timeout, so a test of that case has to wait on something else.
  bool Refreshed(const engine::Ref<ForgeQuestManager>& m) {
    return RunUntil([&] { return m->HasUpdatedForge && m->HasUpdatedQuests; });
  }
  // Replaces only the ForgeOptions entry of the stored forge and keeps its other entries, then
  // invalidates the active item so that a forge list fetched earlier is not relied on. The local
  // variable hides the fixture member of the same name, hence the explicit this.
  void SetForgeOptions(const char* options) {
    auto forge = store.Get("forge").as_object();
    forge["ForgeOptions"] = json::parse(options);
    store.Set("forge", forge);
    this->forge->InvalidateActiveForgeItem();
  }

  engine::Ref<QuestDialog> questDialog;
  engine::Ref<ForgeView> selector;
  engine::Ref<QuestProgressDialog> progress;
  AudioLayerUp audio;
};

// Uses the gateway's default data, in which forge-a is already active with progress 0 of 2. An
// active item is what sends the tap to the quest dialog and not to the selector.
TEST_F(ForgeQuestManagerTest, TheHudShowsTheActiveForgeItemLightsTheBadgeAndATapOpensTheQuestDialog) {
  engine::Ref<ForgeQuestManager> m = AddManager();
  ASSERT_TRUE(Refreshed(m));
  ASSERT_TRUE(m->ActiveForgeItem());
  EXPECT_EQ(m->ActiveForgeItem()->ForgeId, "forge-a");
  EXPECT_EQ(m->ForgeGoal(), 2);
  EXPECT_EQ(m->Contexts().size(), 1u) << "the contexts stop at the active option";
  EXPECT_EQ(m->_forgeProgressText->text(), "0/2");
  EXPECT_FALSE(m->_questIcon->activeSelf());
  EXPECT_TRUE(m->BadgeShown()) << "win-3 waits to be claimed";
  EXPECT_EQ(engine::AudioMiddleware::GetState(ForgeQuestManager::ChallengeStatusGroup),
            "OrloVO_CompleteChallenge");

  // Seeded with 1 so that the 0 read at the end proves the tap wrote the key. The fallback of -1
  // there tells a missing key from a written 0.
  PlayerPreferences::SetInt(ForgeQuestManager::PlayerSawNewQuestsKey, 1);
  // A tap during a pending refresh only refreshes, so the dialog check below would mean nothing
  // without this.
  ASSERT_FALSE(m->ForgeRefreshPending());
  m->OpenQuestForgeDialogue();
  ASSERT_TRUE(RunUntil([&] { return m->IsQuestDialogOpen(); })) << stack->Dialogs().size();
  EXPECT_FALSE(m->IsForgeDialogOpen());
  EXPECT_EQ(PlayerPreferences::GetInt(ForgeQuestManager::PlayerSawNewQuestsKey, -1), 0);
}

TEST_F(ForgeQuestManagerTest, WithoutAnActiveOptionATapOpensTheSelectorAndASelectionOpensTheQuestDialog) {
  // Neither option is active, which is the state that leads a tap to the selector. The goals
  // differ, 5 and 4, so a cost text also tells which option it belongs to.
  SetForgeOptions(
      R"([{"Active":false,"Progress":0,"Goal":5,"ForgeId":"forge-a","Sku":{"SkuId":"a","Name":"itemA"}},
                      {"Active":false,"Progress":0,"Goal":4,"ForgeId":"forge-b","Sku":{"SkuId":"b","Name":"itemB"}}])");
  engine::Ref<ForgeQuestManager> m = AddManager();
  ASSERT_TRUE(Refreshed(m));
  EXPECT_FALSE(m->ActiveForgeItem());
  EXPECT_TRUE(m->_questIcon->activeSelf());
  EXPECT_FALSE(m->_forgeProgressTextContainer->activeSelf());
  m->OpenQuestForgeDialogue();
  ASSERT_TRUE(RunUntil([&] { return m->IsForgeDialogOpen(); }));
  EXPECT_FALSE(m->IsQuestDialogOpen());
  engine::Ref<ForgeView> shown = m->ForgeViewInstance();
  ASSERT_EQ(shown->Options().size(), 2u);
  struct Row {
    std::string label, cost;
    bool chooses;
  };
  // LocalizedName is skipped by the JSON mapping, so a label such as itemA shows that the name was
  // filled in after the fetch. Both rows expect a choose action because both options are inactive.
  const std::vector<Row> rows = {{"itemA", "0/5", true}, {"itemB", "0/4", true}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown->Options()[i]->Label->text(), rows[i].label);
    EXPECT_EQ(shown->Options()[i]->CostLabel->text(), rows[i].cost);
    EXPECT_EQ(shown->Options()[i]->Context()->HasChooseAction(), rows[i].chooses);
  }
  // A second tap while the selector is open must not stack another one on top.
  m->OpenQuestForgeDialogue();
  Frame();
  EXPECT_EQ(stack->Dialogs().size(), 1u) << "one selector";

  // Picks the second option, so a manager that simply took the first would fail the forge-b check.
  shown->Options()[1]->Context()->Choose();
  ASSERT_TRUE(RunUntil([&] { return !m->IsForgeDialogOpen() && m->IsQuestDialogOpen(); }));
  // Waited for separately, since the refreshed forge may arrive later than the change of dialogs.
  // The text then reads 0/4 from the goal of forge-b.
  ASSERT_TRUE(RunUntil([&] { return m->ActiveForgeItem() && m->ActiveForgeItem()->ForgeId == "forge-b"; }));
  EXPECT_EQ(m->_forgeProgressText->text(), "0/4");
}

TEST_F(ForgeQuestManagerTest, ARefusedSelectionKeepsTheSelectorAndATapWhileAFetchIsPendingOnlyRefreshes) {
  SetForgeOptions(R"([{"Active":false,"Progress":0,"Goal":5,"ForgeId":"forge-a","Sku":{"SkuId":"a"}}])");
  // Scripts one failure, queued before the manager exists so that its first fetch meets it. The
  // fetch started by the tap further down gets a normal reply.
  store.FailNext("get_forge_for_player_v2.0", ScriptedReply::Text("down", 500));
  engine::Ref<ForgeQuestManager> m = AddManager();
  // Waits for the forge routine to end and not for HasUpdatedForge, which a failed fetch never
  // sets.
  ASSERT_TRUE(RunUntil([&] { return m->HasUpdatedQuests && !m->ForgeRefreshRunning(); }));
  EXPECT_TRUE(m->ForgeRefreshPending()) << "a failed fetch leaves the refresh pending";
  EXPECT_FALSE(m->HasUpdatedForge);
  m->OpenQuestForgeDialogue();
  ASSERT_TRUE(RunUntil([&] { return m->HasUpdatedForge; }));
  EXPECT_TRUE(stack->Dialogs().empty()) << "the tap only refreshed";

  m->OpenQuestForgeDialogue();
  ASSERT_TRUE(RunUntil([&] { return m->IsForgeDialogOpen(); }));
  // This id is not among the stored options, so the gateway refuses it. The context is built by
  // hand because the selector offers only known options.
  ForgeOptionResponse unknown;
  unknown.ForgeId = "forge-x";
  auto context = std::make_shared<ForgeOptionContext>(m.get(), unknown);
  context->Choose();
  ASSERT_TRUE(RunUntil([&] { return !Errors().empty(); }));
  // Something that must not happen cannot be waited for, so this leaves half a second for a second
  // error or a closing selector to show up.
  Pass(0.5f);
  EXPECT_EQ(Errors().size(), 1u) << "one error dialog";
  EXPECT_TRUE(m->IsForgeDialogOpen()) << "the selector stays";
  EXPECT_FALSE(m->IsQuestDialogOpen());
}

// Shows the quests twice over unchanged data. The first showing has no remembered list to compare
// with and lists everything that is open; the second compares with the list the first one stored
// and finds no difference.
TEST_F(ForgeQuestManagerTest, TheFirstShowingListsEveryQuestButDiscardedOnesAndLaterOnlyNewOrChangedOnes) {
  engine::Ref<ForgeQuestManager> m = AddManager();
  ASSERT_TRUE(Refreshed(m));
  engine::RoutineHandle first = h.App()->StartCoroutine(m->ShowNewQuestsRoutine());
  engine::Ref<QuestProgressDialog> shown;
  // The assignment inside the condition is intended: it keeps the dialog from the poll that first
  // sees it, for the checks that follow.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(shown = m->NewQuestsDialog()); }));
  // Counts waiting and displayed quests together, so the total of 3 does not depend on how far the
  // dialog has got when the poll catches it.
  EXPECT_EQ(shown->Queued().size() + shown->QuestObjects().size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return !first.running(); }));
  EXPECT_FALSE(QuestViewModel::GetCachedQuests().empty()) << "the list shown is remembered";

  // Nothing changed: the second showing has nothing to list.
  engine::RoutineHandle second = h.App()->StartCoroutine(m->ShowNewQuestsRoutine());
  ASSERT_TRUE(RunUntil([&] { return !second.running(); }));
  EXPECT_TRUE(stack->Dialogs().empty());
}

// The menu tutorial's jumps to the forge and to the new quests go through the
// manager: the forge jump waits for its first refreshes and opens the quest
// dialog; the new-quests jump shows the new quests in the tutorial's form.
class ForgeJumpTest : public WithTutorial<ForgeQuestManagerTest> {};

// Starts the tutorial before any manager exists, to show that the jump is held and not dropped.
// Adding the manager afterwards is what lets it finish.
TEST_F(ForgeJumpTest, AJumpToTheForgeOpensTheQuestDialogOnceTheManagerHasRefreshed) {
  // One script: on the main menu, a jump to the forge (a restore step).
  tutorial.SetScripts(R"([{"nueId":"forge","start":"","end":"","nueSteps":[{"type":4,"context":6}]}])");
  StartTutorial({"NUEComplete"});
  nue->SetContext(SharedConstants::MenuContext::Main);
  nue->SetViewAvailable(true);
  Frame();
  // Gives a jump that failed to wait enough time to open something before the stack is checked.
  Pass(0.5f);
  EXPECT_EQ(stack->Count(), 0) << "no manager yet: the jump waits";
  engine::Ref<ForgeQuestManager> m = AddManager();
  ASSERT_TRUE(RunUntil([&] { return m->IsQuestDialogOpen(); }));
  EXPECT_TRUE(m->HasUpdatedForge && m->HasUpdatedQuests) << "opened after both refreshes";
  EXPECT_EQ(nue->LastError(), "");
}

}  // namespace
}  // namespace Corvane::Test

// The tutorial's menu entries over the events view model and the dialog
// stack of the local gateway's menus: the unseen-events badge, the training
// banner and its click, the training entry of the mode selection, the
// after-intro dialog.
#include "tutorial/TutorialBadge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SceneOverrides.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/TextGraphic.h"
#include "progression/ScreenTestSupport.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/ModeSelectDialog.h"
#include "progression/events/RunBasedEventsTestSupport.h"
#include "progression/leagues/LeagueDialog.h"
#include "tutorial/AfterNueIntroDialog.h"
#include "tutorial/TutorialEntryPoints.h"
#include "tutorial/TutorialTrainingButton.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

class MenuEntriesTest : public WithTutorial<RunBasedEventsTest> {
 protected:
  void SetUp() override {
    WithTutorial<RunBasedEventsTest>::SetUp();
    events = Start();
  }
  void SetLandscape(bool landscape) {
    // A preference asset is created only when the lookup finds none. Passing false sets Default,
    // not a forced portrait; the banner test relies on this counting as not landscape.
    engine::Ref<Tolvar::SceneOverrides> overrides =
        h.App()->Preferences->GetPreference<Tolvar::SceneOverrides>();
    if (!overrides) {
      overrides = engine::DataAsset::CreateInstance<Tolvar::SceneOverrides>();
      h.App()->Preferences->_runtimePrefs->push_back(overrides);
    }
    overrides->OrientationSetting = landscape ? Tolvar::SceneOverrides::OrientationBehavior::ForceLandscape
                                              : Tolvar::SceneOverrides::OrientationBehavior::Default;
  }
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
};

TEST_F(MenuEntriesTest, TheBadgeShowsWhileEventsAreUnseenAndHidesWhenSeenOrUnknown) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("EventsBadge");
  // The object stays inactive until _badge is set, so that the first OnEnable finds it. Refresh
  // does nothing without a badge, and the wait below would then depend on an event that nobody
  // raises.
  g->SetActive(false);
  engine::Ref<TutorialBadge> badge = g->AddComponent<TutorialBadge>();
  badge->_badge = engine::GameObject::Create("Badge");
  badge->_badge->SetActive(false);
  g->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return badge->_badge->activeSelf(); })) << "the gateway's events are new";

  // The list is fetched first, so that there are current events to mark as seen.
  auto all = events->GetAllEvents();
  ASSERT_TRUE(Await(all));
  events->SetCurrentEventsSeen();
  // The badge's object was not toggled here, so this refresh can only have come through the
  // OnEventsScreenSeen subscription.
  ASSERT_TRUE(RunUntil([&] { return !badge->_badge->activeSelf(); })) << "seen on the events screen";

  // A new event, then a failed list: the badge shows, then hides.
  engine::PlayerPrefs::SetString(RunBasedEvents::RunBasedEventsViewModel::LastSeenEventsKey, "");
  // Changing the stored text calls no handler of the badge; turning the object off and on runs
  // OnEnable, which asks for the unseen events again.
  g->SetActive(false);
  g->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return badge->_badge->activeSelf(); })) << "refreshed when enabled";
  // With five scripted failures in place, a request that is repeated up to five times still ends
  // in a failure and not in a late good list.
  events->InvalidateEvents();
  for (int i = 0; i < 5; ++i)
    store.FailNext("get_all_events_v2.0", gateway::ScriptedReply::Text("down", 500));
  g->SetActive(false);
  g->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return !badge->_badge->activeSelf(); })) << "a failed list hides it";
  engine::Destroy(g);
  Frame();
  events->SetCurrentEventsSeen();  // no handler of the destroyed badge is left
  Frame();
}

// Covers both halves of the banner: the progress text, which follows the mode, and the click,
// which follows the orientation.
TEST_F(MenuEntriesTest, TheTrainingBannerCountsTrainingMatchesAndOpensTheLayoutsDialog) {
  StartTutorial({"TUTORIAL1", "TUTORIAL2"});
  engine::Ref<TutorialDialog> training = DialogTemplate<TutorialDialog>("TrainingYard");
  engine::Ref<RunBasedEvents::ModeSelectDialog> modes =
      DialogTemplate<RunBasedEvents::ModeSelectDialog>("Modes");
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("TrainingBanner");
  g->SetActive(false);
  engine::Ref<TrainingModeBannerButton> banner = g->AddComponent<TrainingModeBannerButton>();
  banner->_progress = engine::GameObject::Create("Progress")->AddComponent<engine::Text>();
  // A marker text: UpdateRoutine returns before SetText unless the mode is Training, so any other
  // text after the wait would mean that it wrote in standard mode.
  banner->_progress->SetText("as before");
  banner->_trainingYardDialog = training;
  banner->_modeSelectDialog = modes;
  g->SetActive(true);
  Pass(1.0f);
  EXPECT_EQ(banner->_progress->text(), "as before") << "in standard mode the text is left alone";
  auto toTraining = events->SetTrainingMode();
  ASSERT_TRUE(Await(toTraining));
  // The banner's first update left the text alone, so this one comes from OnModeChanged. Two
  // training tags are held, TUTORIAL1 and TUTORIAL2, out of five matches, hence "2/5".
  ASSERT_TRUE(RunUntil([&] { return banner->_progress->text() == "2/5"; }));

  struct Case {
    bool landscape;
    bool training, modeSelect;  // the dialog opened
  };
  for (const Case& c : std::vector<Case>{{false, true, false}, {true, false, true}}) {
    SCOPED_TRACE(c.landscape ? "landscape" : "portrait");
    SetLandscape(c.landscape);
    banner->OnClicked();
    Frame();
    // Both dialogs are checked in each case, so that opening the wrong one, or both, fails as
    // well.
    EXPECT_EQ(static_cast<bool>(Open<TutorialDialog>()), c.training);
    EXPECT_EQ(static_cast<bool>(Open<RunBasedEvents::ModeSelectDialog>()), c.modeSelect);
    // Without this the portrait case's training dialog would still be open when the landscape case
    // expects none.
    stack->Clear();
    Frame();
  }
  engine::Destroy(g);
  Frame();
}

TEST_F(MenuEntriesTest, TrainingDialogsCopyTheirEntriesAndTheModeSelectionDropsItsTrainingHandler) {
  // A copy of the training dialog keeps its entries and accepted types.
  engine::Ref<TutorialDialog> training = DialogTemplate<TutorialDialog>("TrainingYard");
  // The entry sits below the dialog's own object, so a copy of the dialog brings a copy of the
  // entry, and references between the two must then point inside the copy.
  engine::Ref<engine::GameObject> row = Child(training->gameObject(), "Tutorial3");
  engine::Ref<TutorialMenuItem> entry = row->AddComponent<TutorialMenuItem>();
  entry->_matchType = SharedConstants::MatchType::TUTORIAL3;
  entry->_menu = training;
  training->_tutorials = {entry};
  // Narrower than the default list, which includes NUE1. The check below that NUE1 is refused
  // therefore shows that the copy took this value and did not fall back to the default.
  training->_tutorialTypes = {SharedConstants::MatchType::TUTORIAL3};
  engine::Ref<TutorialDialog> shown = training->Show();
  ASSERT_TRUE(shown);
  // GetTutorialTypes reads the entries while isTutorial reads _tutorialTypes, so the two checks
  // cover separate lists.
  EXPECT_EQ(shown->GetTutorialTypes(),
            std::vector<SharedConstants::MatchType>{SharedConstants::MatchType::TUTORIAL3});
  ASSERT_EQ(shown->_tutorials.size(), 1u);
  EXPECT_NE(shown->_tutorials[0], entry) << "the copy's own entry";
  EXPECT_EQ(shown->_tutorials[0]->_menu, shown);
  EXPECT_TRUE(shown->isTutorial(SharedConstants::MatchType::TUTORIAL3));
  EXPECT_FALSE(shown->isTutorial(SharedConstants::MatchType::NUE1));
  stack->Clear();
  Frame();

  using Scripts::UI::MainMenu::TutorialTrainingButton;
  engine::Ref<RunBasedEvents::ModeSelectDialog> modes =
      DialogTemplate<RunBasedEvents::ModeSelectDialog>("Modes");
  engine::Ref<RunBasedEvents::ModeSelectDialog> open = ShowOnAppStack(*modes, true);
  ASSERT_TRUE(open);
  int clicks = 0;
  // The counter is registered under the open dialog's pointer, so it goes away when the handlers
  // of that owner are removed. After the stack is cleared, a second raise must leave the count at
  // 1.
  TutorialTrainingButton::TrainingClicked.Add(open.get(), [&] { ++clicks; });
  TutorialTrainingButton::TrainingClicked();
  EXPECT_EQ(clicks, 1);
  stack->Clear();
  Frame();
  TutorialTrainingButton::TrainingClicked();
  EXPECT_EQ(clicks, 1) << "the closed selection's handler is gone";

  engine::Ref<AfterNueIntroDialog> after = DialogTemplate<AfterNueIntroDialog>("AfterNueIntro");
  // Show is called on the template and returns the copy, which must be the same object that the
  // stack reports as open.
  engine::Ref<AfterNueIntroDialog> afterShown = after->Show();
  ASSERT_TRUE(afterShown);
  EXPECT_EQ(Open<AfterNueIntroDialog>(), afterShown);
}

}  // namespace
}  // namespace Corvane::Test

/*
 * Tests the intro slides, the one-time completion report and the pieces that depend on tutorial
 * tags. The intro tests build their own small world and step its clock by hand, so timer results
 * follow from frame counts. The tag tests use the NueTest fixture, change the held tags and then
 * read what the dialog, the quit button and the analytics services show for them. Several of them
 * touch process-wide state, such as PlayerPrefs and InNueMode, and put it back at the end.
 */
#include "tutorial/TutorialEntryPoints.h"

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "client/CorvaneApp.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/analytics/HostedAnalytics.h"
#include "telemetry/AnalyticsProviders.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/NueTestSupport.h"

namespace Corvane::Test {
namespace {

TEST(NueIntroTest, SlidesAdvanceByTapOrTimeAndTheBattleIsAskedForOnce) {
  HubWorld world;  // an engine on a virtual clock
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Intro");
  // Inactive while it is being filled; Start would otherwise find no slides and go straight to the
  // battle, as the last part of this test shows.
  object->SetActive(false);
  engine::Ref<NueIntro> intro = object->AddComponent<NueIntro>();
  intro->_narratorContainer = engine::GameObject::Create("Narrator");
  intro->_narratorText = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
  intro->_timeToSkip = 2.0f;
  // The empty second message is the slide without narration. The third has a line again, so the
  // narrator has to come back from hidden.
  for (const char* message : {"intro.one", "", "intro.three"})
    intro->_slides.push_back({engine::GameObject::Create(message), message});
  object->SetActive(true);
  world.Frame();
  EXPECT_TRUE(intro->_slides[0].BackgroundImage->activeSelf());
  EXPECT_EQ(intro->_narratorText->text(), "intro.one");
  // 42 frames of 0.05 s make 2.1 s: past the 2 s of the first slide, but well short of the end of
  // the second.
  world.Frames(42, 0.05f);
  EXPECT_EQ(intro->SlideIndex(), 1) << "the slide moved on by itself";
  EXPECT_FALSE(intro->_slides[0].BackgroundImage->activeSelf());
  EXPECT_FALSE(intro->_narratorContainer->activeSelf()) << "a slide without a message hides the narrator";
  intro->OnTap();
  EXPECT_EQ(intro->SlideIndex(), 2);
  EXPECT_FALSE(intro->LoadingNue());
  intro->OnTap();
  EXPECT_TRUE(intro->LoadingNue());
  // Five seconds, enough for two more timer runs. The index stays at 3, one past the last slide,
  // where the second tap left it.
  world.Frames(100, 0.05f);
  EXPECT_EQ(intro->SlideIndex(), 3) << "the timer is stopped once the battle is asked for";

  engine::Ref<engine::GameObject> empty = engine::GameObject::Create("Empty");
  engine::Ref<NueIntro> none = empty->AddComponent<NueIntro>();
  world.Frame();
  EXPECT_TRUE(none->LoadingNue()) << "no slides: straight to the battle";
}

// Placed in a scene template, the intro's copies show their own slides and
// narrator; the development command shows the slide it names.
TEST(NueIntroTest, ACopyFromATemplateShowsItsOwnSlidesAndTheDevelopmentCommandPicksOne) {
  HubWorld world;
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("Intro");
  engine::Ref<NueIntro> original = root->AddComponent<NueIntro>();
  // Each piece is a child of the template's root, so a copy of the root must refer to its own
  // children and not to the template's.
  const auto child = [&](const char* name) { return engine::Template::NewChild(*root, name); };
  original->_narratorContainer = child("Narrator");
  original->_narratorText = child("NarratorText")->AddComponent<engine::Text>();
  original->_timeToSkip = 3.0f;
  original->_slideToTest = 2;
  original->_slides = {{child("One"), "intro.one"}, {child("Two"), "intro.two"}, {child("Three"), ""}};
  engine::Ref<engine::GameObject> copyObject = engine::Instantiate(*root);
  engine::Ref<NueIntro> copy = copyObject->GetComponent<NueIntro>();
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->_slides.size(), 3u);
  EXPECT_FLOAT_EQ(copy->_timeToSkip, 3.0f);
  EXPECT_EQ(copy->_slideToTest, 2);
  const std::vector<std::string> names{"One", "Two", "Three"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_TRUE(copy->_slides[i].BackgroundImage);
    // Comparing parents tells the copy's background from the template's, which has the same name.
    EXPECT_EQ(copy->_slides[i].BackgroundImage->transform().parent(), &copyObject->transform())
        << "the copy's own background";
    EXPECT_EQ(copy->_slides[i].BackgroundImage->name(), names[i]);
  }
  EXPECT_EQ(copy->_slides[1].NarratorMessage, "intro.two");
  ASSERT_TRUE(copy->_narratorText);
  EXPECT_EQ(copy->_narratorText->transform().parent(), &copyObject->transform());
  world.Frame();
  EXPECT_TRUE(copy->_slides[0].BackgroundImage->activeSelf());
  EXPECT_EQ(copy->_narratorText->text(), "intro.one");
  // Had the copy kept a reference to the template's text, the first slide's line would have been
  // written there.
  EXPECT_EQ(original->_narratorText->text(), "") << "the template is untouched";

  copy->TestSlide();
  EXPECT_FALSE(copy->_slides[0].BackgroundImage->activeSelf());
  EXPECT_TRUE(copy->_slides[1].BackgroundImage->activeSelf());
  EXPECT_FALSE(copy->_slides[2].BackgroundImage->activeSelf());
  EXPECT_EQ(copy->_narratorText->text(), "intro.two");

  // With three slides, the numbers just below and just above the range, and a negative one. Each
  // is refused with one error line, and the second slide shown before stays up.
  for (int32_t outside : {0, 4, -1}) {
    SCOPED_TRACE(outside);
    copy->_slideToTest = outside;
    const int32_t before = world.LinesAt(Tolvar::Log::Level::Error);
    copy->TestSlide();
    EXPECT_EQ(world.LinesAt(Tolvar::Log::Level::Error), before + 1);
    EXPECT_TRUE(copy->_slides[1].BackgroundImage->activeSelf()) << "nothing changes";
  }
}

// The tutorial's completion reaches the attribution and marketing services
// once per player: on the first main-menu entry with "NUEComplete" held or
// when the training dialog is closed, whichever comes first; the tag
// "MarketingNUEEventSent" it saves keeps every later one quiet.
TEST_F(NueTest, TheTutorialsCompletionIsReportedOnceByTheMainMenuEntryOrTheTrainingDialog) {
  using platform::analytics::HostedAnalytics;
  // reportsAfterEach holds running totals and not the reports of each move: {1, 1, 1} means that
  // the first move reported and the later two added nothing.
  struct Case {
    const char* name;
    std::vector<std::string> tags;
    std::string externalId;
    std::vector<std::string> moves;  // "menu" (a main-menu entry) or "dismiss" (the training dialog closed)
    std::vector<int> reportsAfterEach;
  };
  const std::vector<Case> cases{
      {"the main menu first", {"NUE1", "NUEComplete"}, "p1", {"menu", "dismiss", "menu"}, {1, 1, 1}},
      {"the training dialog first", {"NUE1", "NUEComplete"}, "p1", {"dismiss", "menu", "dismiss"}, {1, 1, 1}},
      {"already reported", {"NUEComplete", "MarketingNUEEventSent"}, "p1", {"menu", "dismiss"}, {0, 0}},
      {"the tutorial not complete", {"NUE1"}, "p1", {"menu", "menu"}, {0, 0}},
      {"no external id", {"NUE1", "NUEComplete"}, "", {"dismiss"}, {0}},
  };
  engine::Scene hud = engine::SceneManager::CreateScene("HUD");
  engine::Scene other = engine::SceneManager::CreateScene("Store");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded events are shared by the whole process, so each case starts from an empty
    // record to make its totals its own.
    HostedAnalytics::Instance().Reset();
    engine::PlayerPrefs::SetString("external_player_id", c.externalId);
    tutorial.SetTags(c.tags);
    NewRun();
    Refresh();
    engine::Ref<MirelleAnalytics> analytics =
        engine::GameObject::Create("Analytics")->AddComponent<MirelleAnalytics>();
    analytics->GiveWebManager([this] { return h.App()->WebManager; });
    h.App()->MirelleAnalytics = analytics;
    analytics->AddService(std::make_shared<MirelleAttributionService>());
    // One service is added above and the marketing one joins by itself later. A move made before
    // both are there could reach one and miss the other, and the equal counts below would fail.
    ASSERT_TRUE(RunUntil([&] { return analytics->ProviderCount() == 2; }))
        << "marketing joins after the start";
    engine::Ref<TutorialDialog> dialog =
        engine::GameObject::Create("Training")->AddComponent<TutorialDialog>();
    const auto reports = [] {
      int attribution = 0, marketing = 0;
      for (const auto& e : HostedAnalytics::Instance().Events()) {
        // Each comparison adds 0 or 1, so this counts the matching events; other events on the
        // same service are ignored.
        attribution += e.Service == "attribution" && e.Name == AnalyticsSettings::TutorialCompletionToken;
        marketing += e.Service == "marketing" && e.Name == "Quarn_NUECompletion";
      }
      EXPECT_EQ(attribution, marketing) << "each service hears of it alike";
      return marketing;
    };
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      SCOPED_TRACE(c.moves[i]);
      if (c.moves[i] == "menu") {
        // Leaving for another scene first makes the switch to HUD a real change. Two "menu" moves
        // in a row would otherwise give only one entry.
        ASSERT_TRUE(engine::SceneManager::SetActiveScene(other));
        ASSERT_TRUE(engine::SceneManager::SetActiveScene(hud));
      } else {
        dialog->DismissAll();
      }
      Pass(0.5f, 0.05f);
      EXPECT_EQ(reports(), c.reportsAfterEach[i]);
    }
    const std::vector<std::string> held = tutorial.Tags();
    // Expects one tag when a report was made or when the case began with it, and none otherwise.
    // Counting, not just finding, also catches a tag stored twice.
    EXPECT_EQ(std::count(held.begin(), held.end(), "MarketingNUEEventSent"),
              c.reportsAfterEach.back() > 0 || c.name == std::string("already reported") ? 1 : 0)
        << "the tag is saved with the first report";
    // Destroyed at once, so that the next case's lookups by type cannot find this case's analytics
    // or dialog.
    engine::DestroyImmediate(engine::Ref<engine::GameObject>(&analytics->gameObject()));
    engine::DestroyImmediate(engine::Ref<engine::GameObject>(&dialog->gameObject()));
  }
  engine::PlayerPrefs::DeleteKey("external_player_id");
}

TEST_F(NueTest, TheQuitButtonAndTheTrainingBadgeFollowTheTags) {
  // Builds a new object for each question, because HideDuringNUE decides once, in Start, and an
  // existing one would keep its first answer.
  const auto hidden = [&] {
    engine::Ref<engine::GameObject> quit = engine::GameObject::Create("Quit");
    quit->AddComponent<HideDuringNUE>();
    Frame();
    return !quit->activeSelf();
  };
  GameplayNue::InNueMode = true;
  nue->SetDescriptor([] {
    MenuDescriptor d;
    d.Tags = std::vector<std::string>{"NUE1"};
    d.GameModes.emplace();
    return d;
  }());
  EXPECT_FALSE(GameplayNue::CanQuitMatch());
  EXPECT_TRUE(hidden());
  // No frame passes before the next check, so the new tag has to count from the first step of the
  // save, before the routine waits for anything.
  nue->StartCoroutine(nue->SaveTag(std::string("NUE2")));
  EXPECT_TRUE(GameplayNue::CanQuitMatch());
  EXPECT_FALSE(hidden());
  // A static flag that outlives this test; left on, it would put the tests that follow in tutorial
  // mode.
  GameplayNue::InNueMode = false;

  EXPECT_FALSE(nue->TutorialBadgeActive()) << "no training dialog";
  engine::Ref<TutorialDialog> dialog = engine::GameObject::Create("Training")->AddComponent<TutorialDialog>();
  // One entry whose tag is held and one whose tag is not, so the badge has something left to point
  // at and the two entries must look different.
  for (auto type : {SharedConstants::MatchType::NUE1, SharedConstants::MatchType::TUTORIAL1}) {
    engine::Ref<TutorialMenuItem> item =
        engine::GameObject::Create("Entry")->AddComponent<TutorialMenuItem>();
    item->_matchType = type;
    item->_completedParent = engine::GameObject::Create("Done");
    dialog->_tutorials.push_back(item);
  }
  nue->_tutorialDialog = dialog;
  EXPECT_TRUE(nue->TutorialBadgeActive()) << "TUTORIAL1 is not held";
  // The entries read the tags in Start, which runs in this frame. NUE1 shows as done and TUTORIAL1
  // does not.
  Frame();
  EXPECT_TRUE(dialog->_tutorials[0]->_completedParent->activeSelf());
  EXPECT_FALSE(dialog->_tutorials[1]->_completedParent->activeSelf());
  nue->StartCoroutine(nue->SaveTag(std::string("TUTORIAL1")));
  EXPECT_FALSE(nue->TutorialBadgeActive());
  // The dialog has no entry for TUTORIAL5, yet accepts it: isTutorial goes by the default list of
  // types, not by the entries.
  EXPECT_TRUE(dialog->isTutorial(SharedConstants::MatchType::TUTORIAL5));
  EXPECT_FALSE(dialog->isTutorial(SharedConstants::MatchType::Practice));
}

}  // namespace
}  // namespace Corvane::Test

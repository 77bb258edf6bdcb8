// The small developer tools: the cut-card validator's messages, match types
// by name, and the test list's search.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "devtools/CutCardValidatorDialog.h"
#include "devtools/DebugMenuToggle.h"
#include "devtools/EventArtPreview.h"
#include "devtools/EventSearchDialog.h"
#include "devtools/TestCardPawnList.h"
#include "devtools/TrackThatPack.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"

namespace Corvane {
namespace {

using M = SharedConstants::MatchType;
using V = CutCardValidatorDialog;

TEST(CutCardValidatorTest, IdsSplitAtEveryCommaAndMatchInThePlayersOrder) {
  struct Case {
    std::string ids;
    V::PlayerCards cards;
    std::string result;
  };
  const std::vector<std::string> owned = {"T3", "T1", "T3", "T9"};
  const std::vector<Case> cases = {
      {"", owned, V::kNoIds},
      {"T1", std::nullopt, V::kNoList},
      {"T1,T3", owned, "T3,T1,T3"},
      {"T1, T3", owned, "T1"},  // " T3" is another id
      {"T7,,T8", owned, V::kNoMatch},
      {",", owned, V::kNoMatch},
      {"T9", std::vector<std::string>{}, V::kNoMatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    EXPECT_EQ(V::Validate(V::SplitIds(c.ids), c.cards), c.result);
  }
  EXPECT_THAT(V::SplitIds("a, b,"), ::testing::ElementsAre("a", " b", ""));
}

TEST(CutCardValidatorTest, TheDialogWritesItsResultAfterFetchingTheList) {
  Corvane::Test::Stage stage;
  engine::Application::SetDevelopmentBuild(true);
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Validator");
  engine::Ref<V> dialog = object->AddComponent<V>();
  dialog->Results = object->AddComponent<engine::Text>();
  V::PlayerCardList = [](std::shared_ptr<V::PlayerCards> out) -> engine::Routine {
    co_await engine::NextFrame{};
    *out = std::vector<std::string>{"A", "B"};
  };
  for (auto [ids, result] : std::vector<std::pair<std::string, std::string>>{{"", V::kNoIds}, {"B,C", "B"}}) {
    dialog->IdsToCheck = ids;
    engine::RoutineHandle run = dialog->StartCoroutine(dialog->ValidateCards());
    stage.Frames(2);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(dialog->Results->text(), result);
  }
  V::PlayerCardList = {};
  engine::Application::SetDevelopmentBuild(false);
}

TEST(EventSearchTest, MatchTypesParseByNameIgnoringCaseOrByDefinedNumber) {
  struct Case {
    std::string text;
    std::optional<M> type;
  };
  const std::vector<Case> cases = {
      {"TUTORIAL1", M::TUTORIAL1}, {"tutorial1", M::TUTORIAL1},
      {"Practice", M::Practice},   {"teamsfriendlymatch", M::TeamsFriendlyMatch},
      {"5", M::TUTORIAL1},         {"0", M::Default},
      {"Default", M::Default},     {"999", std::nullopt},
      {"-1", std::nullopt},        {"", std::nullopt},
      {"TUTORIAL", std::nullopt},  {" TUTORIAL1", std::nullopt},
      {"5x", std::nullopt},        {"tutorial1\xff", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EventSearchDialog::ParseMatchType(c.text), c.type);
  }
}

TEST(TestCardPawnListTest, TheSearchShowsItemsWhoseNameHoldsTheTextIgnoringCase) {
  Corvane::Test::Stage stage;
  engine::Application::SetDevelopmentBuild(true);
  engine::Ref<TestCardPawnList> list = engine::GameObject::Create("List")->AddComponent<TestCardPawnList>();
  list->AddItem("Ember Drake", "1", "CARD_001");
  list->AddItem("Tide Caller", "2", "CARD_002");
  list->AddItem("Ash Golem", "3", "PAWN_010");
  auto shown = [&list] {
    std::vector<std::string> names;
    for (const auto& item : list->Items()) {
      if (item->gameObject().activeSelf()) names.push_back(item->DecoratedName());
    }
    return names;
  };
  const std::vector<std::string> all = {"CARD_001 - Ember Drake", "CARD_002 - Tide Caller",
                                        "PAWN_010 - Ash Golem"};
  EXPECT_EQ(shown(), all);
  list->OnSearchFieldChanged("card");
  EXPECT_THAT(shown(), ::testing::ElementsAre(all[0], all[1]));
  list->OnSearchFieldChanged("GOLEM");
  EXPECT_THAT(shown(), ::testing::ElementsAre(all[2]));
  list->OnSearchFieldChanged("01 - e");
  EXPECT_THAT(shown(), ::testing::ElementsAre(all[0]));
  list->OnSearchFieldChanged("nothing");
  EXPECT_TRUE(shown().empty());
  list->OnSearchFieldChanged("");
  EXPECT_EQ(shown(), all);

  list->Items()[1]->OnSelected();
  EXPECT_EQ(list->CurObj()->ID(), "2");
  list->ClearList();
  EXPECT_TRUE(list->Items().empty());
  EXPECT_FALSE(list->CurObj());
  engine::Application::SetDevelopmentBuild(false);
}

TEST(EventArtPreviewTest, StepsWrapAroundAndEveryNameTextShowsThePack) {
  struct Case {
    int32_t index, step, count, expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, -1, 3, 2}, {2, 1, 3, 0}, {1, 1, 3, 2}, {0, 0, 3, 0}, {0, 1, 1, 0}, {0, -1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.index << " + " << c.step << " of " << c.count);
    EXPECT_EQ(EventArtPreview::Step(c.index, c.step, c.count), c.expected);
  }
  Corvane::Test::Stage stage;
  engine::Application::SetDevelopmentBuild(true);
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Preview");
  object->SetActive(false);
  engine::Ref<EventArtPreview> preview = object->AddComponent<EventArtPreview>();
  preview->Mapping = engine::DataAsset::CreateInstance<EventTextureMapping>();
  preview->Mapping->TexturePacks = {
      {"Spring", {}, {}, {}, {}}, {"Summer", {}, {}, {}, {}}, {"Winter", {}, {}, {}, {}}};
  preview->NameTexts = {object->AddComponent<engine::Text>()};
  object->SetActive(true);
  stage.Frame();
  EXPECT_EQ(preview->NameTexts[0]->text(), "Spring");
  preview->LoadPrevious();
  EXPECT_EQ(preview->NameTexts[0]->text(), "Winter");
  preview->LoadNext();
  EXPECT_EQ(preview->CurrentIndex(), 0);
  engine::Application::SetDevelopmentBuild(false);
}

TEST(TrackThatPackTest, TheTrackerLogsItsPropEveryPeriodOnceTheBufferIsLongEnough) {
  Corvane::Test::Stage stage;
  engine::Application::SetDevelopmentBuild(true);
  engine::Ref<engine::GameObject> prop = engine::GameObject::Create("Pack");
  prop->transform().SetPosition({1.0f, 2.5f, -3.0f});
  engine::Ref<TrackThatPack> tracker = engine::GameObject::Create("Tracker")->AddComponent<TrackThatPack>();
  tracker->Prop = prop;
  tracker->ExpectedName = "Expected";
  tracker->LogLengthBeforeWrite = 150;
  stage.Frames(8, 0.05f);  // one line every 0.1 s: three lines, no write yet
  EXPECT_EQ(tracker->Buffer().find("\n()()()() : PROP DATA ( Expected | Pack | True | (1.00, 2.50, -3.00))"),
            0u);
  const size_t lines = stage.log().lines().size();
  stage.Frames(4, 0.05f);
  EXPECT_TRUE(tracker->Buffer().empty()) << "written once longer than 150 characters";
  EXPECT_GT(stage.log().lines().size(), lines);
  engine::Object::Destroy(prop);
  stage.Frames(4, 0.05f);
  EXPECT_TRUE(tracker->Buffer().empty());
  engine::Application::SetDevelopmentBuild(false);
}

TEST(DebugMenuToggleTest, TheSelectorTurnsOnItsToggleAndTheSliderTextShowsTheMultiplier) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Toggles");
  engine::Ref<DebugMenuToggle> pair = object->AddComponent<DebugMenuToggle>();
  pair->FirstToggle = engine::GameObject::Create("First")->AddComponent<engine::Toggle>();
  pair->SecondToggle = engine::GameObject::Create("Second")->AddComponent<engine::Toggle>();
  std::vector<std::string> heard;
  pair->SetFirstToggleOnValueChanged([&heard](bool on) { heard.push_back(on ? "first on" : "first off"); });
  pair->SetSecondToggleOnValueChanged(
      [&heard](bool on) { heard.push_back(on ? "second on" : "second off"); });
  pair->SetSecondToggleOnValueChanged([&heard](bool on) { heard.push_back(on ? "second again" : "-"); });
  pair->SetActiveToggle(DebugMenuToggle::ToggleSelector::Second);
  pair->SetActiveToggle(DebugMenuToggle::ToggleSelector::First);
  EXPECT_THAT(heard, ::testing::ElementsAre("second on", "second again", "first on"));

  engine::Ref<PawnCombatSlider> slider = object->AddComponent<PawnCombatSlider>();
  slider->Text = object->AddComponent<engine::Text>();
  slider->SetText(1.5f);
  EXPECT_EQ(slider->Text->text(), "Multipler : 1.5x");
}

}  // namespace
}  // namespace Corvane

// The small developer tools: the cut-card validator's messages, match types
// by name, and the test list's search.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "devtools/CutCardValidatorDialog.h"
#include "devtools/DebugDropDown.h"
#include "devtools/DebugMenuToggle.h"
#include "devtools/EventArtPreview.h"
#include "devtools/EventSearchDialog.h"
#include "devtools/TestCardPawnList.h"
#include "devtools/TrackThatPack.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"

namespace Corvane {
namespace {

using M = SharedConstants::MatchType;
using V = CutCardValidatorDialog;

// Runs SplitIds and Validate as a pair, without a dialog. Empty text stops at kNoIds, but a lone
// comma splits into two empty ids and so gets as far as kNoMatch. A present but empty card list is
// also kNoMatch; only a missing one gives kNoList.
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
  // Blanks stay part of the id, and the trailing comma adds an empty last one.
  EXPECT_THAT(V::SplitIds("a, b,"), ::testing::ElementsAre("a", " b", ""));
}

TEST(CutCardValidatorTest, TheDialogWritesItsResultAfterFetchingTheList) {
  Corvane::Test::Stage stage;
  // Set before the component is added, because Awake consults KeepInDevelopmentBuild and returns
  // early when that says no.
  engine::Application::SetDevelopmentBuild(true);
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Validator");
  engine::Ref<V> dialog = object->AddComponent<V>();
  dialog->Results = object->AddComponent<engine::Text>();
  // Waits a frame before filling the slot, so the test fails if ValidateCards reads the list
  // without waiting for the fetch.
  V::PlayerCardList = [](std::shared_ptr<V::PlayerCards> out) -> engine::Routine {
    co_await engine::NextFrame{};
    *out = std::vector<std::string>{"A", "B"};
  };
  // The first case ends before any fetch; in the second only B is owned, so C drops out.
  for (auto [ids, result] : std::vector<std::pair<std::string, std::string>>{{"", V::kNoIds}, {"B,C", "B"}}) {
    dialog->IdsToCheck = ids;
    engine::RoutineHandle run = dialog->StartCoroutine(dialog->ValidateCards());
    stage.Frames(2);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(dialog->Results->text(), result);
  }
  // The source is a static member shared by all dialogs; left set, it would carry over into later
  // tests.
  V::PlayerCardList = {};
  engine::Application::SetDevelopmentBuild(false);
}

TEST(EventSearchTest, MatchTypesParseByNameIgnoringCaseOrByDefinedNumber) {
  struct Case {
    std::string text;
    std::optional<M> type;
  };
  // The whole text has to match: a prefix, a leading blank, a trailing x or a stray byte gives no
  // type. A number counts only if the enum defines it, so 5 is TUTORIAL1 while 999 and -1 give
  // nothing.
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
  // Reads the active flag of each item, since a search hides items but leaves them in Items().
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
  // The search covers the decorated name, so a text may span the id and the title. Only "CARD_001
  // - Ember Drake" holds this one; in PAWN_010 a 0 follows the 01.
  list->OnSearchFieldChanged("01 - e");
  EXPECT_THAT(shown(), ::testing::ElementsAre(all[0]));
  list->OnSearchFieldChanged("nothing");
  EXPECT_TRUE(shown().empty());
  // An empty search brings back every item in the order added.
  list->OnSearchFieldChanged("");
  EXPECT_EQ(shown(), all);

  list->Items()[1]->OnSelected();
  EXPECT_EQ(list->CurObj()->ID(), "2");
  // Clearing must drop the current selection too, not just the items.
  list->ClearList();
  EXPECT_TRUE(list->Items().empty());
  EXPECT_FALSE(list->CurObj());
  engine::Application::SetDevelopmentBuild(false);
}

TEST(EventArtPreviewTest, StepsWrapAroundAndEveryNameTextShowsThePack) {
  struct Case {
    int32_t index, step, count, expected;
  };
  // Wrapping in both directions: 0 - 1 of 3 gives 2, and 2 + 1 of 3 gives 0. A count of zero
  // expects index 0.
  for (const Case& c : std::vector<Case>{
           {0, -1, 3, 2}, {2, 1, 3, 0}, {1, 1, 3, 2}, {0, 0, 3, 0}, {0, 1, 1, 0}, {0, -1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.index << " + " << c.step << " of " << c.count);
    EXPECT_EQ(EventArtPreview::Step(c.index, c.step, c.count), c.expected);
  }
  Corvane::Test::Stage stage;
  engine::Application::SetDevelopmentBuild(true);
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Preview");
  // Kept inactive until Mapping and NameTexts are set, so that activation finds them in place.
  object->SetActive(false);
  engine::Ref<EventArtPreview> preview = object->AddComponent<EventArtPreview>();
  preview->Mapping = engine::DataAsset::CreateInstance<EventTextureMapping>();
  preview->Mapping->TexturePacks = {
      {"Spring", {}, {}, {}, {}}, {"Summer", {}, {}, {}, {}}, {"Winter", {}, {}, {}, {}}};
  preview->NameTexts = {object->AddComponent<engine::Text>()};
  object->SetActive(true);
  stage.Frame();
  EXPECT_EQ(preview->NameTexts[0]->text(), "Spring");
  // One step back from the first pack wraps to the last; the step forward below wraps to index 0
  // again.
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
  // Position 0 means the buffer begins with this line, including its leading newline. Coordinates
  // are written with two decimals.
  EXPECT_EQ(tracker->Buffer().find("\n()()()() : PROP DATA ( Expected | Pack | True | (1.00, 2.50, -3.00))"),
            0u);
  // Counted before the write, so the growth checked below shows that the emptied buffer went to
  // the log.
  const size_t lines = stage.log().lines().size();
  stage.Frames(4, 0.05f);
  EXPECT_TRUE(tracker->Buffer().empty()) << "written once longer than 150 characters";
  EXPECT_GT(stage.log().lines().size(), lines);
  // The tracker outlives its prop: it keeps running for two more periods and must add nothing to
  // the buffer.
  engine::Object::Destroy(prop);
  stage.Frames(4, 0.05f);
  EXPECT_TRUE(tracker->Buffer().empty());
  engine::Application::SetDevelopmentBuild(false);
}

// A drop-down at its default area (button at x 25..150, y 50..75; the list
// below it, 300 high) on a development build, recording what it tells.
class DebugDropDownTest : public ::testing::Test {
 protected:
  // DebugGui state is global, so it is reset here and again in the destructor to keep tests apart.
  // The build flag comes first, as the drop-down's Awake runs the development check.
  DebugDropDownTest() {
    engine::Application::SetDevelopmentBuild(true);
    engine::DebugGui::Reset();
    drop = engine::GameObject::Create("DropDown")->AddComponent<DebugDropDown>();
    drop->Items = {"alpha", "beta", "gamma"};
    drop->OnChanged.Add(this, [this](const std::string& item, int32_t index) {
      heard.push_back("changed " + item + " " + std::to_string(index));
    });
    drop->OnReset.Add(this, [this] { heard.push_back("reset"); });
    drop->OnOpenClose.Add(this, [this](bool open) { heard.push_back(open ? "opened" : "closed"); });
  }
  ~DebugDropDownTest() override {
    engine::DebugGui::Reset();
    engine::Application::SetDevelopmentBuild(false);
  }

  // One GUI pass, with a click at (x, y) when given.
  void Pass(std::optional<engine::Vector2> click = std::nullopt) {
    // Queued before BeginFrame so that the pass starting there receives the click.
    if (click) engine::DebugGui::DriverClick(*click);
    engine::DebugGui::BeginFrame();
    drop->OnGUI();
  }
  // The drop-down gives its buttons and box empty texts, so labels alone tell what is readable:
  // one when closed, one per visible row when open.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const auto& c : engine::DebugGui::CurrentFrame())
      if (c.kind == engine::DebugGui::Kind::Label) out.push_back(c.text);
    return out;
  }

  // Declared first, so it is built before the drop-down and destroyed after it.
  Corvane::Test::Stage stage;
  engine::Ref<DebugDropDown> drop;
  std::vector<std::string> heard;
};

TEST_F(DebugDropDownTest, TheButtonOpensTheListAPickReportsItAndAClickElsewhereCloses) {
  Pass();
  EXPECT_THAT(Labels(), ::testing::ElementsAre("alpha")) << "the selected item beside the button";
  // Inside the button. OnGUI flips the open flag before drawing the list, so this same pass
  // already shows the rows.
  Pass(engine::Vector2{30, 60});
  EXPECT_TRUE(drop->IsOpen());
  EXPECT_THAT(Labels(), ::testing::ElementsAre("alpha", "beta", "gamma"));
  // y is 110. The list starts at 75, so row 0 covers 75 to 100 and row 1 covers 100 to 125.
  Pass(engine::Vector2{40, 50 + 25 + 25 + 10});  // the second row
  EXPECT_FALSE(drop->IsOpen());
  EXPECT_EQ(drop->SelectedIndex, 1);
  Pass();
  EXPECT_THAT(Labels(), ::testing::ElementsAre("beta"));

  Pass(engine::Vector2{30, 60});
  // Nothing takes this click, so Close runs: it sends a reset but no "closed".
  Pass(engine::Vector2{600, 600});  // outside every button
  EXPECT_FALSE(drop->IsOpen());
  Pass(engine::Vector2{30, 60});
  Pass(engine::Vector2{30, 60});  // the button again
  EXPECT_FALSE(drop->IsOpen());
  // A pick reports the change before the reset. Closing with the button sends "closed" without a
  // reset.
  EXPECT_THAT(heard, ::testing::ElementsAre("opened", "changed beta 1", "reset", "opened", "reset", "opened",
                                            "closed"));

  // Past the three items, so OnGUI skips the label instead of indexing out of range.
  drop->SelectedIndex = 7;  // items replaced under the selection
  Pass();
  EXPECT_THAT(Labels(), ::testing::IsEmpty());
}

TEST_F(DebugDropDownTest, ALongListScrollsWithinItsAreaAndADisabledOneTakesNoClicks) {
  drop->Items.clear();
  for (int i = 0; i < 20; ++i) drop->Items.push_back("item " + std::to_string(i));
  Pass(engine::Vector2{30, 60});
  EXPECT_EQ(Labels().size(), 12u) << "300 high shows 12 rows of 25";
  // The pass clamps this to 500 - 300 = 200. At 25 a row, eight rows are scrolled away and item 8
  // comes first.
  drop->ScrollPosition.y = 10000;  // past the end: 500 of content in 300
  Pass();
  EXPECT_EQ(drop->ScrollPosition.y, 200.0f);
  EXPECT_EQ(Labels().front(), "item 8");
  // y 80 lies in the view's top row, which now stands for index 8: the pick reports the item's
  // index, not its place on screen.
  Pass(engine::Vector2{40, 80});  // the view's first row
  EXPECT_THAT(heard, ::testing::ElementsAre("opened", "changed item 8 8", "reset"));

  heard.clear();
  // The disabled button takes no press, so the click counts as one elsewhere. Close then sends a
  // reset although the list was not open.
  drop->EnabledSelection = false;
  Pass(engine::Vector2{30, 60});
  EXPECT_FALSE(drop->IsOpen());
  // The first control drawn is the button that opens the list.
  EXPECT_FALSE(engine::DebugGui::CurrentFrame().front().enabled);
  EXPECT_THAT(heard, ::testing::ElementsAre("reset")) << "the press hit no button it could take";
  EXPECT_TRUE(engine::DebugGui::Enabled()) << "the GUI is enabled again for whatever draws next";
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
  // A second listener on the same toggle must join the first, not replace it; both are heard
  // below, in the order added.
  pair->SetSecondToggleOnValueChanged([&heard](bool on) { heard.push_back(on ? "second again" : "-"); });
  pair->SetActiveToggle(DebugMenuToggle::ToggleSelector::Second);
  pair->SetActiveToggle(DebugMenuToggle::ToggleSelector::First);
  // No "second off" appears, because selecting the first toggle leaves the second one on.
  EXPECT_THAT(heard, ::testing::ElementsAre("second on", "second again", "first on"));

  engine::Ref<PawnCombatSlider> slider = object->AddComponent<PawnCombatSlider>();
  slider->Text = object->AddComponent<engine::Text>();
  // The value is printed without padding zeros: 1.5, not 1.50.
  slider->SetText(1.5f);
  EXPECT_EQ(slider->Text->text(), "Multipler : 1.5x");
}

}  // namespace
}  // namespace Corvane

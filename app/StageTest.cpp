/*
 * Checks the test stage and the screen queries against small object trees built in code. The query
 * tests share a fixture whose tree holds one case of each rule: repeated names, an inactive
 * object, a disabled component, an empty text and a persistent root. The stage tests each make
 * their own Stage and check templates, frame stepping and log capture. A Stage has to exist before
 * any object is created, since the objects live in its engine's scenes.
 */
#include "app/StageTestSupport.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane::Test {
namespace {

using ::testing::ElementsAre;

// Siblings end up in the order of the calls, which the ordered expectations below rely on.
engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent.transform());
  return g;
}

engine::Ref<engine::Text> Label(engine::GameObject& parent, const std::string& name,
                                const std::string& text) {
  engine::Ref<engine::Text> t = Child(parent, name)->AddComponent<engine::Text>();
  t->SetText(text);
  return t;
}

// A menu with repeated row names, a hidden button, a switched-off label, an
// empty one and a kept-alive overlay:
//   Menu/Canvas/{Title, Row, Row/Label, Play (inactive), Off, Empty}   Overlay/Note
class ScreenQueryTest : public ::testing::Test {
 protected:
  // The body runs after the stage member is built, so an engine is already current when the first
  // object is created.
  ScreenQueryTest() {
    menu = engine::GameObject::Create("Menu");
    canvas = Child(*menu, "Canvas");
    Label(*canvas, "Title", "Welcome <b>home</b>");
    // Only the second Row gets a Label, so the path Menu/Canvas/Row/Label matches only if the
    // search goes on after the first Row fails.
    firstRow = Child(*canvas, "Row");
    secondRow = Child(*canvas, "Row");
    Label(*secondRow, "Label", "two\nlines");
    // Here the object itself is inactive; for Off below only the component is disabled and its
    // object stays active. The queries treat the two differently.
    Label(*canvas, "Play", "Play")->gameObject().SetActive(false);
    Label(*canvas, "Off", "switched off")->SetEnabled(false);
    Label(*canvas, "Empty", "");
    engine::Ref<engine::GameObject> overlay = engine::GameObject::Create("Overlay");
    engine::DontDestroyOnLoad(overlay);
    Label(*overlay, "Note", "kept");
  }

  // Declared before the references, so it is built first and destroyed after they are released.
  Stage stage;
  engine::Ref<engine::GameObject> menu, canvas, firstRow, secondRow;
};

TEST_F(ScreenQueryTest, PathsFindTheFirstWholeMatchAndNothingForBadPaths) {
  EXPECT_EQ(FindPath("Menu/Canvas/Row"), firstRow);
  ASSERT_TRUE(FindPath("Menu/Canvas/Row/Label")) << "the second row holds it";
  EXPECT_EQ(&FindPath("Menu/Canvas/Row/Label")->transform().parent()->gameObject(), secondRow.get());
  EXPECT_TRUE(FindPath("Menu/Canvas/Play")) << "inactive objects are found";
  EXPECT_TRUE(FindPath("Overlay/Note")) << "the persistent scene's roots count";
  EXPECT_EQ(FindPath(*canvas, "Row"), firstRow);
  EXPECT_EQ(FindPath(*canvas, ""), canvas);
  EXPECT_EQ(PathOf(*FindPath("Menu/Canvas/Row/Label")), "Menu/Canvas/Row/Label");
  // Covers a leading, a trailing and a doubled slash, a name that exists but is no root (Canvas),
  // and a component name used as if it were a child (Title/Text).
  for (const char* bad : {"", "/Menu", "Menu/", "Menu//Canvas", "Canvas", "Menu/Canvas/Title/Text", "Nope"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(FindPath(bad));
  }
  EXPECT_FALSE(FindPath(*canvas, "Menu/Canvas")) << "paths below a root start at its children";
}

TEST_F(ScreenQueryTest, NamesAndComponentsFindActiveObjectsUnlessAskedForAll) {
  EXPECT_THAT(FindNamed("Row"), ElementsAre(firstRow, secondRow));
  EXPECT_TRUE(FindNamed("Play").empty());
  EXPECT_EQ(FindNamed("Play", true).size(), 1u);
  std::vector<std::string> paths;
  // The labels are added as engine::Text and looked up here by TextGraphic, which checks that a
  // base class finds them.
  for (const auto& g : FindWith<engine::TextGraphic>()) paths.push_back(PathOf(*g));
  EXPECT_THAT(paths, ElementsAre("Menu/Canvas/Title", "Menu/Canvas/Row/Label", "Menu/Canvas/Off",
                                 "Menu/Canvas/Empty", "Overlay/Note"))
      << "a disabled component still belongs to its object";
  // The five active objects above plus the inactive Play.
  EXPECT_EQ(FindWith<engine::TextGraphic>(true).size(), 6u);
}

TEST_F(ScreenQueryTest, TheScreenReadsAsTheTextsThatShow) {
  // Play, Off and Empty are missing, each for its own reason: inactive object, disabled component,
  // no text. The doubled backslash stands for the two characters that replace the line break.
  EXPECT_THAT(ScreenText(), ElementsAre("Menu/Canvas/Title: Welcome home",
                                        "Menu/Canvas/Row/Label: two\\nlines", "Overlay/Note: kept"));
  EXPECT_THAT(ScreenText(*secondRow), ElementsAre("Menu/Canvas/Row/Label: two\\nlines"));
  // Switching off the parent hides Title and Label although their own flags stay on; Overlay is
  // another root and is not touched.
  canvas->SetActive(false);
  EXPECT_THAT(ScreenText(), ElementsAre("Overlay/Note: kept"));
}

TEST(StageTest, ContentTemplatesStayOffScreenUntilCopied) {
  Stage stage;
  engine::Ref<engine::GameObject> toast = Stage::ContentTemplate("startup", "Toast");
  ASSERT_TRUE(toast);
  EXPECT_TRUE(engine::Template::IsTemplate(*toast));
  ASSERT_TRUE(FindPath(*toast, "Text"));
  // The text is set on the template before the copy is made, so finding it on the clone shows that
  // the copy takes the template's current state.
  FindPath(*toast, "Text")->GetComponent<engine::TextGraphic>()->SetText("Saved");
  EXPECT_TRUE(ScreenText().empty()) << "a template is in no scene";
  engine::Instantiate(*toast);
  stage.Frame();
  EXPECT_THAT(ScreenText(), ElementsAre("Toast(Clone)/Text: Saved"));
}

TEST(StageTest, TemplatesThatDoNotBuildFailTheTestWithTheReason) {
  Stage stage;
  // The macro wants exactly one failure containing the given text. The inner EXPECT_FALSE would
  // add a second one if an object came back, so this checks the absent result and the message
  // together.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Stage::ContentTemplate("startup", "NoSuchDialog")),
                          "NoSuchDialog.template.json: cannot be read");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Stage::TemplateFromText(
                              R"({"name": "Card", "components": [{"type": "NoSuchClass"}]})", "Card")),
                          "Card: ");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Stage::TemplateFromText("{", "Broken")), "Broken: ");
  // The document gives no name of its own, so the object takes the one passed in.
  engine::Ref<engine::GameObject> built = Stage::TemplateFromText(
      R"({"children": [{"name": "Line", "components": [{"type": "Text"}]}]})", "Banner");
  ASSERT_TRUE(built);
  EXPECT_EQ(built->name(), "Banner");
  EXPECT_TRUE(FindPath(*built, "Line")->GetComponent<engine::Text>());
}

TEST(StageTest, TimeMovesOnlyWithTheFramesTheTestSteps) {
  Stage::Options options;
  options.clockStart = 10.0;
  Stage stage(options);
  EXPECT_EQ(stage.clock().Now(), 10.0);
  // 10 + 3 * 0.5 = 11.5, exact in binary, so plain equality works.
  stage.Frames(3, 0.5f);
  EXPECT_EQ(stage.clock().Now(), 11.5);
  int asked = 0;
  // The predicate is false twice and then true, so two frames run: 3 + 2 = 5. The next call uses
  // up its four frames: 5 + 4 = 9.
  EXPECT_TRUE(stage.RunUntil([&] { return ++asked == 3; }));
  EXPECT_EQ(stage.engine().framesRun(), 5) << "asked before each frame";
  EXPECT_FALSE(stage.RunUntil([] { return false; }, 4));
  EXPECT_EQ(stage.engine().framesRun(), 9);
}

TEST(StageTest, TheLogIsCapturedWhileTheStageLives) {
  Stage stage;
  engine::Debug::LogWarning("a warning");
  Tolvar::Log::Error("Stage", "an error");
  // Hands over the queued application log line before the capture is read.
  Tolvar::Log::ProcessQueue();
  EXPECT_THAT(stage.log().Console(engine::LogType::Warning), ElementsAre("a warning"));
  EXPECT_THAT(stage.log().Texts(), ElementsAre("Stage an error"));
}

}  // namespace
}  // namespace Corvane::Test

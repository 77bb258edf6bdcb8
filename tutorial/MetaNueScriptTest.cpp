/*
 * Checks how menu descriptors compare and read from JSON, which notes a step yields, and how the
 * script builder reads scripts and writes them back as SQL or text. Small helpers make descriptors
 * and steps with known fields, and tables of cases run through one loop where a single rule has
 * many variants. The script tests feed literal lines to ReadScript and look at the resulting
 * steps, while the last one also reads a script file from the source tree and compares its whole
 * SQL with a stored golden file.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "tools/source-tree/SourceTree.h"
#include "tutorial/MenuDescriptor.h"
#include "tutorial/MetaNueScriptBuilder.h"

namespace Corvane {
namespace {

using Ctx = SharedConstants::MenuContext;
using MS = SharedConstants::MenuState;
using Loc = Note::PointerLocation;
using Style = Note::StyleType;
using Type = MetaNueStep::StepType;

// A file that cannot be opened gives an empty string and no error, so the failure shows in the
// caller's own checks.
std::string ReadFile(const std::string& path) {
  std::ifstream in(source_tree::Path(path));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

MenuDescriptor Desc(std::optional<std::vector<std::string>> tags,
                    std::optional<std::vector<SharedConstants::MatchType>> modes, std::string id = "n",
                    std::size_t steps = 0) {
  MenuDescriptor d;
  d.NueId = std::move(id);
  d.Tags = std::move(tags);
  d.GameModes = std::move(modes);
  // With steps at 0 the list stays absent, which is not the same as an empty list.
  if (steps) d.Steps = std::vector<MetaNueStep>(steps);
  return d;
}

TEST(MenuDescriptorTest, EqualityLooksAtTagsAndModesOnly) {
  using M = SharedConstants::MatchType;
  const MenuDescriptor base = Desc(std::vector<std::string>{"A", "B"}, std::vector<M>{M::NUE1});
  // The first row differs from base in what equality must ignore, the others in one thing it must
  // notice, such as order, letter case or an absent list.
  struct Case {
    const char* name;
    MenuDescriptor other;
    bool equal;
  } cases[] = {
      {"other id and steps", Desc(std::vector<std::string>{"A", "B"}, std::vector<M>{M::NUE1}, "x", 3), true},
      {"tags reordered", Desc(std::vector<std::string>{"B", "A"}, std::vector<M>{M::NUE1}), false},
      {"tag case differs", Desc(std::vector<std::string>{"a", "B"}, std::vector<M>{M::NUE1}), false},
      {"one tag more", Desc(std::vector<std::string>{"A", "B", "C"}, std::vector<M>{M::NUE1}), false},
      {"other mode", Desc(std::vector<std::string>{"A", "B"}, std::vector<M>{M::NUE2}), false},
      {"modes absent", Desc(std::vector<std::string>{"A", "B"}, std::nullopt), false},
      {"tags absent", Desc(std::nullopt, std::vector<M>{M::NUE1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base == c.other, c.equal);
    EXPECT_EQ(c.other == base, c.equal);
    // Equal objects must share a hash; unequal ones may collide, so nothing is asked of them.
    if (c.equal) {
      EXPECT_EQ(base.Hash(), c.other.Hash());
    }
  }
  EXPECT_TRUE(MenuDescriptor::AreEqual(nullptr, nullptr));
  EXPECT_FALSE(MenuDescriptor::AreEqual(&base, nullptr));
  // This compares one object with itself and says nothing about two separate descriptors without
  // lists.
  const MenuDescriptor bare = Desc(std::nullopt, std::nullopt);
  EXPECT_TRUE(bare == bare) << "the same object is equal even without lists";
}

TEST(MenuDescriptorTest, ReadsTheGatewayFormWithStepsAndGuidText) {
  // The guids value is itself JSON text inside a JSON string, so the ids need a parse of their
  // own. The second step gives a blank text there and leaves out other fields to show their
  // defaults.
  const auto d =
      platform::json::Read<MenuDescriptor>(R"({"nueId":"s1","tags":["NUE1"],"gameModes":["TUTORIAL2"],
    "nueSteps":[{"type":1,"style":9,"state":4100,"context":1,"position":39,"target":21,"guids":"[\"a\",\"b\"]",
                 "text":"t","label":"l","showIndicator":1},
                {"type":0,"guids":"  "}]})");
  EXPECT_EQ(d.PrimaryGameMode(), SharedConstants::MatchType::TUTORIAL2);
  ASSERT_TRUE(d.Steps && d.Steps->size() == 2);
  const MetaNueStep& s = (*d.Steps)[0];
  EXPECT_EQ(s.Type, Type::Pointer);
  EXPECT_EQ(s.Style, Style::Speech);
  EXPECT_EQ(static_cast<int32_t>(s.State), 4100);
  EXPECT_EQ(s.Pointer, Loc::PlayButton);
  EXPECT_EQ(s.Guids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.Indicator, Note::Indicator::Indicator);
  EXPECT_FALSE((*d.Steps)[1].Guids) << "blank guid text means every item";
  EXPECT_FALSE((*d.Steps)[1].Text);
  EXPECT_EQ((*d.Steps)[1].Position, Loc::Auto);
  EXPECT_EQ(Desc(std::nullopt, std::nullopt).PrimaryGameMode(), SharedConstants::MatchType::Default);
  // Broken JSON inside the guid text must fail the whole reading, not leave the list unset.
  EXPECT_THROW(platform::json::Read<MenuDescriptor>(R"({"nueSteps":[{"guids":"[1,"}]})"), std::exception);
}

TEST(MetaNueStepTest, GuidTextDistinguishesEveryItemFromNone) {
  MetaNueStep s;
  // A new step has no list, which stands for every item and is written as an empty text; an empty
  // list stands for none and is written as "[]".
  EXPECT_EQ(s.GuidString(), "");
  s.Guids.emplace();
  EXPECT_EQ(s.GuidString(), "[]");
  s.Guids = std::vector<std::string>{"a", "q\"x"};
  EXPECT_EQ(s.GuidString(), R"(["a","q\"x"])");
  MetaNueStep back;
  back.SetGuidString(s.GuidString());
  EXPECT_EQ(back.Guids, s.Guids) << "an id holding a quote survives the text form";
}

// Pointer and Position, and likewise Label and Text, get different values, so a note filled from
// the wrong field fails its check. Guids left out means every item.
MetaNueStep StepOf(Type type, Note::Indicator indicator = Note::Indicator::None,
                   std::optional<std::vector<std::string>> guids = std::nullopt) {
  MetaNueStep s;
  s.Type = type;
  s.Indicator = indicator;
  s.Guids = std::move(guids);
  s.Pointer = Loc::PlayButton;
  s.Position = Loc::TopCenter;
  s.Style = Style::Speech;
  s.Label = "lab";
  s.Text = "txt";
  s.VoiceLine = "vo";
  return s;
}

TEST(MetaNueStepTest, EachStepTypeYieldsItsNotes) {
  using N = Note::Indicator;
  // One letter per note: P pointer, I item (with its id), T text note.
  struct Case {
    const char* name;
    MetaNueStep step;
    std::vector<std::string> notes;
  } cases[] = {
      {"pointer", StepOf(Type::Pointer), {"P", "T"}},
      {"item pointer",
       StepOf(Type::ItemPointer, N::None, std::vector<std::string>{"a", "b"}),
       {"Ia", "Ib", "T"}},
      {"item pointer for every item", StepOf(Type::ItemPointer), {"T"}},
      {"item pointer for every item, indicator", StepOf(Type::ItemPointer, N::Indicator), {"P", "T"}},
      {"save", StepOf(Type::Save, N::Indicator), {}},
      {"lingering", StepOf(Type::LingeringPointer), {"P"}},
      {"lingering, indicator", StepOf(Type::LingeringPointer, N::Indicator), {"P", "T"}},
      {"note", StepOf(Type::Note), {"T"}},
      {"note, indicator", StepOf(Type::Note, N::Indicator), {"P", "T"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got;
    for (const Note& n : c.step.ToNotes()) {
      // A note's kind is told from its target type: Component is the pointer, Item an enabled
      // item, anything else the text note, which is placed at Position and not at Pointer.
      if (n.Type == Note::TargetType::Component) {
        got.push_back("P");
        EXPECT_EQ(n.Component, Loc::PlayButton);
        EXPECT_EQ(n.Style, Style::Tap);
        EXPECT_EQ(n.Text, "lab");
      } else if (n.Type == Note::TargetType::Item) {
        got.push_back("I" + n.SourceGuid);
        EXPECT_EQ(n.Style, Style::Tap);
        EXPECT_EQ(n.Text, "lab");
      } else {
        got.push_back("T");
        EXPECT_EQ(n.Component, Loc::TopCenter);
        EXPECT_EQ(n.Style, Style::Speech);
        EXPECT_EQ(n.Text, "txt");
        EXPECT_EQ(n.VoiceLine, "vo");
        EXPECT_EQ(n.Duration, c.step.Type == Type::Note ? 1.0f : 0.0f);
        // The chevron is expected off for Pointer and ItemPointer steps and on for the other types
        // that yield a text.
        EXPECT_EQ(n.ShowChevron, c.step.Type != Type::Pointer && c.step.Type != Type::ItemPointer);
      }
    }
    EXPECT_EQ(got, c.notes);
  }
}

TEST(MetaNueScriptBuilderTest, ReadsSpeechAwaitAndSaveLines) {
  // The first await opens step 0; the brakkel line fills it and opens step 1 with no menu bits.
  // The second await moves step 1 to Store instead of opening another, and save fills it and opens
  // step 2, which is dropped at the end.
  auto b = MetaNueScriptBuilder::ReadScript(
      "await context Main\n"
      "enable ui Play,Store\n"
      "brakkel position TopCenter voice V1 - It's  yours ; a comment\n"
      "await context Store\n"
      "save  Done\n");
  ASSERT_EQ(b->Steps.size(), 2u) << "the empty step the save opened is dropped";
  const MetaNueStep& s0 = b->Steps[0];
  EXPECT_EQ(s0.Context, Ctx::Main);
  EXPECT_EQ(s0.Position, Loc::TopCenter);
  EXPECT_EQ(s0.VoiceLine, "V1");
  EXPECT_EQ(s0.Text, "It's yours") << "kept as typed, words joined by one blank";
  EXPECT_EQ(s0.Style, Style::Brakkel);
  EXPECT_EQ(static_cast<int32_t>(s0.State), static_cast<int32_t>(MS::Play) | static_cast<int32_t>(MS::Store));
  const MetaNueStep& s1 = b->Steps[1];
  EXPECT_EQ(s1.Context, Ctx::Store) << "a later await moves the current step";
  EXPECT_EQ(s1.State, MS::None) << "a speech line closes its step";
  EXPECT_EQ(s1.Type, Type::Save);
  EXPECT_EQ(s1.Label, "Done");
  EXPECT_EQ(s1.Step, 1);
  EXPECT_EQ(s1.NueId, b->Id());
}

TEST(MetaNueScriptBuilderTest, BadLinesFailTheReadingWithTheirLine) {
  // Four of the texts lack a word their command needs; "enable ui Play" has its words but no open
  // step to fill.
  for (const char* text : {"await context Main\nsave", "await", "enable ui Play", "await context Main\nmode",
                           "await context Main\nbetween A"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(MetaNueScriptBuilder::ReadScript(text), std::out_of_range);
  }
  // Unknown commands and values that do not read are ignored.
  auto b = MetaNueScriptBuilder::ReadScript(
      "frobnicate 1\nawait context Nowhere\nenable ui Nothing\nmode X\n"
      "priority x\ntext - hi");
  ASSERT_EQ(b->Steps.size(), 1u);
  EXPECT_EQ(b->Steps[0].Context, Ctx::All);
  EXPECT_EQ(b->Steps[0].State, MS::None);
  // An unreadable number sets 0 and does not keep the default of 1.
  EXPECT_EQ(b->Priority, 0);
  EXPECT_EQ(b->GameMode, SharedConstants::MatchType::Default);
}

TEST(MetaNueScriptBuilderTest, SqlQuotesEveryTextAndTellsEveryItemFromNone) {
  MetaNueScriptBuilder empty("id'1");
  EXPECT_EQ(empty.ToInsertStepsSql(), "");
  EXPECT_EQ(empty.ToDeleteStepsSql(), "DELETE FROM nue_steps WHERE nue_id = 'id''1';");
  EXPECT_NE(empty.ToNueSql().find("VALUES ('id''1', '', '', 1, 'Default')"), std::string::npos);

  MetaNueScriptBuilder b("s");
  // The first step keeps the empty guid list it was opened with, written '[]'; the second has the
  // list removed, written ''.
  b.Step().Text("Don't").Label("a\\b").Step().EnableAllGuids();
  EXPECT_EQ(b.Steps[0].ToSqlValues(), "('s', 0, 0, 0, 0, 37, 47, '0', '[]', 'a\\b', 'Don''t', '', 0)");
  EXPECT_EQ(b.Steps[1].ToSqlValues(), "('s', 1, 0, 0, 0, 37, 47, '0', '', '', '', '', 0)");
  // The explicit length 4 keeps the zero character in the string, which the constructor would
  // otherwise stop at. Current is the second step here.
  b.Current()->Text = std::string("nul\0", 4);
  EXPECT_THROW(b.ToInsertStepsSql(), std::exception);
}

TEST(MetaNueScriptBuilderTest, PointerStepsSurviveTheScriptTextRoundTrip) {
  MetaNueScriptBuilder b("s");
  b.Step().Context(Ctx::Main).Enable(MS::Play);
  // This step starts with Play taken over from the step before, in the same context. Adding Store
  // and removing Play leaves Store alone, which the check after reading back relies on.
  b.Step().PointingTo(Loc::PlayButton).Label("tap it").Text("it's here").Enable(MS::Store).Disable(MS::Play);
  b.Step().PointingToEnabledGuids({"g1", "g2"}).Text("pick");
  b.Step().Save("T");
  // The first step's text carries no await line: the author's file opens with one.
  const std::string script = "await context Main\n" + b.ToScript();
  auto back = MetaNueScriptBuilder::ReadScript(script);
  ASSERT_GE(back->Steps.size(), 4u) << script;
  const MetaNueStep& p = back->Steps[1];
  EXPECT_EQ(p.Type, Type::Pointer);
  EXPECT_EQ(p.Pointer, Loc::PlayButton);
  EXPECT_EQ(p.Label, "tap it");
  EXPECT_EQ(p.Text, "it's here") << "an apostrophe is not doubled again";
  EXPECT_EQ(p.Style, Style::Brakkel);
  EXPECT_EQ(static_cast<int32_t>(p.State), static_cast<int32_t>(MS::Store));
  EXPECT_EQ(back->Steps[2].Type, Type::ItemPointer);
  EXPECT_EQ(back->Steps[2].Guids, (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(back->Steps[3].Type, Type::Save);
  EXPECT_EQ(back->Steps[3].Label, "T");

  MetaNueScriptBuilder r("r");
  // A Restore step with no step before it must make the writing fail.
  r.Step().Current()->Type = Type::Restore;
  EXPECT_THROW(r.ToScript(), std::out_of_range);
}

TEST(MetaNueScriptBuilderTest, TheShippedScriptExportsItsGoldenSql) {
  auto b = MetaNueScriptBuilder::ReadScript(ReadFile("content/tutorial/menu-tutorial.nue"));
  // Ids are random GUIDs until set, so all three scripts get fixed ones; otherwise the SQL could
  // not match the stored file.
  b->SetId("menu-tutorial-3");
  const std::shared_ptr<MetaNueScriptBuilder> battle = b->Previous();
  ASSERT_TRUE(battle && battle->Previous());
  battle->SetId("menu-tutorial-2");
  battle->Previous()->SetId("menu-tutorial-1");
  EXPECT_EQ(battle->Previous()->Start, std::nullopt) << "'-' names no start tag";
  EXPECT_EQ(battle->Previous()->End, "HeroesSeen");
  // The second script proposes the tutorial battle; its win's tag opens the third.
  EXPECT_EQ(battle->Start, "HeroesSeen");
  EXPECT_EQ(battle->GameMode, SharedConstants::MatchType::TUTORIAL1);
  EXPECT_EQ(battle->End, "TUTORIAL1");
  EXPECT_EQ(b->GameMode, SharedConstants::MatchType::Default);
  EXPECT_EQ(b->Start, "TUTORIAL1");
  EXPECT_EQ(b->End, "NUEComplete");
  // Setting the variable rewrites the golden file first, so the comparison below then checks the
  // output against itself. The temporary stream is closed at the end of its statement, before the
  // file is read again.
  if (std::getenv("CORVANE_WRITE_TUTORIAL"))
    std::ofstream(source_tree::Path("tutorial/testdata/menu-tutorial.sql")) << b->ToNueSql();
  EXPECT_EQ(b->ToNueSql(), ReadFile("tutorial/testdata/menu-tutorial.sql"));

  // A between after steps starts a second script that follows the first.
  auto chain = MetaNueScriptBuilder::ReadScript(
      "await context Main\ntext - a\ntext - b\nbetween X Y\n"
      "await context Store\ntext - c");
  // The first script has three steps when "between" is read, the last still empty, so a second
  // builder is started and linked to the first.
  ASSERT_EQ(chain->Each().size(), 2u);
  EXPECT_EQ(chain->Start, "X");
  EXPECT_NE(chain->Id(), chain->Previous()->Id());
  const std::string sql = chain->ToNueSql();
  EXPECT_LT(sql.find(chain->Previous()->Id()), sql.find(chain->Id()));
}

}  // namespace
}  // namespace Corvane

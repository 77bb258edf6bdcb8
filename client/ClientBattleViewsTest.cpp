/*
 * Exercises ClientBattleViews' readers of tuning, template and status content, both on the source
 * tree's own content and on missing or malformed input. Malformed files are written to the test
 * temp folder, and what a reader says is caught in a string stream: nothing for the source tree's
 * content, a line for trouble. Some readers return what they read, while the card inspect's and
 * the pawns' put it into shared holders, which the tests then look up.
 */
#include "client/ClientBattleViews.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/StageTestSupport.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/PawnLayoutTweaker.h"
#include "battle/board/PawnStatusVFX.h"
#include "battle/link/ClientStateBehaviour.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/InspectUtils.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

using ::testing::HasSubstr;

// UseInspectTuning changes static state instead of returning a value, so tests of it need this
// fixture: a plain TEST would leave its tuning and tooltip kinds to whichever test runs next in
// the process.
class InspectTuningTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CardInspectPreferences::SetActive(nullptr);
    InspectUtils::TooltipPrefabs().clear();
  }
  // The stream is a temporary that dies at the end of its statement, so the text is flushed and
  // the file closed before the path is handed back. A second call with the same name overwrites
  // the first file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(InspectTuningTest, AFileOverridesTheDefaultsAndNamesTheTooltipKinds) {
  std::ostringstream err;
  // Only two of the tuning's members are given, plus one tooltip kind, so the checks below cover
  // both a value taken from the file (2.5) and one left alone (0.75).
  ClientBattleViews::UseInspectTuning(
      Write("tuning.json", R"({"InHandTimeToScroll": 2.5, "InHandCardScale": {"x": 1, "y": 2, "z": 3},
        "TooltipPrefabs": [{"ID": "DefaultText", "InspectPath": "Tips/Text", "InHandPath": "Tips/InHand"}]})"),
      err);
  EXPECT_EQ(err.str(), "");
  const CardInspectPreferences& active = CardInspectPreferences::Active();
  EXPECT_FLOAT_EQ(active.InHandTimeToScroll, 2.5f);
  EXPECT_FLOAT_EQ(active.InHandCardScale.y, 2.0f);
  EXPECT_FLOAT_EQ(active.InHandDelayBeforeScrolling, 0.75f) << "a field left out keeps its default";
  ASSERT_EQ(InspectUtils::TooltipPrefabs().size(), 1u);
  EXPECT_EQ(InspectUtils::TooltipPrefabs()[0].InHandPath, "Tips/InHand");

  // The built content's file reads.
  std::ostringstream built;
  ClientBattleViews::UseInspectTuning(source_tree::Path("content/board/CardInspectPreferences.json").string(),
                                      built);
  EXPECT_EQ(built.str(), "");
}

TEST_F(InspectTuningTest, AFileThatCannotBeReadKeepsTheTuningInUseWithOneLine) {
  std::ostringstream first;
  // Puts a recognisable value in use first. The loop looks for this 3 after each bad file, so a
  // failed read that swapped in another scroll time would be caught.
  ClientBattleViews::UseInspectTuning(Write("good.json", R"({"InHandTimeToScroll": 3})"), first);
  ASSERT_EQ(first.str(), "");
  // The Write calls run while the array is built, so the bad files are all on disk before the
  // first read; absent.json is never written by this test.
  const struct {
    const char* what;
    std::string path;
    const char* reason;
  } cases[] = {
      {"missing", ::testing::TempDir() + "/absent.json", "does not exist"},
      {"not JSON", Write("bad.json", "{"), "is not a JSON object"},
      {"a text for a number", Write("text.json", R"({"InHandTimeToScroll": "slow"})"), "text.json"},
      {"a kind without its paths", Write("kind.json", R"({"TooltipPrefabs": [{"ID": "DefaultText"}]})"),
       "kind.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    ClientBattleViews::UseInspectTuning(c.path, err);
    const std::string said = err.str();
    EXPECT_THAT(said, HasSubstr("the card inspect keeps its default tuning: '" + c.path + "'"));
    // Counting newlines checks both that the message ends its line and that the reason inside it
    // adds no further one: exactly 1 passes, 0 or 2 fails.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FLOAT_EQ(CardInspectPreferences::Active().InHandTimeToScroll, 3.0f);
  }
}

// The reticle's and the overlays' tuning files: the content's read whole;
// a bad file or member is one line and leaves the defaults.
TEST(BattleTuningTest, TheReticleAndOverlayTuningsReadTheirFilesOrSayWhyNot) {
  ::Corvane::Test::Stage stage;
  std::ostringstream err;
  const engine::Ref<TargettingPreferences> targeting = ClientBattleViews::ReadTargetingTuning(
      source_tree::Path("content/board/TargettingPreferences.json").string(), err);
  const engine::Ref<CardOverlayPreferences> overlay = ClientBattleViews::ReadOverlayTuning(
      source_tree::Path("content/board/CardOverlayPreferences.json").string(), err);
  EXPECT_EQ(err.str(), "");
  ASSERT_TRUE(targeting && overlay);
  EXPECT_EQ(targeting->PortraitScale, (engine::Vector3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(overlay->OverlayLandscapeScale, (engine::Vector3{0.6f, 0.6f, 0.6f}));

  const std::string dir = ::testing::TempDir();
  std::ofstream(dir + "/notjson.json") << "[";
  // One member has the wrong kind and the other is a proper scale, so the count in the message has
  // to be 1: it counts the members refused, not those in the file.
  std::ofstream(dir + "/badmember.json")
      << R"({"OverlayPortraitScale": "large", "OverlayLandscapeScale": {"x": 2, "y": 2, "z": 2}})";
  const struct {
    const char* what;
    std::string path, says;
  } cases[] = {
      {"missing", dir + "/absent.json", "does not exist"},
      {"not an object", dir + "/notjson.json", "is not a JSON object"},
      {"a member of the wrong kind", dir + "/badmember.json", "1 member(s)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream said;
    // A handle comes back even for a file that is missing or broken, so a caller gets usable
    // defaults and learns of the trouble only from the stream.
    const engine::Ref<CardOverlayPreferences> read = ClientBattleViews::ReadOverlayTuning(c.path, said);
    ASSERT_TRUE(read) << "the defaults stay in use";
    const std::string line = said.str();
    EXPECT_THAT(line, HasSubstr("CardOverlayPreferences"));
    EXPECT_THAT(line, HasSubstr(c.says));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(read->OverlayPortraitScale, engine::Vector3::one());
  }
}

// The hub's timings come from the content's UI and audio tuning files (the
// shipped client runs without the application's preferences); a file that
// cannot be read is one line and keeps the timings as they were.
TEST(BattleTuningTest, TheHubsTimingsReadTheContentsUiAndAudioTuning) {
  ::Corvane::Test::Stage stage;
  std::ostringstream err;
  BattleHubTimings start;
  // Set to 9 so the result shows where it came from: the content's UI file has to replace it with
  // 2, and an ignored file would leave the 9.
  start.TextDisplayTimeBattleMode = 9.0f;
  const BattleHubTimings content =
      ClientBattleViews::ReadHubTimings(start, source_tree::Path("content").string(), err);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(content.BigPlayPawnPower, 6) << "from AudioPreferences.json";
  EXPECT_EQ(content.BigPlayPlayerDamageRecieved, 5);
  EXPECT_EQ(content.TextDisplayTimeBattleMode, 2.0f) << "the UI tuning's, not the hub's own";

  const std::string folder = ::testing::TempDir() + "/hub-timings";
  // ReadHubTimings is given the content folder and looks for its files under Preferences. Only the
  // UI file is made there, so one call meets both a bad member and a missing file.
  std::filesystem::create_directories(folder + "/Preferences");
  std::ofstream(folder + "/Preferences/UIPreferences.json")
      << R"({"TextDisplayTimeBattleMode": 3.5, "TurnBeginCardDrawDelay": 0.75, "TimerBuffer": "soon"})";
  std::ostringstream said;
  const BattleHubTimings read = ClientBattleViews::ReadHubTimings(start, folder, said);
  EXPECT_EQ(read.TextDisplayTimeBattleMode, 3.5f);
  EXPECT_EQ(read.TurnBeginCardDrawDelay, 0.75f);
  EXPECT_EQ(read.TimerBuffer, BattleHubTimings{}.TimerBuffer) << "a bad member keeps its default";
  EXPECT_EQ(read.BigPlayPawnPower, start.BigPlayPawnPower) << "no audio tuning: its defaults";
  EXPECT_THAT(said.str(), HasSubstr("UIPreferences: 1 member(s)"));
  EXPECT_THAT(said.str(), HasSubstr("AudioPreferences keeps its defaults"));
}

// The pawns' tuning: the content's file read whole into the battle scene's
// holder; a file that cannot be read, or a member of the wrong kind, is one
// line and leaves the defaults.
TEST(BattleTuningTest, ThePawnsTuningReadsTheContentsFileOrSaysWhyNot) {
  ::Corvane::Test::Stage stage;
  std::ostringstream err;
  ClientBattleViews::ShowPawnTuning(source_tree::Path("content/board/PawnLayoutTweaker.json").string(), err);
  EXPECT_EQ(err.str(), "");
  ASSERT_TRUE(PawnLayoutTweaker::Instance()) << "the battle scene holds the pawns' tuning";
  EXPECT_EQ(PawnLayoutTweaker::Instance()->HomeChevronOffset, (engine::Vector3{0, -1, 1.6f}));

  const std::string dir = ::testing::TempDir();
  std::ofstream(dir + "/pawns-notjson.json") << "[";
  // Scale is refused and HoverScale is good, which shows that one bad member does not cost the
  // file its others: the last case expects 1.3 next to a default Scale.
  std::ofstream(dir + "/pawns-badmember.json") << R"({"Scale": "large", "HoverScale": 1.3})";
  const struct {
    const char* what;
    std::string path, says;
    float hoverScale;
  } cases[] = {
      {"missing", dir + "/pawns-absent.json", "keep their default tuning", PawnLayoutTweaker{}.HoverScale},
      {"not an object", dir + "/pawns-notjson.json", "is not a JSON object", PawnLayoutTweaker{}.HoverScale},
      {"a member of the wrong kind", dir + "/pawns-badmember.json", "1 member(s)", 1.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream said;
    ClientBattleViews::ShowPawnTuning(c.path, said);
    const std::string line = said.str();
    EXPECT_THAT(line, HasSubstr(c.says));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    ASSERT_TRUE(PawnLayoutTweaker::Instance());
    EXPECT_EQ(PawnLayoutTweaker::Instance()->Scale, PawnLayoutTweaker{}.Scale) << "the defaults stay";
    EXPECT_EQ(PawnLayoutTweaker::Instance()->HoverScale, c.hoverScale);
  }
}

// The board's templates: the content's read without a word; one that is
// missing or no template is one line saying what goes without it.
TEST(BoardTemplatesTest, TheContentsBoardTemplatesReadAndABadOneIsOneLine) {
  ::Corvane::Test::Stage stage;
  const std::string content = source_tree::Path("content").string();
  std::ostringstream err;
  // The stream is checked once after the loop, so a message from any of the eight templates fails
  // the test. The text "lost" is what a failure would say goes without the template.
  for (const char* name : {"PlayerStatus", "PlayerDamagePopup", "PlayerHealPopup", "PawnDamagePopup",
                           "PawnHealPopup", "FizzleVFX", "ReticleTip", "ReticleTrajectory"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ClientBattleViews::ReadBoardTemplate(content, name, "lost", err));
  }
  EXPECT_EQ(err.str(), "");

  const std::string folder = ::testing::TempDir() + "/board-templates";
  std::filesystem::create_directories(folder + "/" + std::string(ClientBattleViews::kBoardTemplates));
  // Well-formed JSON with an unknown component type, so the refusal comes from building the
  // template and not from parsing the text. Absent gets no file at all.
  std::ofstream(folder + "/" + std::string(ClientBattleViews::kBoardTemplates) + "/Broken.template.json")
      << R"({"components": [{"type": "NoSuchComponent"}]})";
  for (const char* name : {"Absent", "Broken"}) {
    SCOPED_TRACE(name);
    std::ostringstream said;
    EXPECT_FALSE(
        ClientBattleViews::ReadBoardTemplate(folder, name, "the sides show neither mana nor health", said));
    const std::string line = said.str();
    EXPECT_THAT(line, HasSubstr("the sides show neither mana nor health: "));
    EXPECT_THAT(line, HasSubstr(std::string(name) + ".template.json"));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  }
}

// The pawns' status content: the tuning with every entry's icon and effects
// present (a name that does not resolve leaves its handle empty), the
// markers template with each part a pawn view wires. A folder that is not
// there is one line saying what the pawns go without.
TEST(PawnStatusContentTest, TheContentsStatusTuningAndMarkersAreWholeAndAMissingFolderIsOneLine) {
  ::Corvane::Test::Stage stage;
  std::ostringstream err;
  const engine::Ref<engine::AssetBundle> bundle =
      ClientBattleViews::ReadPawnStatus(source_tree::Path("content").string(), err);
  ASSERT_TRUE(bundle) << err.str();
  EXPECT_EQ(err.str(), "");
  const engine::Ref<PawnStatusVFXPreferences> tuning =
      bundle->LoadAsset<PawnStatusVFXPreferences>(ClientBattleViews::kStatusTuning);
  ASSERT_TRUE(tuning);
  // Without these two checks an empty list would skip its loop below, and the test could pass with
  // no icon or effect looked at.
  EXPECT_FALSE(tuning->PawnStatusIcons.empty());
  EXPECT_FALSE(tuning->PawnStatusVFX.empty());
  for (const auto& icon : tuning->PawnStatusIcons) {
    SCOPED_TRACE("icon " + std::to_string(static_cast<int>(icon.Keyword)));
    EXPECT_TRUE(icon.StatusIcon && icon.OnActivateVFX);
    // The trigger effect and the trigger icon come as a pair: both set or both empty passes, one
    // alone fails. The casts compare presence, not the handles themselves.
    EXPECT_EQ(static_cast<bool>(icon.OnTriggerVFX), static_cast<bool>(icon.TriggerIcon));
  }
  for (const auto& vfx : tuning->PawnStatusVFX) {
    SCOPED_TRACE("effect " + std::to_string(static_cast<int>(vfx.Keyword)));
    EXPECT_TRUE(vfx.MainVFX && vfx.OnObtainingVFX && vfx.OnConsumedVFX);
    // Repeats MainVFX as a fatal check, because the EXPECT above lets the test go on and the next
    // line dereferences both the effect and its particle system.
    ASSERT_TRUE(vfx.MainVFX && vfx.MainVFX->GetComponent<engine::ParticleSystem>());
    EXPECT_TRUE(vfx.MainVFX->GetComponent<engine::ParticleSystem>()->main().loop) << "a held keyword loops";
  }
  EXPECT_TRUE(tuning->MultiStatusIconMaterial && tuning->SummoningSicknessVFX &&
              tuning->SummoningSicknessVFXConsumed);
  const engine::Ref<engine::GameObject> markers =
      bundle->LoadAsset<engine::GameObject>(ClientBattleViews::kStatusMarkers);
  ASSERT_TRUE(markers);
  std::vector<std::string> parts;
  for (const engine::Ref<engine::MeshRenderer>& r :
       markers->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->sharedMaterial()) parts.push_back(r->gameObject().name());
  // Sorted so that the order of the parts in the template does not matter. The comparison is still
  // exact: a missing, extra or doubled name among the renderers with a material fails it.
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts,
            (std::vector<std::string>{"FlyingIcon", "LeftDeathtouchIcon", "LeftTrampleIcon",
                                      "RightDeathtouchIcon", "RightTrampleIcon", "StatusIcon", "SwordIcon"}));

  std::ostringstream said;
  // The same reader on a folder this test never makes: it returns an empty handle, not an empty
  // bundle.
  EXPECT_FALSE(ClientBattleViews::ReadPawnStatus(::testing::TempDir() + "/no-content", said));
  const std::string line = said.str();
  EXPECT_THAT(line, HasSubstr("the pawns show no status effects: "));
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

}  // namespace
}  // namespace Corvane

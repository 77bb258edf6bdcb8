/*
 * Runs tip managers on a test stage and checks the list they build, the cycle they share and the
 * odds of a draw. Table builds the tip asset, VsScreen puts a manager and its text on an object,
 * and Watch steps frames of 0.1 s and records the texts. The manager's lists are static and
 * outlive a screen, so a test resets them before it starts and again at its end.
 */
#include "matchmaking/VsScreenTipManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/VsScreenTips.h"

namespace Corvane {
namespace {

using Tip = VsScreenTipManager::TipData;

// The rows go into the two lists in the order given, which is the order Awake follows when both
// lists are as long as the table.
engine::Ref<VsScreenTips> Table(std::vector<std::pair<std::string, VsScreenTips::TipData>> rows) {
  engine::Ref<VsScreenTips> table = engine::DataAsset::CreateInstance<VsScreenTips>();
  for (auto& [key, data] : rows) {
    table->TipLocKeyToPlatformMap._keys.push_back(key);
    table->TipLocKeyToPlatformMap._vals.push_back(data);
  }
  table->TipLocKeyToPlatformMap.OnAfterDeserialize();
  return table;
}

// A versus screen's tip manager over table; the tips it showed, in order,
// as its text changed.
struct VsScreen {
  explicit VsScreen(const engine::Ref<VsScreenTips>& table) {
    object = engine::GameObject::Create("VsScreen");
    // Inactive while it is put together: Awake reads the table, so it must not run before the
    // fields are set. The activation at the end lets it run.
    object->SetActive(false);
    text = object->AddComponent<engine::UiMeshText>();
    manager = object->AddComponent<VsScreenTipManager>();
    manager->_tipsMappingScriptable = table;
    manager->_tipsText = text;
    object->SetActive(true);
  }
  void Watch(Corvane::Test::Stage& stage, int frames) {
    for (int i = 0; i < frames; ++i) {
      stage.Frame(0.1f);
      // Text is empty until the first tip. A tip drawn twice in a row counts once, since only a
      // change of text is seen. The tests compare these texts with the keys, so they rely on the
      // localisation giving a key back unchanged.
      if (!text->text().empty() && (shown.empty() || shown.back() != text->text()))
        shown.push_back(text->text());
    }
  }
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::UiMeshText> text;
  engine::Ref<VsScreenTipManager> manager;
  std::vector<std::string> shown;
};

TEST(VsScreenTipManagerTest, TheTableDropsPcTipsSortsHeaviestFirstAndAccumulates) {
  Corvane::Test::Stage stage;
  VsScreenTipManager::ResetForTesting();
  using P = VsScreenTips::Platform;
  VsScreen screen(
      Table({{"tipB", {1, P::All}}, {"tipPc", {9, P::PC}}, {"tipA", {3, P::Mobile}}, {"tipC", {1, P::All}}}));
  // No frame has been stepped yet, so the list comes from Awake alone, not from the rotation.
  const auto& tips = VsScreenTipManager::FilteredTips();
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0].Key, "tipA");
  EXPECT_EQ(tips[1].Key, "tipB") << "equal weights keep the table's order";
  EXPECT_EQ(tips[2].Key, "tipC");
  EXPECT_EQ(tips[0].AccumulatedWeight, 3);
  // The sums run 3, 4, 5; the PC tip's 9 is in none of them.
  EXPECT_EQ(tips[2].AccumulatedWeight, 5);
  struct Case {
    float drawn;
    size_t picked;
  };
  // A draw equal to a sum still belongs to that entry: 3 picks index 0, 3.01 picks index 1.
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{3.01f, 1}, Case{4, 1}, Case{4.5f, 2}, Case{5, 2}}) {
    SCOPED_TRACE(c.drawn);
    EXPECT_EQ(VsScreenTipManager::Pick(tips, c.drawn), c.picked);
  }
  VsScreenTipManager::ResetForTesting();
}

TEST(VsScreenTipManagerTest, EachTipShowsOncePerCycleAndASecondScreenGoesOnWithTheCycle) {
  Corvane::Test::Stage stage;
  VsScreenTipManager::ResetForTesting();
  using P = VsScreenTips::Platform;
  engine::Ref<VsScreenTips> table =
      Table({{"tipA", {3, P::All}}, {"tipB", {1, P::All}}, {"tipC", {1, P::All}}});
  engine::Random::InitState(7);
  std::vector<std::string> order;
  {
    VsScreen first(table);
    // 0.5 s before the first tip, then 5 s per tip: two tips.
    first.Watch(stage, 100);
    ASSERT_EQ(first.shown.size(), 2u) << ::testing::PrintToString(first.shown);
    order = first.shown;
    // Ends the first screen's rotation, so that the second alone draws from the shared cycle.
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(first.object.get()));
  }
  EXPECT_EQ(VsScreenTipManager::SessionRotationTips().size(), 1u) << "one tip of the cycle is left";
  VsScreen second(table);
  second.Watch(stage, 160);
  // In 16 s four tips are drawn: the last of the old cycle and the three of a new one. The new
  // cycle may open with the tip just shown, which Watch counts once, so three is the least.
  ASSERT_GE(second.shown.size(), 3u);
  // Just the second screen's first tip belongs to the first cycle; the ones after it come from the
  // refilled list.
  order.insert(order.end(), second.shown.begin(), second.shown.begin() + 1);
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
            (std::set<std::string>{"tipA", "tipB", "tipC"}))
      << "the first cycle shows each tip once: " << ::testing::PrintToString(order);
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(second.object.get()));

  // The same seed gives the same tips.
  VsScreenTipManager::ResetForTesting();
  engine::Random::InitState(7);
  VsScreen replay(table);
  replay.Watch(stage, 100);
  EXPECT_EQ(replay.shown, std::vector<std::string>(order.begin(), order.begin() + 2));
  VsScreenTipManager::ResetForTesting();
}

TEST(VsScreenTipManagerTest, OddsFollowTheWeightsAndATableWithoutTipsShowsNone) {
  Corvane::Test::Stage stage;
  VsScreenTipManager::ResetForTesting();
  using P = VsScreenTips::Platform;
  engine::Ref<VsScreenTips> table =
      Table({{"tipA", {3, P::All}}, {"tipB", {1, P::All}}, {"tipC", {1, P::All}}});
  int heavyFirst = 0;
  constexpr int kRuns = 400;
  for (int seed = 0; seed < kRuns; ++seed) {
    VsScreenTipManager::ResetForTesting();
    engine::Random::InitState(seed);
    VsScreen screen(table);
    // These 0.8 s take in the first tip at 0.5 s and end long before the second.
    screen.Watch(stage, 8);
    ASSERT_EQ(screen.shown.size(), 1u);
    heavyFirst += screen.shown[0] == "tipA";
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(screen.object.get()));
  }
  // The standard deviation over 400 runs is about 0.024, so the tolerance is a little over three
  // of them. The seeds are fixed, so the result repeats from run to run.
  EXPECT_NEAR(static_cast<double>(heavyFirst) / kRuns, 0.6, 0.08) << "weight 3 of 5";

  for (auto rows : {std::vector<std::pair<std::string, VsScreenTips::TipData>>{{"pcOnly", {5, P::PC}}},
                    std::vector<std::pair<std::string, VsScreenTips::TipData>>{}}) {
    // Without this, Awake would keep the list of an earlier table and the screen would show its
    // tips.
    VsScreenTipManager::ResetForTesting();
    VsScreen screen(Table(rows));
    screen.Watch(stage, 30);
    EXPECT_TRUE(screen.shown.empty());
  }
  VsScreenTipManager::ResetForTesting();
}

}  // namespace
}  // namespace Corvane

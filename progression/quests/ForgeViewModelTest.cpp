/*
 * Runs the forge view model against a scripted gateway and checks when its cached request is kept,
 * dropped or replaced. Comparing request pointers tells a cached answer from a new fetch, and a
 * counter on OnForgeSelectionInvalidated tells how often the cache was dropped. The second test
 * holds the tutorial's menu refresh open to see the order of drop, refresh and result.
 */
#include "progression/quests/QuestViewModelTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;

class ForgeViewModelTest : public QuestViewModelTest {};

TEST_F(ForgeViewModelTest, SelectingAnOptionDropsTheForgeAndARefusalShowsOneErrorAndKeepsIt) {
  auto options = forge->GetForgeOptions();
  EXPECT_EQ(forge->GetForgeOptions(), options) << "shared while pending";
  ASSERT_TRUE(Await(options));
  ASSERT_EQ(options->Result().ForgeOptions.size(), 3u);
  EXPECT_EQ(options->Result().ForgeOptions[0].ToString(), "[FR sku-forge-a RevealedCardSkuAsset ?True 0/2]");
  int drops = 0;
  forge->OnForgeSelectionInvalidated.Add(this, [&] { ++drops; });

  // The gateway has no option with this id, so the refusal must leave the drop count at 0 and the
  // same request in the cache.
  auto refused = forge->SetActiveForgeItem("forge-zzz");
  ASSERT_TRUE(Await(refused));
  EXPECT_FALSE(refused->Result());
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(forge->GetForgeOptions(), options);
  ASSERT_EQ(Errors(),
            std::vector<std::string>{"|WebCall for SelectForgeOption returned error: RECORD_NOT_FOUND"});
  EXPECT_EQ(errors->At(0)->ErrorType(), GameConstants::ErrorAnimal::Monkey);

  auto selected = forge->SetActiveForgeItem("forge-b");
  ASSERT_TRUE(Await(selected));
  EXPECT_TRUE(selected->Result());
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(server.RequestsTo(store.Path("select_forge_option_v2.0")).back().body,
            R"({"ForgeId":"forge-b"})");
  auto now = forge->GetForgeOptions();
  ASSERT_NE(now, options);
  ASSERT_TRUE(Await(now));
  ASSERT_EQ(now->Result().ForgeOptions.size(), 1u) << "the forge is the option being made";
  EXPECT_EQ(now->Result().ForgeOptions[0].ForgeId, "forge-b");
  EXPECT_TRUE(now->Result().ForgeOptions[0].Active);

  inventory->InvalidateForge();
  EXPECT_EQ(drops, 2) << "an inventory forge update drops it in the same frame";
  // The drop just above emptied the cache, so the next ask really reaches the server and meets
  // this failure.
  store.FailNext("get_forge_for_player_v2.0", ScriptedReply::Text("down", 500));
  auto faulted = forge->GetForgeOptions();
  ASSERT_TRUE(Await(faulted));
  EXPECT_TRUE(faulted->IsFaulted());
  EXPECT_NE(forge->GetForgeOptions(), faulted) << "a faulted fetch is never returned again";
  // Still the one error of the refused selection: a failed fetch faults its request but shows
  // nothing.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ForgeViewModelTest, AnAcceptedSelectionCompletesAfterTheTutorialsMenuRefresh) {
  engine::Ref<RecordingMetaNue> nue = InstallTutorial();
  nue->hold = true;
  int drops = 0;
  forge->OnForgeSelectionInvalidated.Add(this, [&] { ++drops; });
  auto selected = forge->SetActiveForgeItem("forge-b");
  ASSERT_TRUE(RunUntil([&] { return !nue->refreshes.empty(); }));
  EXPECT_EQ(nue->refreshes, std::vector<bool>{false}) << "a refresh whatever the tutorial's state";
  EXPECT_EQ(drops, 1) << "the forge is dropped before the refresh";
  // The refresh is held for this whole second, so the selection must not complete although the
  // server has accepted it.
  Pass(1.0f, 0.05f);
  EXPECT_TRUE(selected->IsExecuting);
  nue->hold = false;
  ASSERT_TRUE(Await(selected));
  EXPECT_TRUE(selected->Result());

  auto refused = forge->SetActiveForgeItem("forge-zzz");
  ASSERT_TRUE(Await(refused));
  EXPECT_EQ(nue->refreshes.size(), 1u) << "a refused selection asks for no refresh";
}

}  // namespace
}  // namespace Corvane::Test

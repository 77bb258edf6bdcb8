/*
 * Runs artifacts, enchantments and lands through named battle events on a test hub, then checks
 * both the objects left in the battle state and the presentation calls that were recorded.
 * RunToEnd plays one event with its fields, Calls returns the recorded calls of one name in order,
 * and Frame lets a frame pass where a destruction has to take effect. Every test or loop pass
 * builds its own world, so ids such as 60, 70 and 80 can be reused freely. Player 1 is the local
 * player and player 2 the opponent throughout.
 */
#include "battle/state/ClientArtifact.h"

#include <gtest/gtest.h>

#include "battle/graphs/ClientProxy.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientLand.h"
#include "engine/Transform.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// The base fixture: a world with both players already in it, which the events need because they
// name an owner by id.
struct Objects {
  HubWorld w;
  Objects() { w.TwoPlayers(); }

  // Spawns for player 1 through the real event path, not by calling CreateArtifact. Health 2 and
  // maximum 3 differ so that a mix-up of the two would show. The result comes from the registry.
  std::shared_ptr<ClientArtifact> Spawn(int32_t id, bool hidden = false, int32_t health = 2) {
    w.RunToEnd("SpawnArtifact",
               {{"LivingID", id},
                {"PlayerLivingID", 1},
                {"Definition", "Totem"},
                {"Health", health},
                {"MaxHealth", 3},
                {"HideOnClient", hidden},
                {"BBVariables", {{"VariablesMap", {{"CardID", "card-t"}, {"VariantId", "Foil"}}}}}});
    return w.hub->NetState().FindNetObject<ClientArtifact>(id);
  }
};

TEST(ClientArtifactTest, ASpawnBuildsTheViewShownOrHiddenWithItsProxyOnTheOwnersBoard) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    Objects o;
    std::shared_ptr<ClientArtifact> artifact = o.Spawn(60, hidden);
    ASSERT_TRUE(artifact && artifact->ArtifactBehavior && artifact->Proxy());
    // Compares the whole list, so a second view made for the same artifact would fail as well as a
    // wrong visibility.
    EXPECT_EQ(o.w.Calls("ArtifactView"),
              std::vector<std::string>{hidden ? "ArtifactView 60 hidden" : "ArtifactView 60 shown"});
    // The portrait is expected in both passes: hiding the view does not skip it.
    EXPECT_EQ(o.w.Calls("ArtifactPortrait"), std::vector<std::string>{"ArtifactPortrait 60 Foil foil"});
    EXPECT_TRUE(artifact->isFoil);
    EXPECT_EQ(artifact->Proxy()->LivingID(), 60);
    ASSERT_EQ(o.w.Local().ArtifactGround.size(), 1u);
    EXPECT_EQ(artifact->Health(), 2);
    EXPECT_EQ(artifact->MaxHealth(), 3);
  }
}

TEST(ClientArtifactTest, DurabilityChangesTellTheViewWhetherTheyAreTheFirst) {
  Objects o;
  // Starts at health 0, which is what makes the next change count as the first: 0 to 2 reports 2
  // and first, then 2 to 3 reports 1 and later.
  std::shared_ptr<ClientArtifact> artifact = o.Spawn(60, false, 0);
  // Drops what the spawn recorded, so that the list holds just the two changes made here.
  o.w.show.ClearCalls();
  artifact->SetHealth(2);
  artifact->SetHealth(3);
  EXPECT_EQ(o.w.Calls("ArtifactDurability"),
            (std::vector<std::string>{"ArtifactDurability 60 2 first", "ArtifactDurability 60 1 later"}));
  artifact->RemoveArtifact();
  artifact->SetHealth(1);
  EXPECT_EQ(artifact->Health(), 1) << "without a view the value is only stored";
  // Still the two earlier calls; the change after the removal added none.
  EXPECT_EQ(o.w.Calls("ArtifactDurability").size(), 2u);
}

TEST(ClientArtifactTest, TheDestroyEventComesWhileTheOwnerStillListsTheArtifact) {
  Objects o;
  std::shared_ptr<ClientArtifact> artifact = o.Spawn(60);
  // Taken before the destruction, since afterwards artifact->Proxy() is empty whether or not the
  // proxy object really went.
  engine::Ref<AgentProxy> proxy = artifact->Proxy();
  // Stays 0 if the event is never raised, so the later check for 1 proves both that it came and
  // that the list still held the artifact.
  std::size_t listedAtEvent = 0;
  artifact->OnDestroyArtifact.Add(
      &o, [&](ClientArtifact&) { listedAtEvent = o.w.Local().ArtifactGround.size(); });
  o.w.RunToEnd("DestroyArtifact", {{"LivingID", 60}});
  // Gives the destruction of the view a frame to take effect before the proxy reference is tested.
  o.w.Frame();
  EXPECT_EQ(listedAtEvent, 1u);
  EXPECT_TRUE(o.w.Local().ArtifactGround.empty());
  EXPECT_FALSE(artifact->ArtifactBehavior);
  EXPECT_FALSE(proxy) << "the proxy goes with the view";
  EXPECT_EQ(o.w.Calls("ArtifactViewGone"), std::vector<std::string>{"ArtifactViewGone 60"});
}

// ---- enchantments ----

struct Enchantments : Objects {
  // The log of both players' events in order, such as "+70 for 2" when enchantment 70 starts to
  // count for player 2 and "-70 for 2" when it stops.
  std::vector<std::string> counted;
  Enchantments() {
    // Listens on both players, so an enchantment counted for the wrong one shows up in the log
    // instead of passing unseen.
    for (ClientPlayer* p : {&w.Local(), &w.Remote()}) {
      const std::string id = std::to_string(p->LivingID());
      // The id is captured by value because the string ends with its loop pass while the handler
      // lives on.
      p->OnTargetedByEnchantment.Add(this, [this, id](ClientEnchantment& e) {
        counted.push_back("+" + std::to_string(e.LivingID()) + " for " + id);
      });
      p->OnTargetedEnchantmentDestroyed.Add(this, [this, id](ClientEnchantment& e) {
        counted.push_back("-" + std::to_string(e.LivingID()) + " for " + id);
      });
    }
    // Pawn 30 belongs to player 2 while the enchantments belong to player 1. A count that went to
    // the pawn's owner would therefore read "for 2" and fail the case with only pawns.
    w.RunToEnd("SpawnPawn", {{"LivingID", 30},
                             {"PlayerLivingID", 2},
                             {"BBVariables", {{"VariablesMap", {{"CardID", "card-w"}}}}}});
  }
  void Create(int32_t id, boost::json::object vars) {
    w.RunToEnd("CreateEnchantment", {{"LivingID", id},
                                     {"PlayerLivingID", 1},
                                     {"Definition", "Hex"},
                                     {"BBVariables", {{"VariablesMap", std::move(vars)}}}});
  }
  std::shared_ptr<ClientEnchantment> Find(int32_t id) {
    return w.hub->NetState().FindNetObject<ClientEnchantment>(id);
  }
};

TEST(ClientEnchantmentTest, AnOngoingEnchantmentCountsForTheFirstPlayerItTargetsElseItsOwner) {
  struct Case {
    const char* name;
    boost::json::object vars;
    std::vector<std::string> counted;
  };
  // In the first case 30 is skipped as a pawn and 2 is the first player, so the owner, 1, gets
  // nothing although it is listed too. The last two cases target player 2 and must still leave the
  // log empty.
  const std::vector<Case> cases{
      {"a pawn, then a player",
       {{"IsOngoingEffect", true}, {"TargetAffectedByEnchantment", {30, 2, 1}}},
       {"+70 for 2", "-70 for 2"}},
      {"only pawns",
       {{"IsOngoingEffect", true}, {"TargetAffectedByEnchantment", {30}}},
       {"+70 for 1", "-70 for 1"}},
      {"no targets",
       {{"IsOngoingEffect", true}, {"TargetAffectedByEnchantment", boost::json::array{}}},
       {"+70 for 1", "-70 for 1"}},
      {"not ongoing", {{"IsOngoingEffect", false}, {"TargetAffectedByEnchantment", {2}}}, {}},
      {"no ongoing flag", {{"TargetAffectedByEnchantment", {2}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enchantments e;
    e.Create(70, c.vars);
    e.w.RunToEnd("DestroyEnchantment", {{"LivingID", 70}});
    // The log is compared only after this report, so an entry wrongly added by the report itself
    // would be caught as well.
    e.w.hub->Link().OnFinishedProcessingEvent(1, 0);
    EXPECT_EQ(e.counted, c.counted);
  }
}

TEST(ClientEnchantmentTest, ADestroyedProxyGoesAtTheNextReportOnlyAndARecreationCountsAgain) {
  Enchantments e;
  e.Create(70, {{"IsOngoingEffect", true}});
  // Held through the whole test to tell whether later steps keep, destroy or replace this very
  // proxy.
  engine::Ref<EnchantmentProxy> first = e.Find(70)->ProxyAgent();
  ASSERT_TRUE(first);
  e.w.RunToEnd("CreateEnchantment", {{"LivingID", 70},
                                     {"PlayerLivingID", 1},
                                     {"Definition", "Hex"},
                                     {"BBVariables", {{"VariablesMap", {{"IsOngoingEffect", true}}}}}});
  EXPECT_EQ(e.Find(70)->ProxyAgent(), first) << "a repeated creation resets the live proxy";
  e.w.RunToEnd("DestroyEnchantment", {{"LivingID", 70}});
  e.w.Frame();
  EXPECT_TRUE(first) << "the proxy stays until the next finished-processing report";
  e.w.hub->Link().OnFinishedProcessingEvent(1, 0);
  // A second report with nothing left to clear away; the counts below show that it adds no entry.
  e.w.hub->Link().OnFinishedProcessingEvent(1, 1);
  e.w.Frame();
  EXPECT_FALSE(first);
  e.Create(70, {{"IsOngoingEffect", true}});
  EXPECT_TRUE(e.Find(70)->ProxyAgent());
  EXPECT_NE(e.Find(70)->ProxyAgent(), first);
  // Three entries for three creations and one destruction: the repeated creation of a live
  // enchantment is not counted again.
  EXPECT_EQ(e.counted, (std::vector<std::string>{"+70 for 1", "-70 for 1", "+70 for 1"}));
  // One load for the first creation and one for the creation after the destruction; the repeated
  // one reuses what is there.
  EXPECT_EQ(e.w.Calls("EnchantmentLoad").size(), 2u);
}

// ---- lands ----

TEST(ClientLandTest, TheOpponentsManaRefreshIsTurnedAndPlaysOnlyWhileTheSceneIsShown) {
  for (const int32_t owner : {1, 2}) {
    SCOPED_TRACE(owner);
    Objects o;
    // The refresh effect is named by the land's template, so it has to be in place before the land
    // is created.
    o.w.show.TemplateTexts["Grove"]["ManaRefreshVFX"] = "RefreshBurst";
    o.w.RunToEnd("CreateLand", {{"LivingID", 80},
                                {"PlayerLivingID", owner},
                                {"Definition", "Grove"},
                                {"BBVariables", {{"VariablesMap", {{"VariantId", "Base"}}}}},
                                {"GraphIds", boost::json::array{}}});
    std::shared_ptr<ClientLand> land = o.w.hub->NetState().FindNetObject<ClientLand>(80);
    ASSERT_TRUE(land && land->LandBehaviour && land->ProxyAgent && land->ManaRefreshVfx);
    EXPECT_EQ(land->ProxyAgent->LivingID(), 80);
    // The first call is made with the scene hidden and must leave no trace: two calls, one
    // recorded refresh.
    o.w.show.SceneVisible = false;
    land->ShowTurnUpgradeVFX();
    o.w.show.SceneVisible = true;
    land->ShowTurnUpgradeVFX();
    EXPECT_EQ(o.w.Calls("ManaRefresh"),
              std::vector<std::string>{owner == 1 ? "ManaRefresh 80 upright" : "ManaRefresh 80 flipped"});

    // Announced again: the view is there, nothing loads.
    const std::size_t loads = o.w.Calls("LandPreview").size();
    o.w.RunToEnd("CreateLand", {{"LivingID", 80}, {"PlayerLivingID", owner}, {"Definition", "Grove"}});
    EXPECT_EQ(o.w.Calls("LandPreview").size(), loads);
  }
}

TEST(ClientLandTest, ATransformationReskinsTheViewAndKeepsTheDefinition) {
  Objects o;
  o.w.RunToEnd("CreateLand", {{"LivingID", 80},
                              {"PlayerLivingID", 1},
                              {"Definition", "Grove"},
                              {"BBVariables", {{"VariablesMap", {{"VariantId", "Base"}}}}}});
  o.w.RunToEnd("TransformCard", {{"CardLivingID", 80},
                                 {"TransformGuid", "Marsh"},
                                 {"VariablesToCopy", {{"VariablesMap", {{"VariantId", "Foil"}}}}},
                                 {"graphIds", boost::json::array{}}});
  std::shared_ptr<ClientLand> land = o.w.hub->NetState().FindNetObject<ClientLand>(80);
  // Looks at the last call because the creation has already recorded a preview and a view of its
  // own.
  EXPECT_EQ(o.w.Calls("LandPreview").back(), "LandPreview Marsh Foil");
  EXPECT_EQ(o.w.Calls("LandView").back(), "LandView 80 Marsh");
  // The view shows Marsh from here on, but the card the rules know is still Grove.
  EXPECT_EQ(land->Definition(), "Grove");
}

}  // namespace
}  // namespace Corvane

// PlayClientGraph on a battle hub: what a run shows on a pawn before its
// graphs play (the status-icon check and the trigger's icon effect), and
// the objects that run nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "platform/graph/GraphReader.h"

namespace Corvane {
namespace {

using Test::GraphTrace;
using Test::HubWorld;

// Each case builds its own hub with pawn 50, owned by player 1, sets the turn and the
// multi-keyword flag, plays one trigger and compares the recorded status calls in order.
TEST(GraphRunHandlersTest, APawnsRunChecksItsStatusIconsAndPlaysTheTriggersIconEffect) {
  struct Case {
    std::string trigger;
    bool multiKeyword;
    int32_t turnIndex;  // whose turn: 0 the pawn's owner, 1 the opponent
    std::vector<std::string> shown;
  };
  // The Finale icon needs the multi-keyword flag. The Attack icon needs the flag and the owner's
  // turn: with the flag set, turn 0 gives the Attack line and turn 1 leaves just the status check.
  const std::vector<Case> cases{
      {"OnSpellCastBehaviour", false, 0, {"PawnStatus 50", "StatusIconActivate 50 Spellcast"}},
      {"FinaleBehaviour", true, 0, {"StatusIconTrigger 50 Finale"}},
      {"FinaleBehaviour", false, 0, {}},
      {"RelentlessBehaviour", true, 0, {"StatusIconTrigger 50 Undead"}},
      {"OnAttackersConfirmedBehaviour", true, 0, {"PawnStatus 50", "StatusIconTrigger 50 Attack"}},
      {"OnAttackersConfirmedBehaviour", true, 1, {"PawnStatus 50"}},
      {"OnAttackersConfirmedBehaviour", false, 0, {"PawnStatus 50"}},
      {"OnTurnEnd", true, 0, {"PawnStatus 50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger + (c.multiKeyword ? " multi-keyword" : "") + " turn " +
                 std::to_string(c.turnIndex));
    HubWorld w;
    w.TwoPlayers();
    w.RunToEnd("SpawnPawn", {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
    w.hub->NetState().CurrTurnPlayerIndex = c.turnIndex;
    w.show.PawnIconsMultiKeyword = c.multiKeyword;
    // Dropping whatever the spawn recorded leaves the calls of the run alone.
    w.show.ClearCalls();
    w.RunToEnd(
        "PlayClientGraph",
        {{"LivingID", 50}, {"GraphTrigger", c.trigger}, {"BBVariables", {{"VariablesMap", {{"Runs", 1}}}}}});
    // Two prefixes pick the lines under test, StatusIcon covering both the Trigger and the
    // Activate calls, so other display calls of the run do not upset the comparison.
    std::vector<std::string> shown;
    for (const auto& line : w.show.Calls())
      if (line.starts_with("PawnStatus") || line.starts_with("StatusIcon")) shown.push_back(line);
    EXPECT_EQ(shown, c.shown);
  }
}

// The same message is sent twice, first while the card has no proxy and again after CardInfo has
// given it one, so the two results show what the proxy and its graph add.
TEST(GraphRunHandlersTest, ACardRunsItsGraphsOnlyThroughAGraphProxy) {
  HubWorld w;
  // The trace is one static list for the whole process, so labels from an earlier test would
  // otherwise still be in it.
  GraphTrace().clear();
  w.TwoPlayers();
  w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
  auto run = [&] {
    w.RunToEnd("PlayClientGraph", {{"LivingID", 101},
                                   {"GraphTrigger", "TestCardTrigger"},
                                   {"BBVariables", {{"VariablesMap", {{"Power", 3}}}}}});
  };
  run();
  std::shared_ptr<ClientCard> card = w.hub->NetState().FindNetObject<ClientCard>(101);
  EXPECT_EQ(card->BBVariables->GetValue<int32_t>("Power"), 3) << "the map is taken without a detail view";
  EXPECT_TRUE(GraphTrace().empty());

  // Once the server reveals its face, the card's own graph proxy runs its
  // graphs on its blackboard.
  w.RunToEnd("CardInfo", {{"LivingID", 101},
                          {"PlayerLivingID", 1},
                          {"Definition", "card-101"},
                          {"BBVariables", {{"VariablesMap", {{"Power", 3}}}}},
                          {"Location", 1}});
  engine::Ref<ClientProxy> proxy = card->ProxyObject;
  ASSERT_TRUE(proxy);
  auto* owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
  // The sequencer runs its children in turn: the label is recorded, then Power goes from the map's
  // 3 to 4.
  owner->SetGraph(platform::graph::ReadGraph(R"({"graphId":"card","nodes":[
    {"type":"Sequencer","children":[1,2]},
    {"type":"ActionNode","task":{"class":"Record","Label":"card graph"}},
    {"type":"ActionNode","task":{"class":"RaiseInt","Target":{"$var":"Power"},"Amount":1}}]})"));
  // Comes after SetGraph, because the id goes to the graph the owner holds: the last check finds
  // g-card where the text said card.
  proxy->AssignGraphIds({"g-card"});
  run();
  EXPECT_EQ(GraphTrace(), std::vector<std::string>{"card graph"});
  EXPECT_EQ(*proxy->Blackboard()->GetValue<int32_t>("Power"), 4) << "the map, then the graph";
  EXPECT_EQ(owner->graph()->graphId, "g-card");
}

}  // namespace
}  // namespace Corvane

// The client handlers of the variable-map and blackboard messages.
#include <gtest/gtest.h>

#include "battle/graphs/ClientProxy.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/StatBuff.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/StatBuffExtensions.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// Two players and pawn 50 of the local player, whose blackboard holds
// Old = 1 and Keep = 2, and whose own map carries one stat buff.
struct PawnWorld {
  HubWorld w;
  std::shared_ptr<ClientPawn> pawn;
  // The pawn is spawned through the real message, so it gets its graph proxy and blackboard the
  // way a match gives them. Its map is then swapped for a fresh one, which drops the CardID of the
  // spawn and leaves the stat buff as the content the tests follow.
  PawnWorld() {
    w.TwoPlayers();
    w.RunToEnd("SpawnPawn", {{"LivingID", 50},
                             {"PlayerLivingID", 1},
                             {"Health", 2},
                             {"MaxHealth", 2},
                             {"BBVariables", {{"VariablesMap", {{"CardID", "card-50"}}}}}});
    pawn = w.hub->NetState().FindNetObject<ClientPawn>(50);
    Board().AddVariable("Old", std::any(int32_t{1}));
    Board().AddVariable("Keep", std::any(int32_t{2}));
    pawn->BBVariables = std::make_shared<BBVariables>();
    // The buff is pushed into the list that lives in the map itself. A handler that simply
    // assigned the server's map would lose it, which the size checks of 1 below would show.
    StatBuffExtensions::GetStatBuffs(*pawn->BBVariables)->push_back(std::make_shared<StatBuff>());
  }
  platform::graph::Blackboard& Board() {
    return *pawn->ProxyObject->gameObject().GetComponent<platform::graph::Blackboard>();
  }
  // New is unknown to the blackboard and Old is already there, so one map tests both adding and
  // overwriting.
  static boost::json::object Map(int32_t value) {
    return {{"VariablesMap", {{"New", value}, {"Old", value}}}};
  }
};

TEST(BlackboardHandlers, SendBlackboardReplacesTheMapAndCopiesOrRemovesOnTheBlackboard) {
  struct Case {
    std::string name;
    bool custom;
    bool removal;
    bool mapReplaced;
    bool newSet;  // "New" copied into the blackboard
    bool oldThere;
  };
  // The two flags are independent: custom decides whether the pawn's map is replaced, and removal
  // decides whether the blackboard loses names or takes the values. With removal, Old is gone
  // although the map also carries Old = 7, because nothing is copied then.
  const std::vector<Case> cases{
      {"copy", false, false, true, true, true},
      {"removal replaces the map but copies nothing", false, true, true, false, false},
      {"custom values leave the map alone", true, false, false, true, true},
      {"custom removal only removes", true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PawnWorld p;
    // Keeping the old pointer alive lets the test tell a replaced map from an edited one, and no
    // new map can reuse its address.
    auto before = p.pawn->BBVariables;
    boost::json::object fields{
        {"LivingId", 50}, {"BbVariables", PawnWorld::Map(7)}, {"IsCustomVariables", c.custom}};
    // Missing is on no blackboard, so removing an unknown name has to pass without an assertion.
    if (c.removal) fields["VariablesToRemove"] = boost::json::array{"Old", "Missing"};
    p.w.RunToEnd("SendBlackboard", fields);
    EXPECT_EQ(p.pawn->BBVariables != before, c.mapReplaced);
    if (c.mapReplaced) {
      EXPECT_EQ(p.pawn->BBVariables->GetValue<int32_t>("New"), 7);
      EXPECT_EQ(StatBuffExtensions::GetStatBuffs(*p.pawn->BBVariables)->size(), 1u)
          << "the client's stat buffs";
    }
    EXPECT_EQ(p.Board().GetVariable("New") != nullptr, c.newSet);
    EXPECT_EQ(p.Board().GetVariable("Old") != nullptr, c.oldThere);
    EXPECT_TRUE(p.Board().GetVariable("Keep")) << "variables the message does not name stay";
    EXPECT_EQ(p.w.LinesAt(Tolvar::Log::Level::Assertion), 0);
  }
}

TEST(BlackboardHandlers, SendBlackboardForAnObjectWithoutABlackboardAssertsAndStops) {
  PawnWorld p;
  // Player 2 is a known object without a blackboard: its map is replaced, then the lookup fails,
  // one assertion is logged and the handler ends before the player's view is refreshed.
  p.w.RunToEnd("SendBlackboard", {{"LivingId", 2}, {"BbVariables", PawnWorld::Map(3)}});
  EXPECT_EQ(p.w.Remote().BBVariables->GetValue<int32_t>("New"), 3) << "the map is replaced first";
  EXPECT_EQ(p.w.LinesAt(Tolvar::Log::Level::Assertion), 1);
  EXPECT_TRUE(p.w.Calls("PlayerUpdated").empty());
  p.w.RunToEnd("SendBlackboard", {{"LivingId", 99}, {"BbVariables", PawnWorld::Map(3)}});
  EXPECT_EQ(p.w.LinesAt(Tolvar::Log::Level::Assertion), 1) << "an unknown object ends quietly";
}

TEST(BlackboardHandlers, CardArtifactAndPlayerMessagesTakeTheServersMapAsSent) {
  PawnWorld p;
  p.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}});
  // The pointer is compared later: a card message naming pawn 50 must leave this very map in
  // place.
  auto pawnMap = p.pawn->BBVariables;
  p.w.RunToEnd("SendCardBlackBoard", {{"LivingID", 50}, {"BBVariables", PawnWorld::Map(4)}});
  EXPECT_EQ(p.pawn->BBVariables, pawnMap) << "a pawn is no card";
  p.w.RunToEnd("SendCardBlackBoard", {{"LivingID", 101}, {"BBVariables", PawnWorld::Map(4)}});
  EXPECT_EQ(p.w.hub->NetState().FindNetObject<ClientCard>(101)->BBVariables->GetValue<int32_t>("New"), 4);
  p.w.RunToEnd("SendPlayerBlackboard", {{"LivingID", 2}, {"BBVariables", PawnWorld::Map(5)}});
  EXPECT_EQ(p.w.Remote().BBVariables->GetValue<int32_t>("New"), 5);
  EXPECT_EQ(p.w.Calls("PlayerUpdated"), std::vector<std::string>{"PlayerUpdated 2"});
  EXPECT_EQ(p.w.LinesAt(Tolvar::Log::Level::Assertion), 0);
}

TEST(BlackboardHandlers, SendPawnBlackboardSetsTheAttackPoseOnlyOnTheLocalActiveMainTurn) {
  struct Case {
    std::string name;
    int32_t player;
    bool active;
    bool noSlide;
    bool sick;  // spawned this turn: cannot attack
    std::string pose;
  };
  const std::vector<Case> cases{
      {"ready", 1, true, false, false, "PrepareAttack 50"},
      {"the map forbids the slide", 1, true, true, false, ""},
      {"cannot attack", 1, true, false, true, "ResetPawn 50"},
      {"not the active player", 1, false, false, false, ""},
      {"the opponent's message", 2, true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PawnWorld p;
    p.w.hub->SetMainPhase(SharedConstants::MainStatePhase::Main);
    p.w.Local().IsActivePlayer = c.active;
    boost::json::object map{{"NoSlide", 0}};
    if (c.noSlide) map["DontAllowPawnAttackSlide"] = true;
    // A pawn spawned in the current turn cannot attack yet; -5 puts the spawn well before it.
    map["TurnSpawned"] = c.sick ? p.w.hub->NetState().GlobalTurnCount : -5;
    p.w.RunToEnd("SendPawnBlackboard",
                 {{"LivingID", 50}, {"PlayerLivingID", c.player}, {"BBVariables", {{"VariablesMap", map}}}});
    // Both kinds of pose call are gathered into one list, so a case fails if the handler makes the
    // wrong call, makes both, or makes one where none is expected.
    std::vector<std::string> poses = p.w.Calls("PrepareAttack");
    for (const auto& r : p.w.Calls("ResetPawn")) poses.push_back(r);
    EXPECT_EQ(poses, c.pose.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pose});
    // The map and the blackboard are updated before the turn checks, so the buff and NoSlide are
    // there even in the cases that set no pose.
    EXPECT_EQ(StatBuffExtensions::GetStatBuffs(*p.pawn->BBVariables)->size(), 1u);
    EXPECT_TRUE(p.Board().GetVariable("NoSlide"));
  }
}

}  // namespace
}  // namespace Corvane

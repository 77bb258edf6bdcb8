// The client handlers of the match-start, session and turn messages.
#include <gtest/gtest.h>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientPawn.h"
#include "platform/graph/GraphReader.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;
using Test::HubWorld;

// Player 1 is local and player 2 remote. The tooltip needs one of the two kinds in the last rows;
// the first two rows show that neither a lost nor a won toss brings one up for the other kinds.
TEST(MatchStartHandlers, TheCoinTossSetsWhoActsAndShowsATooltipOnlyForTwoMulliganKinds) {
  struct Case {
    int32_t mulligan;
    int32_t winner;
    std::vector<std::string> tooltip;
  };
  const std::vector<Case> cases{
      {3, 2, {}},                      // Draw3, the opponent won
      {2, 1, {}},                      // PickOutOf6Symmetric
      {1, 1, {"Tooltip youGoFirst"}},  // PickOutOf6
      {6, 2, {"Tooltip extraCard"}},   // RejectNGetNRandomCards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mulligan " + std::to_string(c.mulligan) + ", winner " + std::to_string(c.winner));
    HubWorld w;
    w.TwoPlayers();
    // TwoPlayers leaves the battle on Draw3, so the row's kind has to be set after it and before
    // the toss, which reads it.
    w.hub->NetState().SetMulliganType(static_cast<SharedConstants::MulliganType>(c.mulligan));
    w.RunToEnd("CoinToss", {{"CoinTossWinnerID", c.winner}});
    // Both flags are checked, because the toss has to leave exactly one side acting: winner 2
    // means Local false and Remote true.
    EXPECT_EQ(w.Local().IsActivePlayer, c.winner == 1);
    EXPECT_EQ(w.Remote().IsActivePlayer, c.winner == 2);
    EXPECT_EQ(w.Calls("Tooltip"), c.tooltip);
  }
}

// The checks before the refusal read what TwoPlayers has already run. The two heroes' banter bank
// is expected once in each order of their names.
TEST(MatchStartHandlers, AssignLocalPlayerBindsBothSidesAndTheBattlesMulliganKind) {
  HubWorld w;
  w.TwoPlayers();
  EXPECT_EQ(w.Local().LivingID(), 1);
  EXPECT_EQ(w.Remote().LivingID(), 2);
  EXPECT_EQ(w.hub->NetState().MulliganType(), SharedConstants::MulliganType::Draw3);
  EXPECT_EQ(w.Calls("BindPlayer"), (std::vector<std::string>{"BindPlayer 1 Local", "BindPlayer 2 Remote"}));
  EXPECT_EQ(w.Calls("LoadBank"), (std::vector<std::string>{"LoadBank PairedBanter_hero-a_hero-b",
                                                           "LoadBank PairedBanter_hero-b_hero-a"}));
  // A second local player is refused.
  w.RunToEnd("AssignLocalPlayer", {{"PlayerLivingID", 2}});
  // The refused message leaves player 1 in place and shows up as a single assertion line in the
  // log.
  EXPECT_EQ(w.Local().LivingID(), 1);
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Assertion), 1);
}

// Whether the opponent arrives before or after the local player's
// assignment, each side is noted once for the crash reports with its own
// hero, and a hero's graph host already there answers for its player.
TEST(MatchStartHandlers, EachSideIsNotedWithItsHeroAndItsHerosGraphHostAnswersForIt) {
  // The sides can only be told apart once the assignment has run, so both orders of arrival are
  // played through. In the second round the opponent does not exist yet when the hosts are handed
  // out, so only the local player gets one here.
  for (const bool opponentFirst : {true, false}) {
    SCOPED_TRACE(opponentFirst ? "the opponent before the assignment" : "the opponent after it");
    HubWorld w;
    w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 1}, {"Health", 25}, {"WayriderID", "hero-a"}});
    if (opponentFirst)
      w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 2}, {"Health", 25}, {"WayriderID", "hero-b"}});
    // Hosts made before the hub knows the sides, answering for no one yet.
    for (const auto& player : w.hub->NetState().Players) {
      auto client = std::static_pointer_cast<ClientPlayer>(player);
      client->ProxyAgent = engine::GameObject::Create("Hero")->AddComponent<WayriderProxy>();
    }
    w.RunToEnd("AssignLocalPlayer", {{"PlayerLivingID", 1}, {"MulliganType", 3}});
    if (!opponentFirst)
      w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 2}, {"Health", 25}, {"WayriderID", "hero-b"}});
    // Comparing the whole list, not just looking for an entry, also catches a side that is noted
    // twice.
    EXPECT_EQ(w.Calls("CrashReportLocalWayrider"),
              std::vector<std::string>{"CrashReportLocalWayrider hero-a"});
    EXPECT_EQ(w.Calls("CrashReportRemoteWayrider"),
              std::vector<std::string>{"CrashReportRemoteWayrider hero-b"});
    for (const std::shared_ptr<ClientPlayer>& player : {w.hub->LocalPlayer(), w.hub->RemotePlayer()}) {
      ASSERT_TRUE(player);
      if (!player->ProxyAgent) continue;  // made later, by the player's initialisation
      EXPECT_EQ(player->ProxyAgent->ClientPlayable(), std::dynamic_pointer_cast<IPlayable>(player))
          << player->LivingID();
    }
  }
}

TEST(MatchStartHandlers, TheStartBannerWaitsUnlessTheBattleStartsFromAScenario) {
  for (const bool scenario : {false, true}) {
    SCOPED_TRACE(scenario ? "scenario" : "plain");
    HubWorld w;
    // Run hands back the routine while it may still be waiting, which lets the test look at it
    // halfway; RunToEnd would hide the wait.
    engine::RoutineHandle h =
        w.Run("StartBattleMessage", {{"HasInitialScenario", scenario}, {"StartingTurn", 3}});
    EXPECT_EQ(w.Calls("Banner StartGame").size(), scenario ? 0u : 1u);
    w.Frames(20);  // one second of the two the banner shows
    // After one second the plain start is still waiting for its banner, while the scenario start,
    // which shows none, has finished.
    EXPECT_EQ(h.running(), !scenario);
    // At 0.05 s a frame, these 30 bring the total to 50 frames or 2.5 s, past the banner's two
    // seconds.
    w.Frames(30);
    EXPECT_FALSE(h.running());
  }
}

// A client that rejoins in the main phase gets turn, phase and attackers from a single message.
// Each row expects exactly one hero reaction, picked by whose turn it is and whether pawns are
// attacking.
TEST(MatchStartHandlers, RejoinMainStateSetsTurnAndPhaseAndMarksTheAttackers) {
  struct Case {
    std::string name;
    int32_t turnPlayer;
    std::vector<int32_t> attackers;
    std::string reaction;
    bool resumed;
  };
  const std::vector<Case> cases{
      {"the opponent's turn with two attackers", 2, {60, 61}, "Reaction OpponentAssignedAttacker", false},
      {"the local turn without attackers", 1, {}, "Reaction FriendlyTurnStart", false},
      {"the local turn with an attacker", 1, {50}, "Reaction AssignedAttacker", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    // Pawn 50 goes to the local side, 60 and 61 to the opponent. All three stand on the ground in
    // each row, so a row without attackers also shows that idle pawns are not marked.
    for (int32_t id : {50, 60, 61}) {
      auto pawn = w.hub->NetState().CreateNetObject<ClientPawn>(id);
      ClientPlayer& owner = id < 60 ? w.Local() : w.Remote();
      pawn->SetPlayer(id < 60 ? w.hub->LocalPlayer() : w.hub->RemotePlayer());
      owner.PawnGround.push_back(pawn);
    }
    boost::json::array attackers(c.attackers.begin(), c.attackers.end());
    w.RunToEnd("RejoinMainState", {{"PlayerLivingID", c.turnPlayer},
                                   {"CurrentPlayerTurnCount", 4},
                                   {"GlobalTurnCount", 7},
                                   {"AttackingPawns", attackers},
                                   {"PhaseStep", 12}});
    // The counts are distinct on purpose: 4 belongs to the turn player, 7 to the whole match and
    // 12 to the phase step, so a mix-up between them would fail a check.
    ClientPlayer& turn = c.turnPlayer == 1 ? w.Local() : w.Remote();
    EXPECT_EQ(w.hub->MainPhase(), Phase::Main);
    EXPECT_EQ(w.hub->ServerPhaseStep(), 12);
    EXPECT_EQ(w.hub->NetState().GlobalTurnCount, 7);
    EXPECT_EQ(turn.CurrentTurn(), 4);
    EXPECT_TRUE(turn.IsActivePlayer && turn.IsCurrentPlayer);
    EXPECT_EQ(w.hub->ActivePlayersBoardEnabled, c.turnPlayer == 1);
    EXPECT_EQ(w.Calls("Reaction"), std::vector<std::string>{c.reaction});
    EXPECT_EQ(turn.AttackingPawns.size(), c.attackers.size());
    // One status check is expected per attacker, in the order the message lists them: for 60 and
    // 61, "PawnStatus 60" and then "PawnStatus 61".
    std::vector<std::string> statusChecks;
    for (int32_t id : c.attackers) statusChecks.push_back("PawnStatus " + std::to_string(id));
    EXPECT_EQ(w.Calls("PawnStatus"), statusChecks);
    // Only the local player's own attack is resumed; the opponent's two attackers in the first row
    // are marked but not resumed.
    EXPECT_EQ(w.Calls("ResumeAttackingPawns").size(), c.resumed ? 1u : 0u);
    EXPECT_EQ(w.Calls("EnableBoard 1").size(), 1u) << "the local board lights up on either turn";
  }
}

// The hero holds one graph. Two ids or none do not match that count and leave its name alone; a
// single id "a" matches and replaces "g-aura".
TEST(MatchStartHandlers, InitializePlayerNamesTheHerosGraphsOnlyWhenTheCountsAgree) {
  struct Case {
    std::vector<std::string> ids;
    std::string graphId;  // the hero's graph afterwards
  };
  const std::vector<Case> cases{{{"a", "b"}, "g-aura"}, {{}, "g-aura"}, {{"a"}, "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ids));
    HubWorld w;
    w.TwoPlayers();
    // The store holds the graph under "Aura", the name AddUnboundGraph asks for below. The stored
    // graph calls itself "aura", yet the hero's graph goes by "g-aura", the id from the message.
    engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
    store->UnboundGraph().Set(
        "Aura",
        platform::graph::ReadGraph(R"({"graphId":"aura","nodes":[{"type":"Sequencer","children":[]}]})"));
    w.hub->SetUnboundGraphs(store);
    // This first initialisation comes before the graph is added and names nothing, as its id list
    // is empty. The hero's ProxyAgent is used right after the two messages.
    w.RunToEnd("InitializePlayer", {{"PlayerLivingID", 2}, {"graphIds", boost::json::array()}});
    w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", 2},
                                   {"GraphId", "g-aura"},
                                   {"UnboundGraphName", "Aura"},
                                   {"GraphTrigger", "PlayWayriderAura"}});
    WayriderProxy& hero = *w.Remote().ProxyAgent;
    // An assertion that stops the test, since the last check reads Graphs[0].
    ASSERT_EQ(hero.Graphs.size(), 1u);
    w.RunToEnd("InitializePlayer",
               {{"PlayerLivingID", 2}, {"graphIds", boost::json::array(c.ids.begin(), c.ids.end())}});
    EXPECT_EQ(hero.Graphs[0]->graph()->graphId, c.graphId);
  }
}

TEST(MatchStartHandlers, EndRejoinMessagesRunsTheOpponentsRejoinGraphsFirst) {
  HubWorld w;
  w.TwoPlayers();
  // The half second gives each run a length. If the local hero's graphs did not wait, "HeroTree 1"
  // would be logged before "HeroTreeEnd 2" and the order below would fail.
  w.show.HeroTreeSeconds["OnPlayerRejoin"] = 0.5f;
  w.RunToEnd("EndRejoinMessages");
  EXPECT_EQ(w.Calls("HeroTree"),
            (std::vector<std::string>{"HeroTree 2 OnPlayerRejoin", "HeroTreeEnd 2 OnPlayerRejoin",
                                      "HeroTree 1 OnPlayerRejoin", "HeroTreeEnd 1 OnPlayerRejoin"}));
}

// Each row lists everything shown and sent, so an extra call fails as much as a missing one. The
// two DediError rows differ in the crash flag: with it set, the error line also names the scene
// and HardCrashDedi goes to the server.
TEST(SessionHandlers, DeparturesAndServerErrorsShowWhatTheyShould) {
  struct Case {
    std::string id;
    boost::json::object fields;
    std::vector<std::string> shown;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases{
      {"PlayerLeft", {{"PlayerLivingID", 2}}, {}, {}},
      {"ForcePlayerLeave", {}, {"StartScene HUD KickedOut ExtraEventData=none"}, {}},
      {"DediError",
       {{"ErrorMessage", "no.such.key"}, {"ReasonMessage", "stack"}, {"HardCrashTheDedi", false}},
       {"Error Parrot App no.such.key | stack"},
       {}},
      {"DediError",
       {{"ErrorMessage", "dedi.crash"}, {"ReasonMessage", "why"}, {"HardCrashTheDedi", true}},
       {"Error Parrot App dedi.crash | why | scene=HUD"},
       {"HardCrashDedi"}},
      {"PlayerSessionDeprecated", {}, {"GoOffline", "SessionConflictDialog Gameplay"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " " + boost::json::serialize(c.fields));
    HubWorld w;
    w.TwoPlayers();
    // Setting up the two players makes calls of its own; they are dropped so that the list holds
    // only what the row's message shows.
    w.show.ClearCalls();
    w.RunToEnd(c.id, c.fields);
    EXPECT_EQ(w.show.Calls(), c.shown);
    EXPECT_EQ(w.SentIds(), c.sent);
    // Being thrown out must also stop the link from reconnecting and from taking further messages,
    // which the list of calls cannot show.
    if (c.id == "ForcePlayerLeave") {
      EXPECT_FALSE(w.hub->Link().ShouldReconnect);
      EXPECT_FALSE(w.hub->Link().AcceptMessages.load());
    }
    if (c.id == "PlayerSessionDeprecated") {
      // The calls are not cleared before the repeat, so an equal list means that the second
      // message added nothing.
      w.RunToEnd(c.id);
      EXPECT_EQ(w.show.Calls(), c.shown) << "a second conflict changes nothing";
    }
  }
  // Run once more without players and without a reason, to look inside the message sent: its Error
  // field carries the key as it came, "dedi.crash".
  HubWorld w;
  w.RunToEnd("DediError", {{"ErrorMessage", "dedi.crash"}, {"HardCrashTheDedi", true}});
  EXPECT_EQ(w.Sent().at(0).at("Error").as_string(), "dedi.crash");
}

// The opponent is the one acting and the global turn is 3. The timer update names turn 2 and is
// therefore out of date; the other messages concern a player who is not acting now.
TEST(TurnHandlers, MessagesForTheOtherSideOrAnOlderTurnChangeNothing) {
  struct Case {
    std::string id;
    boost::json::object fields;
  };
  const std::vector<Case> cases{
      {"OutOfActions", {}},
      {"UpdateTurnTimer", {{"TurnTimerLength", 30.0}, {"UrgentTime", 5.0}, {"GlobalTurn", 2}}},
      {"EnableAction", {{"Action", 1}, {"Sources", boost::json::array{5}}}},
      {"SkipRequested", {}},
      {"ProceedRequested", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HubWorld w;
    w.TwoPlayers();
    w.Remote().IsActivePlayer = true;
    w.hub->NetState().GlobalTurnCount = 3;
    // The battle is put into the main phase, so a message that does nothing is not doing so merely
    // because the match has not started.
    w.hub->DoPhaseChange(Phase::Main, 1);
    w.show.ClearCalls();
    w.RunToEnd(c.id, c.fields);
    // The streamed front() is evaluated only when the check fails, that is, when the list has an
    // entry, so an empty list is never read.
    EXPECT_TRUE(w.show.Calls().empty()) << w.show.Calls().front();
    EXPECT_FALSE(w.show.TurnTimerRunning());
  }
}

// The phase itself changes at once, but the board has to wait for the banner that StartNextTurn
// put up. The test looks at both before it lets time pass.
TEST(TurnHandlers, BeginMainPhaseWaitsForTheTurnBannerBeforeTheBoardLightsUp) {
  HubWorld w;
  w.TwoPlayers();
  w.Local().IsActivePlayer = true;  // the server ends the local player's own turn
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", 1}});
  ASSERT_EQ(w.Calls("Banner YourTurn").size(), 1u);
  EXPECT_TRUE(w.Calls("Reaction EnemyTurnEnd").empty()) << "the local player was the one acting";
  // Started with Run, because the state in the middle of the wait is what matters here.
  engine::RoutineHandle main = w.Run("BeginMainPhase", {{"PhaseStep", 3}});
  EXPECT_EQ(w.hub->MainPhase(), Phase::Main);
  EXPECT_TRUE(w.Calls("EnableBoard").empty()) << ::testing::PrintToString(w.show.Calls());
  // 50 frames are 2.5 s, enough for the banner to end and the waiting routine to finish. The
  // reactions and the board are then counted to be there once, not repeated.
  w.Frames(50);
  EXPECT_FALSE(main.running());
  EXPECT_EQ(w.Calls("Reaction FriendlyTurnStart").size(), 1u);
  EXPECT_EQ(w.Calls("EnableBoard 1").size(), 1u);
  EXPECT_EQ(w.Calls("Reaction FirstRoundStart").size(), 1u);
}

// Follows one timer of 10 s with a 4 s countdown through its life: calm, urgent, extended and run
// out.
TEST(TurnHandlers, TheLocalTimerTurnsUrgentStretchesWhenExtendedAndPassesAtZero) {
  HubWorld w;
  w.TwoPlayers();
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 1}, {"CurrentTurnCount", 1}});
  w.RunToEnd("BeginMainPhase", {{"PhaseStep", 2}});
  w.RunToEnd("TimerUpdate", {{"TurnTimerLength", 10.0}, {"CountdownLength", 4.0}});
  IPassButtonView& show = w.hub->Presentation().PassButton();
  w.Frames(110);  // 5.5 s: 4.5 left, above 4 + 0.25
  EXPECT_FALSE(show.TurnTimerUrgent());
  w.Frames(10);  // 4.0 left
  EXPECT_TRUE(show.TurnTimerUrgent());
  // Read from the view instead of taken as 4.0, so that rounding over 120 frame steps does not
  // disturb the two comparisons after the extension.
  const float left = show.TurnTimeLeft();
  w.RunToEnd("AddTurnTimer", {{"TimeToAdd", 2.0}});
  // The urgent time grows in proportion to the time left: with about 4 s left, 2 extra seconds add
  // 2 * 4 / 4 = 2, which makes it about 6 s, the same as the new time left.
  EXPECT_NEAR(show.UrgentTime(), 4.0f + 2.0f * 4.0f / left, 1e-3f);
  EXPECT_NEAR(show.TurnTimeLeft(), left + 2.0f, 1e-3f);
  // Ten seconds, well past the roughly six that remain, so the timer reaches zero and passes by
  // itself.
  w.Frames(200);
  EXPECT_FALSE(show.TurnTimerRunning());
  EXPECT_EQ(w.Calls("PassButtonOffScreen").size(), 1u);
  ASSERT_EQ(w.SentIds(), std::vector<std::string>{"MoveToNextState"});
  // The pass carries the step given by BeginMainPhase, 2, which ties it to the phase in which the
  // timer ran out.
  EXPECT_EQ(w.Sent()[0].at("PhaseStep").as_int64(), 2);
  EXPECT_EQ(w.hub->MainPhase(), Phase::Warmup) << "the timed-out pass forecasts the opponent's turn";
}

// The label depends on the phase, the attackers, the deck and whose turn it is. An attack comes
// before an empty deck: the row with both shows "attack", not "EndGame". The two second-main rows
// with cards in the deck differ only in whose turn it is, "pass" for the player's own and
// "endDefense" for the opponent's.
TEST(TurnHandlers, ThePassButtonNamesTheLocalPlayersNextStep) {
  struct Case {
    std::string name;
    Phase phase;
    bool attacking;
    bool deckEmpty;
    bool localCurrent;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases{
      {"before the battle starts", Phase::Init, false, false, true, {}},
      {"main", Phase::Main, false, false, true, {"PassButton pass"}},
      {"main with an attacker", Phase::Main, true, true, true, {"PassButton attack"}},
      {"main with an empty deck", Phase::Main, false, true, true, {"PassButton EndGame"}},
      {"defending", Phase::Defense, false, false, false, {"PassButton endDefense"}},
      {"own second main", Phase::SecondMain, false, false, true, {"PassButton pass"}},
      {"own second main, empty deck", Phase::SecondMain, false, true, true, {"PassButton EndGame"}},
      {"the opponent's second main", Phase::SecondMain, false, false, false, {"PassButton endDefense"}},
      {"game over", Phase::GameOver, false, false, true, {"PassButton unchanged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    // The Init row stays in the phase a new battle has, where the button is not touched at all.
    if (c.phase != Phase::Init) w.hub->DoPhaseChange(c.phase, 1);
    // OutOfActions does nothing while the other side is acting, so the local player must be the
    // active one for the button to change.
    w.Local().IsActivePlayer = true;
    w.Local().IsCurrentPlayer = c.localCurrent;
    w.Local().DeckCount = c.deckEmpty ? 0 : 10;
    // Any entry in the set counts as an attack here; the pawn needs no owner and no place on the
    // board.
    if (c.attacking) w.Local().AttackingPawns.insert(w.hub->NetState().CreateNetObject<ClientPawn>(30));
    w.RunToEnd("OutOfActions");
    EXPECT_EQ(w.Calls("PassButton"), c.shown);
  }
}

// The message names the opponent, so the cleanup is expected for player 2 alone, and both turn
// flags move to that side.
TEST(TurnHandlers, TheSecondMainPhaseCleansUpTheTurnPlayersSide) {
  HubWorld w;
  w.TwoPlayers();
  // Starting in Defense at step 3 makes sure that SecondMain and step 9 come from the message.
  w.hub->DoPhaseChange(Phase::Defense, 3);
  w.RunToEnd("StartSecondMainPhase", {{"PlayerLivingID", 2}, {"PhaseStep", 9}});
  EXPECT_EQ(w.hub->MainPhase(), Phase::SecondMain);
  EXPECT_EQ(w.hub->ServerPhaseStep(), 9);
  EXPECT_TRUE(w.Remote().IsCurrentPlayer && w.Remote().IsActivePlayer);
  EXPECT_EQ(w.Calls("CleanupHandsAndPawns"), std::vector<std::string>{"CleanupHandsAndPawns 2"});
  EXPECT_EQ(w.Calls("Breadcrumb"),
            std::vector<std::string>{"Breadcrumb Start RemotePlayer second Main Phase"});
}

}  // namespace
}  // namespace Corvane

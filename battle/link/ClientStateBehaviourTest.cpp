/*
 * Drives a battle hub through a HubWorld and checks what comes out: the hub's state, the calls its
 * presentation recorded, the log lines and the messages sent to the server. Received messages wait
 * in the link's queue until a running pump or the match entry takes them while frames are stepped,
 * so those tests start one of the two and then call Frames. Other tests run one message's handler
 * to its end by name, or call the hub directly. The table-driven tests build a new world for each
 * case, so no phase, player or recorded call carries over.
 */
#include "battle/link/ClientStateBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;
using Test::HubWorld;

// Covers two kinds of failure in one stream: a handler that throws and a nested message that does
// not decode. Neither may stop what follows.
TEST(ClientStateBehaviourPump, NestedGraphMessagesRunInOrderBeforeTheirOwnAndBadOnesAreSkipped) {
  HubWorld w;
  w.hub->EnableProcessNetMessages();
  // Player 9 is never created, so this handler fails; message 1 must still be handled after it.
  w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 9}, {"graphIds", boost::json::array{}}});
  // A nested message may be a JSON object, as the first is, or a string holding JSON, as the last
  // is. The broken one stands between them, so player 8 shows that the rest of the list still
  // runs.
  boost::json::array nested{boost::json::parse(HubWorld::Wire("CreatePlayer", -1, {{"PlayerLivingID", 7}})),
                            boost::json::string("{not json"),
                            boost::json::string(HubWorld::Wire("CreatePlayer", -1, {{"PlayerLivingID", 8}}))};
  w.Receive("PlayClientGraph", 1, {{"SerializedTaskMessages", nested}});
  w.Frames(3);
  std::vector<int32_t> created;
  for (const auto& p : w.hub->NetState().Players) created.push_back(p->LivingID());
  EXPECT_EQ(created, (std::vector<int32_t>{7, 8}));
  // The nested messages carry index -1 and leave the count alone; it ends at 1, the index of the
  // graph message that held them.
  EXPECT_EQ(w.hub->LastMessageReceived(), 1);
  // The frame that does not decode is logged under the wire's tag; the
  // handler for the missing player 9 failed, was logged, and the stream went on.
  int32_t wire = 0, handler = 0;
  for (const auto& l : w.lines) {
    if (l.level != Tolvar::Log::Level::Exception) continue;
    wire += l.tag == "NetMessageIn" ? 1 : 0;
    handler += l.tag == "MessageStartEnd" ? 1 : 0;
  }
  EXPECT_EQ(wire, 1);
  EXPECT_EQ(handler, 1);
}

// The trace takes entries from the hooks and from OnMessageReceived alike, so it shows the order
// between them as well as which messages the hooks ran for.
TEST(ClientStateBehaviourPump, HooksRunAroundTheirOwnClassOnlyAndRemovingOneTakesItFromBothLists) {
  HubWorld w;
  std::vector<std::string> trace;
  w.hub->OnMessageReceived.Add(
      &trace, [&](const NetMessage& m) { trace.push_back(std::string(NetMessage::IdName(m.ID))); });
  // The name is captured by value because the inner lambda outlives this call, while the trace is
  // shared by reference. The empty Routine returned gives the hub nothing to wait for.
  const auto hook = [&](std::string name) {
    return [&trace, name](ClientStateBehaviour&, std::shared_ptr<NetMessage>) {
      trace.push_back(name);
      return engine::Routine{};
    };
  };
  // Only the address of the key identifies a hook; its value is not read. Both hooks share it,
  // which is what lets one removal take both.
  int key = 0;
  w.hub->AddMessageOverride<SpawnPawn>(true, &key, hook("before"));
  w.hub->AddMessageOverride<SpawnPawn>(false, &key, hook("after"));
  w.hub->EnableProcessNetMessages();
  w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
  w.Receive("CreatePlayer", 1, {{"PlayerLivingID", 1}});
  w.Receive("SpawnPawn", 2, {{"LivingID", 30}, {"PlayerLivingID", 1}});
  w.Frames(2);
  // The event falls between the two lists: pre-message hooks run before OnMessageReceived is
  // raised, post-message hooks after it. The two messages of other classes appear without hooks.
  EXPECT_EQ(trace,
            (std::vector<std::string>{"InitializePlayer", "CreatePlayer", "before", "SpawnPawn", "after"}));

  trace.clear();
  // Passing true would suggest the start list alone, yet "after" is missing from the next trace
  // too, since the flag is not read.
  w.hub->RemovePreMessageOverride<SpawnPawn>(true, &key);
  w.Receive("SpawnPawn", 3, {{"LivingID", 31}, {"PlayerLivingID", 1}, {"FieldIndex", 1}});
  w.Frames(2);
  EXPECT_EQ(trace, std::vector<std::string>{"SpawnPawn"});
}

// A hook's owner may go while an earlier hook of the same message runs (its
// task's graph ends, its object is destroyed): the hook it took away must not
// be called after that, since it would call into the owner that is gone.
TEST(ClientStateBehaviourPump, AHookRemovedWhileAnEarlierOneRunsIsNotCalled) {
  HubWorld w;
  std::vector<std::string> trace;
  w.hub->OnMessageReceived.Add(
      &trace, [&](const NetMessage& m) { trace.push_back(std::string(NetMessage::IdName(m.ID))); });
  // Two variables give two distinct addresses, so removing the second hook leaves the first in
  // place.
  int first = 0, second = 0;
  w.hub->AddMessageOverride<SpawnPawn>(true, &first,
                                       [&](ClientStateBehaviour& hub, std::shared_ptr<NetMessage>) {
                                         trace.push_back("first before");
                                         // Changes the very list that is being run, as well as the
                                         // post-message list whose turn has yet to come.
                                         hub.RemovePreMessageOverride<SpawnPawn>(true, &second);
                                         return engine::Routine{};
                                       });
  for (bool atStart : {true, false}) {
    w.hub->AddMessageOverride<SpawnPawn>(
        atStart, &second, [&trace, atStart](ClientStateBehaviour&, std::shared_ptr<NetMessage>) {
          trace.push_back(atStart ? "second before" : "second after");
          return engine::Routine{};
        });
  }
  w.hub->EnableProcessNetMessages();
  w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
  w.Receive("CreatePlayer", 1, {{"PlayerLivingID", 1}});
  w.Receive("SpawnPawn", 2, {{"LivingID", 30}, {"PlayerLivingID", 1}});
  w.Frames(2);
  // Neither "second before" nor "second after" appears: a removed hook is skipped later in the
  // same list and in the list that runs after the handler.
  EXPECT_EQ(trace,
            (std::vector<std::string>{"InitializePlayer", "CreatePlayer", "first before", "SpawnPawn"}));
}

// Keeps apart two things a message can do: reach the listeners, and move the count of handled
// messages. A message may do the first without the second.
TEST(ClientStateBehaviourPump, WhatReachesAHandlerAndWhatCountsAsHandled) {
  struct Case {
    std::string id;
    int32_t index;
    bool received;  // OnMessageReceived raised
    int32_t last;   // LastMessageReceived afterwards (it was 4)
  };
  // PlayerLeft is the ordinary case: it is raised and moves the count from 4 to 5. PadMessage does
  // neither. DediError is raised although its index 9 leaves a gap after 4, and the count stays at
  // 4.
  const std::vector<Case> cases{
      {"PadMessage", 5, false, 4},      {"DediError", 9, true, 4},
      {"ForcePlayerLeave", 5, true, 4}, {"BeginAcceptingMessages", 5, true, 4},
      {"PlayerLeft", 5, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HubWorld w;
    w.hub->EnableProcessNetMessages();
    w.Receive("InitializePlayer", 4, {{"PlayerLivingID", 1}});
    w.Frames(1);
    std::vector<std::string> seen;
    // Added only after the opening message has been handled, so that whatever is seen belongs to
    // the case.
    w.hub->OnMessageReceived.Add(
        &seen, [&](const NetMessage& m) { seen.push_back(std::string(NetMessage::IdName(m.ID))); });
    boost::json::object fields;
    if (c.id == "PadMessage") fields["NextExpectedIndex"] = 6;
    w.Receive(c.id, c.index, fields);
    w.Frames(2);
    EXPECT_EQ(!seen.empty(), c.received);
    EXPECT_EQ(w.hub->LastMessageReceived(), c.last);
  }
}

// Steps through 31.5 seconds of a handler held for 30, looking just before the twenty-second
// limit, just after it and once the handler has ended.
TEST(ClientStateBehaviourPump, AHandlerTakingThirtySecondsGetsOneWatchdogLineAfterTwentyAndGoesOn) {
  HubWorld w;
  Tolvar::Log::GrabEngineUncaughtLogsAndExceptions();
  BattleHubTimings timings;
  timings.TextDisplayTimeBattleMode = 30.0f;  // the start banner holds the handler
  w.hub->SetTimings(timings);
  w.hub->EnableProcessNetMessages();
  w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
  w.Receive("StartBattleMessage", 1);
  // Counts over the whole log so far, so a result that stays at 1 means no second line was
  // written. Each comparison adds 1 when the line begins with the text and 0 otherwise.
  const auto watchdogLines = [&] {
    int32_t n = 0;
    for (const auto& l : w.lines)
      n += l.message.find("Allotted time exceeded for message.ID: StartBattleMessage") == 0;
    return n;
  };
  w.Frames(390, 0.05f);  // 19.5 s
  EXPECT_EQ(watchdogLines(), 0);
  w.Frames(20, 0.05f);  // 20.5 s
  EXPECT_EQ(watchdogLines(), 1);
  // The count moves when a handler ends, not when it starts, so it still names message 0 here.
  EXPECT_EQ(w.hub->LastMessageReceived(), 0) << "still running";
  w.Frames(220, 0.05f);  // 31.5 s
  EXPECT_EQ(watchdogLines(), 1);
  EXPECT_EQ(w.hub->LastMessageReceived(), 1);
  Tolvar::Log::StopGrabbingEngineLogsAndExceptions();
}

// A message is being handled from the frame its handler starts until the
// frame it ends, whichever routine hands it out; a pump stopped halfway
// leaves no handling behind.
TEST(ClientStateBehaviourPump, AMessageIsBeingHandledUntilItsHandlerEnds) {
  // Both routines that hand out messages must keep the count of handlings, so the same steps run
  // against each. In the entry case no CoinToss ever arrives, so the entry goes on handling.
  for (const bool entry : {false, true}) {
    SCOPED_TRACE(entry ? "the match entry" : "the pump");
    HubWorld w;
    BattleHubTimings timings;
    timings.TextDisplayTimeBattleMode = 1.0f;  // the start banner holds the handler
    w.hub->SetTimings(timings);
    w.Receive("BeginAcceptingMessages", -1);
    if (entry)
      w.hub->StartCoroutine(w.hub->ProcessNetMessagesBeforeFlagMessage(NetMessage::IDs::CoinToss));
    else
      w.hub->EnableProcessNetMessages();
    w.Frames(2);
    EXPECT_FALSE(w.hub->HandlingMessage()) << "nothing received";
    w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
    w.Receive("StartBattleMessage", 1);
    // At 0.05 seconds a frame, three frames are 0.15 seconds, well inside the banner's one second;
    // the 30 frames below add 1.5 seconds and carry the handler past its end.
    w.Frames(3);
    EXPECT_TRUE(w.hub->HandlingMessage());
    EXPECT_EQ(w.hub->LastMessageReceived(), 0);
    w.Frames(30);
    EXPECT_FALSE(w.hub->HandlingMessage());
    EXPECT_EQ(w.hub->LastMessageReceived(), 1);

    w.Receive("StartBattleMessage", 2);
    w.Frames(3);
    ASSERT_TRUE(w.hub->HandlingMessage());
    // Stopping the routines destroys the one that holds the Handling object, and its destructor
    // lowers the count although the handler never reached its end.
    w.hub->StopAllCoroutines();
    EXPECT_FALSE(w.hub->HandlingMessage()) << "stopped halfway";
  }
}

// The flag message stops the entry only after BeginAcceptingMessages. Without that message the
// coin toss is handled like the others and the entry keeps waiting for more.
TEST(ClientStateBehaviourPump, TheEntryStopsAtTheCoinTossOnlyOnceTheServerAcceptsMessages) {
  for (const bool accepting : {true, false}) {
    SCOPED_TRACE(accepting ? "accepting" : "not yet accepting");
    HubWorld w;
    w.Receive("CreatePlayer", -1, {{"PlayerLivingID", 1}});  // no index: handed out as it comes
    if (accepting) w.Receive("BeginAcceptingMessages", -1);
    w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
    w.Receive("CoinToss", 1, {{"CoinTossWinnerID", 1}});
    w.Receive("PlayerLeft", 2);
    engine::RoutineHandle entry =
        w.hub->StartCoroutine(w.hub->ProcessNetMessagesBeforeFlagMessage(NetMessage::IDs::CoinToss));
    w.Frames(3);
    EXPECT_EQ(entry.running(), !accepting);
    // When accepting, the toss at index 1 stays queued and the count stops at 0. Otherwise the
    // toss and PlayerLeft are both handled and the count reaches 2.
    EXPECT_EQ(w.hub->LastMessageReceived(), accepting ? 0 : 2);
  }
}

// Messages 2 and 3 are missing while 4 and 5 have arrived, so the stream must hold those two back
// and ask the server once, however many frames pass.
TEST(ClientStateBehaviourPump, AGapAsksForExactlyOneResend) {
  HubWorld w;
  w.hub->EnableProcessNetMessages();
  w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
  w.Receive("PlayerLeft", 1);
  w.Receive("PlayerLeft", 4);
  w.Receive("PlayerLeft", 5);
  w.Frames(5);
  const auto sent = w.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("ID").as_string(), "JoinGame");
  // The request names the last message handled in order, 1, and not the highest one received, 5.
  EXPECT_EQ(sent[0].at("LastMessageReceived").as_int64(), 1);
  w.Receive("PlayerLeft", 2);
  w.Receive("PlayerLeft", 3);
  w.Frames(2);
  // Once 2 and 3 fill the gap, the held 4 and 5 follow without being sent again, and no further
  // request goes out.
  EXPECT_EQ(w.hub->LastMessageReceived(), 5);
  EXPECT_EQ(w.Sent().size(), 1u);
}

// Entering the phase the hub is already in raises no event, but it still stores the new step and
// refreshes the pawn slots.
TEST(ClientStateBehaviourPhases, PhaseChangesRaiseOnlyRealChangesAndGameOverIsFinal) {
  HubWorld w;
  w.TwoPlayers();
  std::vector<Phase> raised;
  w.hub->OnMainPhaseChange.Add(&raised, [&](Phase p) { raised.push_back(p); });
  w.hub->DoPhaseChange(Phase::Main, 4);
  w.hub->DoPhaseChange(Phase::Main, 5);
  EXPECT_EQ(w.hub->ServerPhaseStep(), 5);
  EXPECT_EQ(w.Calls("RefreshPawnSlots").size(), 2u) << "refreshed also when already in Main";
  w.hub->SetMainPhase(Phase::GameOver);
  // SetMainPhase passes -1 as the step, which replaces the 5 stored before.
  EXPECT_EQ(w.hub->ServerPhaseStep(), -1);
  w.hub->DoPhaseChange(Phase::Defense, 7);
  w.hub->DoPhaseChange(Phase::Main, 8);
  EXPECT_EQ(w.hub->MainPhase(), Phase::GameOver);
  // The second change to Main and both attempts to leave GameOver are absent.
  EXPECT_EQ(raised, (std::vector<Phase>{Phase::Main, Phase::GameOver}));
}

// A press moves the client on before the server answers and sends one request. Each case gives the
// phase expected after the press and the form of the attacker list in that request.
TEST(ClientStateBehaviourPhases, ThePassButtonForecastsTheNextStepAndThenSendsTheRequest) {
  struct Case {
    std::string name;
    Phase phase;
    bool attackers;
    int32_t deck;
    Phase after;
    bool listSent;  // "AttackingPawns" is a list (else null)
  };
  // With an empty deck the phase stays where it is, from Main as from SecondMain, while the
  // request is still sent. The attacker list is present when leaving Main, even if it is empty,
  // and null from the other phases.
  const std::vector<Case> cases{
      {"Main, no attackers", Phase::Main, false, 10, Phase::Warmup, true},
      {"Main, no attackers, empty deck", Phase::Main, false, 0, Phase::Main, true},
      {"Main with attackers", Phase::Main, true, 10, Phase::Defense, true},
      {"Defense", Phase::Defense, false, 10, Phase::SecondMain, false},
      {"SecondMain", Phase::SecondMain, false, 10, Phase::Warmup, false},
      {"SecondMain, empty deck", Phase::SecondMain, false, 0, Phase::SecondMain, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    ClientPlayer& local = w.Local();
    local.IsActivePlayer = local.IsCurrentPlayer = true;
    local.DeckCount = c.deck;
    // An attacker must be in the owner's AttackingPawns as well as on the field; the request below
    // then lists exactly one.
    if (c.attackers) {
      auto pawn = w.hub->NetState().CreateNetObject<ClientPawn>(40);
      pawn->SetPlayer(w.hub->LocalPlayer());
      local.PawnGround.push_back(pawn);
      local.AttackingPawns.insert(pawn);
    }
    w.hub->DoPhaseChange(c.phase, 6);
    const int32_t turnBefore = w.hub->NetState().GlobalTurnCount;
    w.hub->PhaseButtonPressed(local);
    w.Frames(60);
    EXPECT_EQ(w.hub->MainPhase(), c.after);
    // Warmup here belongs to the next turn: the count has gone up by one and the remote player has
    // become the current one.
    if (c.after == Phase::Warmup) {
      EXPECT_EQ(w.hub->NetState().GlobalTurnCount, turnBefore + 1);
      EXPECT_TRUE(w.Remote().IsCurrentPlayer);
    }
    const auto sent = w.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("ID").as_string(), "MoveToNextState");
    EXPECT_EQ(sent[0].at("PhaseStep").as_int64(), 6) << "the step held before the press";
    EXPECT_EQ(sent[0].at("AttackingPawns").is_array(), c.listSent);
    if (c.attackers) {
      EXPECT_EQ(sent[0].at("AttackingPawns").as_array().size(), 1u);
    }
  }
}

// The press has already moved the client into the opponent's turn, so the server's StartNextTurn
// must not start that turn a second time.
TEST(ClientStateBehaviourPhases, TheServersTurnStartAfterAForecastOnlySetsTheCount) {
  HubWorld w;
  w.TwoPlayers();
  w.hub->DoPhaseChange(Phase::Main, 2);
  w.Local().IsActivePlayer = true;
  w.hub->PhaseButtonPressed(w.Local());
  w.Frames(60);
  ASSERT_EQ(w.hub->MainPhase(), Phase::Warmup);
  // Saved before the recorded calls are cleared, to show at the end that the forecast itself put
  // up the one banner.
  const auto banners = w.Calls("Banner").size();
  const int32_t remoteTurns = w.Remote().CurrentTurn();
  w.show.ClearCalls();
  w.RunToEnd("StartNextTurn", {{"PlayerLivingID", 2}, {"CurrentTurnCount", 9}});
  EXPECT_EQ(w.hub->NetState().GlobalTurnCount, 9);
  EXPECT_EQ(w.Calls("Banner").size(), 0u);
  // The remote player's own turn number is unchanged, since the forecast had already counted this
  // turn. The clean-up and the reaction checked below come from the server's message, as the calls
  // were cleared before it.
  EXPECT_EQ(w.Remote().CurrentTurn(), remoteTurns);
  EXPECT_EQ(w.Calls("CleanupHandsAndPawns"), std::vector<std::string>{"CleanupHandsAndPawns 1"});
  EXPECT_EQ(w.Calls("Reaction EnemyTurnEnd").size(), 1u);
  EXPECT_EQ(banners, 1u);
}

// In Defense two things are needed to go on: an attacker left on the other side and a pawn that
// can still block. Outside Defense the answer is yes without either.
TEST(ClientStateBehaviourPhases, DefendingGoesOnOutsideDefenseOrWhileAttackersAndABlockerRemain) {
  struct Case {
    std::string name;
    Phase phase;
    bool attackers;         // the attacking side still has attackers
    int32_t blockerHealth;  // the defender's second pawn (0: it cannot block)
    bool canDefend;
    std::vector<std::string> glowsOff;
  };
  // The glows are put out only when no attackers are left, and then on both of the defender's
  // pawns, 40 and 41. Lacking a blocker also ends the defence but touches no glow.
  const std::vector<Case> cases{
      {"outside Defense", Phase::Main, false, 0, true, {}},
      {"no attackers left",
       Phase::Defense,
       false,
       3,
       false,
       {"DefenseGlowOff Hard 40", "DefenseGlowOff Hard 41"}},
      {"attackers and a blocker", Phase::Defense, true, 3, true, {}},
      {"attackers and no blocker", Phase::Defense, true, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    w.hub->SetPlayerTurn(2);  // the remote player attacks, the local one defends
    // Puts the pawn in the state and on its owner's field, but does not make it an attacker; the
    // case decides that below.
    const auto addPawn = [&](int32_t id, const std::shared_ptr<ClientPlayer>& owner, int32_t health) {
      auto pawn = w.hub->NetState().CreateNetObject<ClientPawn>(id);
      pawn->SetPlayer(owner);
      pawn->SetHealth(health);
      owner->PawnGround.push_back(pawn);
      return pawn;
    };
    // The defending pawn has already taken its one block.
    auto defending = addPawn(40, w.hub->LocalPlayer(), 0);
    addPawn(41, w.hub->LocalPlayer(), c.blockerHealth);
    auto target = addPawn(60, w.hub->RemotePlayer(), 2);
    if (c.attackers) w.Remote().AttackingPawns.insert(target);
    w.hub->DoPhaseChange(c.phase, 1);
    // Drops the calls made by the set-up and the phase change, so that a glow put out below is the
    // work of CanDefendAfter.
    w.show.ClearCalls();
    EXPECT_EQ(w.hub->CanDefendAfter(*defending, *target), c.canDefend);
    EXPECT_EQ(w.Calls("DefenseGlowOff"), c.glowsOff);
  }
}

// A mentor hero's counter shows its "RukanBuff" value on its own deck view and exists for the
// local side only. A nightmare hero's counter is shown on the deck view of its opponent, whichever
// side the hero is on.
TEST(ClientStateBehaviourPlayers, PlayerUpdatesKeepTheHeroCountersOfTheDeckInspects) {
  const std::string mentors = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
  const std::string nightmares = "e5baecdd-f3f7-4926-ba9a-a9a8399e2d73";
  struct Case {
    std::string name;
    std::string localHero, remoteHero;
    int32_t updated;  // the player the update is for
    boost::json::object variables;
    std::vector<std::string> shown;
    int32_t assertions;
  };
  const std::vector<Case> cases{
      {"the local mentor hero counts its mentors on its own deck",
       mentors,
       "hero-b",
       1,
       {{"RukanBuff", 3}},
       {"DeckInspectCount Local 3 " + mentors},
       0},
      {"a remote mentor hero has no counter", "hero-a", mentors, 2, {{"RukanBuff", 3}}, {}, 0},
      {"the local nightmare hero counts on the opponent's deck",
       nightmares,
       "hero-b",
       1,
       {{"TargetNightmareCards", boost::json::array{}}},
       {"DeckInspectCount Remote 4 " + nightmares},
       0},
      {"without its variable the count is still shown",
       nightmares,
       "hero-b",
       1,
       {},
       {"DeckInspectCount Remote 4 " + nightmares},
       1},
      {"a remote nightmare hero counts on the local deck",
       "hero-a",
       nightmares,
       2,
       {},
       {"DeckInspectCount Local 5 " + nightmares},
       0},
      {"other heroes have no counters", "hero-a", "hero-b", 1, {{"RukanBuff", 3}}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 1}, {"WayriderID", c.localHero}});
    w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 2}, {"WayriderID", c.remoteHero}});
    w.RunToEnd("AssignLocalPlayer", {{"PlayerLivingID", 1}});
    // Different numbers for each player tell whose count was used: the local hero's 4 appears on
    // the remote view, the remote hero's 5 on the local view.
    w.show.NightmaresCreated = {{1, 4}, {2, 5}};
    w.RunToEnd("UpdatePlayer", {{"LivingID", c.updated},
                                {"SyncIndex", 1},
                                {"Health", 20},
                                {"BBVariables", {{"VariablesMap", c.variables}}}});
    EXPECT_EQ(w.Calls("DeckInspectCount"), c.shown);
    // A missing "TargetNightmareCards" is asserted for the local hero only; the remote nightmare
    // hero also lacks it and expects no assertion.
    EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Assertion), c.assertions);
    EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Exception), 0);
  }
}

// Unlike the nightmare hero, whose count is shown even without its variable, a mentor hero without
// "RukanBuff" fails the handler and shows no count.
TEST(ClientStateBehaviourPlayers, AMentorHeroWithoutItsCountEndsTheUpdateWithTheAssertionAndALoggedFailure) {
  HubWorld w;
  w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 1}, {"WayriderID", "0943717c-e0c4-47b1-8bc2-8fc987bd1222"}});
  w.RunToEnd("CreatePlayer", {{"PlayerLivingID", 2}, {"WayriderID", "hero-b"}});
  w.RunToEnd("AssignLocalPlayer", {{"PlayerLivingID", 1}});
  for (const std::string id : {"UpdatePlayer", "SendPlayerBlackboard"}) {
    SCOPED_TRACE(id);
    // Both messages run in the same world, so the log is emptied for each; otherwise the second
    // would also count the first one's assertion and failure.
    w.lines.clear();
    w.RunToEnd(id, {{"LivingID", 1}, {"SyncIndex", 0}, {"BBVariables", {{"VariablesMap", {{"Other", 1}}}}}});
    EXPECT_TRUE(w.Calls("DeckInspectCount").empty());
    ASSERT_EQ(w.LinesAt(Tolvar::Log::Level::Assertion), 1);
    int32_t failures = 0;
    for (const auto& l : w.lines) {
      if (l.level == Tolvar::Log::Level::Assertion) {
        EXPECT_NE(l.message.find("number of Mentors isn't present on Blackboard. Please add RukanBuff"),
                  std::string::npos)
            << l.message;
      }
      // The tag is the one under which failures of handlers are logged, so this shows that the
      // missing value ended the handler itself.
      failures += l.level == Tolvar::Log::Level::Exception && l.tag == "MessageStartEnd";
    }
    EXPECT_EQ(failures, 1);
  }
}

// A creature's cost is taken from the local mana without waiting for the server, while a trick
// only sends its request.
TEST(ClientStateBehaviourRequests, PlayingACreatureSpendsItsManaAtOnceAndArmingATrickSpendsNone) {
  HubWorld w;
  w.TwoPlayers();
  w.Local().Mana().SetMax(5);
  w.Local().Mana().SetStandard(5);
  // Both rounds share one world. The creature takes the mana from 5 to 2, so the trick, also
  // costing 3, is armed with 2 left: its request goes out and the 2 remain.
  for (const bool trick : {false, true}) {
    SCOPED_TRACE(trick ? "trick" : "creature");
    auto card = w.hub->NetState().CreateNetObject<ClientCard>(trick ? 51 : 50);
    card->SetPlayer(w.hub->LocalPlayer());
    card->MoveCardToZone(SharedConstants::CardLocation::Hand);
    card->SetCanonManaCost(3);
    const int32_t before = w.Local().Mana().Standard();
    if (trick) {
      w.hub->EnableDisableTrick(*card);
    } else {
      w.hub->RequestPlayCreature(*card, 0, -1);
    }
    EXPECT_EQ(w.Local().Mana().Standard(), trick ? before : before - 3);
    EXPECT_EQ(w.SentIds().back(), trick ? "RequestPlayTrick" : "PlayCreatureRequest");
  }
}

// The local player has the id 1, and being among the winners is enough to win, even when the
// opponent is there too.
TEST(ClientStateBehaviourGameOver, TheOutcomeFollowsTheWinnersAndTheFlowStartsOnce) {
  struct Case {
    std::string name;
    boost::json::array winners;
    int32_t reason;
    GameConstants::GameOverState outcome;
  };
  const std::vector<Case> cases{
      {"no winners is a draw whatever the reason", {}, 0, GameConstants::GameOverState::Draw},
      {"the local player won", {1}, 0, GameConstants::GameOverState::Won},
      {"the opponent won by the deck", {2}, 1, GameConstants::GameOverState::Lost},
      {"both won", {1, 2}, 8, GameConstants::GameOverState::Won},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubWorld w;
    w.TwoPlayers();
    int ended = 0;
    w.hub->GameEnded.Add(&ended, [&] { ++ended; });
    w.RunToEnd("GameOver", {{"WinnerIDs", c.winners}, {"Reason", c.reason}});
    // The second, identical message finds the end-of-game flow already started, so GameEnded and
    // the outro each stay at one.
    w.RunToEnd("GameOver", {{"WinnerIDs", c.winners}, {"Reason", c.reason}});
    EXPECT_EQ(w.hub->Outcome(), c.outcome);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.Calls("Outro").size(), 1u);
    EXPECT_EQ(w.hub->MainPhase(), Phase::GameOver);
    // The end reason reaches the hero as the text of its number, 8 as "8".
    EXPECT_EQ(w.show.HeroValue(1, "MatchEndReason"), std::to_string(c.reason));
  }
}

TEST(ClientStateBehaviourGameOver, LosersTreesEndBeforeWinnersAndTheDeckMessageComesBeforeTheGameOverPhase) {
  HubWorld w;
  w.TwoPlayers();
  // A tree that takes a full second makes an overlap visible: if the trees were not awaited, the
  // winner's start would be recorded before the loser's end.
  w.show.HeroTreeSeconds["BeforeWayriderDeath"] = 1.0f;
  std::size_t deckMessagesAtGameOver = 0;
  // Takes the number of deck messages at the moment the phase changes, since a count taken at the
  // end could not show which came first. The variable's address also serves as the listener's key.
  w.hub->OnMainPhaseChange.Add(&deckMessagesAtGameOver, [&](Phase p) {
    if (p == Phase::GameOver) deckMessagesAtGameOver = w.Calls("DeckExhaustion").size();
  });
  w.RunToEnd("GameOver", {{"WinnerIDs", boost::json::array{1}}, {"Reason", 1}});
  EXPECT_EQ(w.Calls("DeckExhaustion"), std::vector<std::string>{"DeckExhaustion Win"});
  EXPECT_EQ(deckMessagesAtGameOver, 1u) << "the message is shown before the phase becomes GameOver";
  EXPECT_EQ(w.Calls("HeroTree"), (std::vector<std::string>{
                                     "HeroTree 2 BeforeWayriderDeath", "HeroTreeEnd 2 BeforeWayriderDeath",
                                     "HeroTree 1 BeforeWayriderDeath", "HeroTreeEnd 1 BeforeWayriderDeath"}));
}

// Reason 3 is the quit. For it the handler waits until the message is gone before it sets the
// outcome; for 0 and 8 it stops the message and goes on.
TEST(ClientStateBehaviourGameOver, AQuitWaitsForTheBoardsMessagesAndOtherReasonsStopThemAtOnce) {
  for (const int32_t reason : {3, 0, 8}) {
    SCOPED_TRACE("reason " + std::to_string(reason));
    HubWorld w;
    w.TwoPlayers();
    // A message the board puts up as the phase becomes GameOver (after the
    // phase change stopped the earlier ones).
    w.hub->OnMainPhaseChange.Add(&w, [&](Phase p) {
      if (p == Phase::GameOver)
        w.hub->Presentation().Banners().ShowBattleMessage(GameConstants::TurnMessage::Custom, 1.0f);
    });
    engine::RoutineHandle h = w.Run("GameOver", {{"WinnerIDs", boost::json::array{2}}, {"Reason", reason}});
    w.Frames(10);  // half the message's second
    ASSERT_EQ(w.hub->MainPhase(), Phase::GameOver);
    // Ten frames are half a second, so the one-second message would still be up. The quit has no
    // outcome yet, while the other reasons already have theirs.
    EXPECT_EQ(w.hub->Outcome().has_value(), reason != 3);
    w.Frames(20);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(w.hub->Outcome(), GameConstants::GameOverState::Lost);
  }
}

// Calls ActivateGameOver directly, without a GameOver message, and checks the whole list of
// recorded calls, so an extra call or a changed order fails as well.
TEST(ClientStateBehaviourGameOver, TheEndOfTheGameShowsTheOutroAndReturnsToTheHubWithItsEventData) {
  for (const std::optional<std::string>& extra :
       {std::optional<std::string>(), std::optional<std::string>("evt-3")}) {
    SCOPED_TRACE(extra.value_or("no event data"));
    HubWorld w;
    // Set before the flow starts, since the flow reads it when it asks for the hub scene.
    w.hub->ExtraEventData = extra;
    w.show.ClearCalls();
    w.hub->ActivateGameOver(GameConstants::GameOverState::Lost);
    // One frame is enough because the flow has no waits.
    w.Frame();
    EXPECT_EQ(w.show.Calls(),
              (std::vector<std::string>{
                  "BattleSceneUI GameEnded", "Activate TurnOffDuringGameplay", "Outro Lost MatchId=",
                  "StartScene HUD MatchId= reloadBundles ExtraEventData=" + extra.value_or("none")}));
  }
}

// Two banks are expected for one pair of heroes, one for each order of their names.
TEST(ClientStateBehaviourGameOver, TheBattlesSoundBanksUnloadWhenTheHubGoes) {
  HubWorld w;
  w.TwoPlayers();
  engine::Destroy(engine::Ref<engine::Object>(&w.hub->gameObject()));
  // Lets the destruction take effect, after which the reference to the hub tests as false.
  w.Frame();
  EXPECT_FALSE(w.hub);
  EXPECT_EQ(w.Calls("UnloadBank"), (std::vector<std::string>{"UnloadBank PairedBanter_hero-a_hero-b",
                                                             "UnloadBank PairedBanter_hero-b_hero-a"}));
}

// The pump is not started, so the GameOver stays in the live queue, where SendQuitMessage finds it
// and returns before it marks the concession or sends anything.
TEST(ClientStateBehaviourGameOver, AConcessionWithAGameOverAlreadyQueuedSendsNothing) {
  HubWorld w;
  w.TwoPlayers();
  w.Receive("InitializePlayer", 0, {{"PlayerLivingID", 1}});
  w.Receive("GameOver", 1, {{"WinnerIDs", boost::json::array{2}}, {"Reason", 3}});
  // A socket that is being opened counts as the link's socket.
  w.hub->JoinGame({"ws://127.0.0.1:1/", "", "m"});
  // Started on the dialog, because a concession stops the hub's own routines.
  w.dialog->StartCoroutine(w.hub->SendQuitMessage(false));
  w.Frames(10);
  // Looks for the quit alone, so other messages sent meanwhile do not fail the test.
  for (const std::string& id : w.SentIds()) EXPECT_NE(id, "QuitMatch");
  EXPECT_FALSE(w.hub->HasConceded());
}

}  // namespace
}  // namespace Corvane

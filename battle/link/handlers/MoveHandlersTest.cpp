// The client handlers of the combat, mulligan, choice and activation
// messages, seen through the recording presentation and the requests sent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/UserTimeoutRequest.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// Checks the handlers by running messages by name, with JSON bodies, against a small prepared
// battle, then reading the recorded presentation calls, the client state and the requests sent.
// Each case works on a fresh battle whose setup calls are cleared, so exact call counts belong to
// the case alone. Tests that loop over cases build the battle inside the loop for the same reason.
// The choice tests depend on order: a request opens the choice, card clicks answer it, and the
// count, a time-out or the server's end closes it.
boost::json::object Map(std::string_view card) { return {{"VariablesMap", {{"CardID", std::string(card)}}}}; }

// Two players; pawns 30 (local) and 40, 41 (remote); local hand cards 101 and
// 102, a local deck card 103, a remote hand card 201; artifacts 60 (local)
// and 70 (remote).
struct Battle {
  HubWorld w;
  // The players come first, because the pawns, cards and artifacts name them as owners by the ids
  // 1 and 2.
  Battle() {
    w.TwoPlayers();
    const std::vector<std::pair<int32_t, int32_t>> pawns{{30, 1}, {40, 2}, {41, 2}};
    for (auto [id, player] : pawns)
      w.RunToEnd("SpawnPawn", {{"LivingID", id},
                               {"PlayerLivingID", player},
                               {"Definition", "Warden"},
                               {"Health", 3},
                               {"MaxHealth", 3},
                               {"BBVariables", Map("Warden")}});
    // The third number is the Location: 1 puts the card in the hand, 0 in the deck.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cards{
        {101, 1, 1}, {102, 1, 1}, {103, 1, 0}, {201, 2, 1}};
    for (auto [id, player, zone] : cards)
      w.RunToEnd("CreateCard", {{"LivingID", id}, {"PlayerLivingID", player}, {"Location", zone}});
    for (auto [id, player] : std::vector<std::pair<int32_t, int32_t>>{{60, 1}, {70, 2}})
      w.RunToEnd(
          "SpawnArtifact",
          {{"LivingID", id}, {"PlayerLivingID", player}, {"Definition", "Totem"}, {"BBVariables", Map("T")}});
    // Drops the calls the spawning made, so a test can compare whole call lists.
    w.show.ClearCalls();
  }
  std::shared_ptr<ClientPawn> Pawn(int32_t id) { return w.hub->NetState().FindNetObject<ClientPawn>(id); }
  std::shared_ptr<ClientCard> Card(int32_t id) { return w.hub->NetState().FindNetObject<ClientCard>(id); }
  // Gives an empty list both when the variable is missing and when it holds a null pointer. A
  // comparison with a filled list therefore also proves that the variable was set.
  std::vector<int32_t> Ids(const std::shared_ptr<ClientPawn>& pawn, std::string_view name) {
    auto* value = pawn->Blackboard()->GetValue<std::shared_ptr<std::vector<int32_t>>>(name);
    return value && *value ? **value : std::vector<int32_t>{};
  }
  // The "Targets" of every UserTargetResponse sent, in order.
  std::vector<std::vector<int32_t>> Responses() {
    std::vector<std::vector<int32_t>> out;
    for (const auto& o : w.Sent()) {
      // Other requests may be among those sent, so they are passed over and only the answers to
      // choices are kept.
      if (o.at("ID").as_string() != "UserTargetResponse") continue;
      std::vector<int32_t> ids;
      for (const auto& v : o.at("Targets").as_array()) ids.push_back(static_cast<int32_t>(v.as_int64()));
      out.push_back(ids);
    }
    return out;
  }
  int32_t Warnings() { return w.LinesAt(Tolvar::Log::Level::Warn); }
};

// ---- combat ----

TEST(CombatHandlers, BeginDefenseEmptiesPendingBlocksAndSetsUpOnlyALocalDefender) {
  for (const bool localDefends : {true, false}) {
    SCOPED_TRACE(localDefends ? "local defender" : "remote defender");
    Battle b;
    ClientPlayer& defender = localDefends ? b.w.Local() : b.w.Remote();
    // A block left pending beforehand; without it the check for an empty map would pass even if
    // the handler cleared nothing.
    defender.PendingDefenders[b.Pawn(localDefends ? 30 : 40)] = b.Pawn(localDefends ? 40 : 30);
    const int32_t attacker = localDefends ? 2 : 1;
    // The dictionary names pawn 30 in both cases. It is the local pawn, so it is prepared when the
    // local player defends and left alone when the remote player does.
    b.w.RunToEnd("BeginDefense",
                 {{"PhaseStep", 3},
                  {"AttackingPlayerID", attacker},
                  {"DefendingPlayerID", localDefends ? 1 : 2},
                  {"AttackingPawns", localDefends ? boost::json::array{40} : boost::json::array{30}},
                  {"DefendPawnDict", {{"30", boost::json::array{}}}}});
    EXPECT_TRUE(defender.PendingDefenders.empty());
    EXPECT_EQ(b.w.hub->MainPhase(), SharedConstants::MainStatePhase::Defense);
    // The shorter text counts breadcrumbs for both sides and the longer one those of the expected
    // side. One of each means that the other side got none.
    EXPECT_EQ(b.w.Calls("Breadcrumb Begin").size(), 1u);
    EXPECT_EQ(b.w.Calls("Breadcrumb Begin " + std::string(localDefends ? "Local" : "Remote")).size(), 1u);
    EXPECT_EQ(b.w.Calls("PrepareDefend 30").size(), localDefends ? 1u : 0u);
  }
}

// The blocker always targets the attacker alone, while the attacker's targets depend on trample.
// The fight also uses up the pending block.
TEST(CombatHandlers, AFightSetsWhomEachSideFightsAndOnlyAnOpponentsBlockRaisesTheReaction) {
  struct Case {
    std::string name;
    int32_t attacker, blocker;
    bool trample;
    std::vector<int32_t> attackerTargets;
    std::size_t reactions;
  };
  // With trample, pawn 30 fights blocker 40 and also player 2, who owns it, which gives {40, 2}.
  // Without trample, pawn 40 gets just its blocker, {30}.
  const std::vector<Case> cases{
      {"the local pawn blocks", 40, 30, false, {30}, 0},
      {"the opponent's pawn blocks, with trample", 30, 40, true, {40, 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    std::shared_ptr<ClientPawn> blocker = b.Pawn(c.blocker);
    // The pending block sits with the blocker's owner, so that is the map the fight has to empty,
    // whichever side blocks.
    blocker->Player()->PendingDefenders[blocker] = b.Pawn(c.attacker);
    b.w.RunToEnd(
        "CombatAnimation",
        {{"AttackerLivingID", c.attacker}, {"DefenderLivingID", c.blocker}, {"IsTrample", c.trample}});
    EXPECT_EQ(b.Ids(b.Pawn(c.attacker), "TargetCombat"), c.attackerTargets);
    EXPECT_EQ(b.Ids(blocker, "TargetCombat"), std::vector<int32_t>{c.attacker});
    EXPECT_TRUE(blocker->Player()->PendingDefenders.empty());
    EXPECT_EQ(b.w.Calls("Reaction OpponentAssignedDefender").size(), c.reactions);
    auto* done = b.Pawn(c.attacker)->Blackboard()->GetValue<bool>("IsDeathGraphDone");
    // The flag has to exist and be false; a variable that was never written would not do.
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(*done);
  }
}

TEST(CombatHandlers, ARejectedBlockFreesTheAttackerAndForgetsOnlyAPendingBlock) {
  Battle b;
  // Recorded the way a block waiting for the server's answer is: blocker as key, attacker as
  // value.
  b.w.Local().PendingDefenders[b.Pawn(30)] = b.Pawn(40);
  b.w.RunToEnd("PawnDefenseRejected", {{"AttackerLivingID", 40}, {"DefenderLivingID", 30}});
  EXPECT_TRUE(b.w.Local().PendingDefenders.empty());
  EXPECT_EQ(b.w.Calls("AttackSlide"), std::vector<std::string>{"AttackSlide 40"});
  // No longer pending: only the attacker's slide again.
  b.w.RunToEnd("PawnDefenseRejected", {{"AttackerLivingID", 40}, {"DefenderLivingID", 30}});
  EXPECT_EQ(b.w.Calls("AttackSlide").size(), 2u);
  // A blocker that is not a pawn: refused, nothing changes.
  b.w.show.ClearCalls();
  // Id 101 is a hand card, so the blocker's lookup as a pawn fails, and that has to happen before
  // the attacker slides.
  b.w.RunToEnd("PawnDefenseRejected", {{"AttackerLivingID", 40}, {"DefenderLivingID", 101}});
  EXPECT_TRUE(b.w.Calls("AttackSlide").empty());
}

TEST(CombatHandlers, AHeroHitUpdatesThePlayerUnlessItEndsTheDefence) {
  for (const bool endDefense : {false, true}) {
    SCOPED_TRACE(endDefense ? "ends the defence" : "plain hit");
    Battle b;
    // The local pawn 30 hits player 2. The message carries a health of 19 in both cases, so only
    // the EndDefense flag can make the results differ.
    b.w.RunToEnd("AttackAnimation", {{"AttackerLivingID", 30},
                                     {"PlayerLivingID", 2},
                                     {"PlayerHealth", 19},
                                     {"PlayerMaxMana", 3},
                                     {"EndDefense", endDefense},
                                     {"AttackingPawnIndex", 7}});
    b.w.Frames(5);
    // 25 is the health the remote player had before the hit: when the hit ends the defence, the 19
    // in the message is not applied.
    EXPECT_EQ(b.w.Remote().Health(), endDefense ? 25 : 19);
    EXPECT_EQ(b.w.Calls("PassButtonOffScreen").size(), endDefense ? 1u : 0u);
    EXPECT_EQ(b.w.Calls("Reaction PawnAttack").size(), 1u) << "the local player's pawn attacks";
  }
}

TEST(CombatHandlers, AHeroHitHoldsTheStreamOnlyForItsAttackersListedWait) {
  struct Case {
    int32_t index;
    bool heldAfterFiveFrames;
  };
  // Index 0 reads the wait of 0.5 seconds and holds the stream; index 1 reads 0.0 and does not.
  // Index 2 lies past the end of the list and -1 before its start, and both must count as no wait.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.index);
    Battle b;
    BattleHubTimings timings = b.w.hub->UIPrefs();
    timings.TimeBetweenPawnsWhenAttackingWR = {0.5f, 0.0f};  // the third attacker has no entry
    b.w.hub->SetTimings(timings);
    // Run returns the handle at once, where RunToEnd would wait the pause out and leave nothing to
    // observe.
    engine::RoutineHandle h =
        b.w.Run("AttackAnimation",
                {{"AttackerLivingID", 30}, {"PlayerLivingID", 2}, {"AttackingPawnIndex", c.index}});
    // Five frames are fewer than half a second takes, so a running routine here means that the
    // wait was applied.
    b.w.Frames(5);
    EXPECT_EQ(h.running(), c.heldAfterFiveFrames);
  }
}

TEST(CombatHandlers, TheEndOfDefenceSwitchesOffTheBlocksOfPawnsThatAreStillThere) {
  Battle b;
  // Pawn 41 existed and is gone, whereas 999 never existed. Both ids are still in the message
  // below and must be passed over without stopping pawn 40's turn.
  b.w.RunToEnd("RemovePawn", {{"PawnLivingID", 41}});
  b.w.show.ClearCalls();
  b.w.RunToEnd("EndDefense", {{"PlayerLivingId", 2}, {"DefensivePawns", {40, 41, 999}}});
  EXPECT_EQ(b.w.Calls("DefenseGlow"), std::vector<std::string>{"DefenseGlow 40 Hard"});
}

TEST(CombatHandlers, TheOpponentsBlockShowsItsReticleForItsTimeThenHidesIt) {
  Battle b;
  engine::RoutineHandle h =
      b.w.Run("DrawBlockerReticle", {{"AttackerLivingID", 30}, {"DefenderLivingID", 40}});
  // A look in the middle of the display: the reticle and the marker are on, and neither has been
  // taken off yet.
  b.w.Frames(3);
  EXPECT_EQ(b.w.Calls("Reticle"), std::vector<std::string>{"Reticle 40 to 30 0.3"});
  EXPECT_EQ(b.w.Calls("TargetMarker 30"), std::vector<std::string>{"TargetMarker 30 on"});
  EXPECT_TRUE(h.running()) << "the marker stays half a second";
  // Enough further frames for the half second to run out, after which the handler itself hides the
  // reticle and clears the marker.
  b.w.Frames(10);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(b.w.Calls("ReticleHidden"), std::vector<std::string>{"ReticleHidden 40"});
  EXPECT_EQ(b.w.Calls("TargetMarker 30"),
            (std::vector<std::string>{"TargetMarker 30 on", "TargetMarker 30 off"}));
}

// ---- mulligan and draft ----

TEST(MulliganHandlers, TheCountdownStartsFromTheTimeLeftOnTheServersClock) {
  struct Case {
    float length;
    int64_t sentAgoMs;  // negative: in the future
    float left;
  };
  // Sent 5000 ms ago, 30 seconds become 25. A stamp 4000 ms ahead would give 34 and is cut to 30;
  // one 90000 ms old would give -60 and is raised to 0. A zero, infinite or NaN length gives 0
  // whatever the stamp.
  for (const Case c : {Case{30, 5000, 25}, Case{30, -4000, 30}, Case{30, 90000, 0}, Case{0, 0, 0},
                       Case{std::numeric_limits<float>::infinity(), 0, 0}, Case{std::nanf(""), 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.sentAgoMs));
    EXPECT_FLOAT_EQ(DisplayMulligan::SecondsLeft(c.length, 1'000'000 - c.sentAgoMs, 1'000'000), c.left);
  }
  // Subtracting the clock from the smallest 64-bit stamp would overflow in integers. The result
  // must still land on the ends of the range, 0 for the far past and 30 for the far future.
  EXPECT_FLOAT_EQ(DisplayMulligan::SecondsLeft(30, std::numeric_limits<int64_t>::min(), 1'000'000), 0);
  EXPECT_FLOAT_EQ(DisplayMulligan::SecondsLeft(30, std::numeric_limits<int64_t>::max(), 1'000'000), 30);
}

TEST(MulliganHandlers, EachKindShowsItsRowOnceAndTheServerClosesIt) {
  struct Case {
    int32_t kind;
    std::vector<std::string> shown;
    std::vector<std::string> closed;
  };
  // The last number in a row's text is the target count as sent: kind 1 keeps 1 card, while kind 6
  // passes -2 through with its sign and is recorded as a redraw.
  const std::vector<Case> cases{
      {3, {}, {}},  // Draw3: the countdown only
      {1, {"CardRow 1 Local [101,102] selected [102] targets 1 keep"}, {"CloseCardRow [101]"}},
      {6, {"CardRow 1 Local [101,102] selected [102] targets -2 redraw"}, {"CloseCardRow [101]"}},
      {5, {"ContainerRow 1 Local [101,102]"}, {"CloseContainerRow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Battle b;
    // Sets the server's clock, from which the handler works out the time left.
    b.w.hub->Link().SetServerTimeMillis(1700000000000);
    const boost::json::object open{{"PlayerLivingID", 1},
                                   {"CardsToBeShown", {101, 102}},
                                   {"CardsSelected", {102}},
                                   {"MulliganType", c.kind},
                                   {"NumberOfTargets", c.kind == 6 ? -2 : 1},
                                   {"TimerLength", 30.0}};
    b.w.RunToEnd("DisplayMulligan", open);
    b.w.RunToEnd("DisplayMulligan", open);  // shown already: ignored
    // One timer for every kind, the countdown-only one included, although the message ran twice.
    EXPECT_EQ(b.w.Calls("MulliganTimer").size(), 1u);
    // Both sorts of row go into one list, so a row of the wrong sort fails the comparison as
    // surely as a missing one.
    std::vector<std::string> rows = b.w.Calls("CardRow");
    for (const auto& r : b.w.Calls("ContainerRow")) rows.push_back(r);
    EXPECT_EQ(rows, c.shown);
    // The closing message carries the kind again, because the handler picks the row to close from
    // it. Kind 3 opened no row and closes none.
    b.w.RunToEnd("CleanupMulligan", {{"MulliganType", c.kind}, {"CardsChosen", {101}}, {"IsEndGame", false}});
    std::vector<std::string> closed = b.w.Calls("CloseCardRow");
    for (const auto& r : b.w.Calls("CloseContainerRow")) closed.push_back(r);
    EXPECT_EQ(closed, c.closed);
  }
}

TEST(MulliganHandlers, ADraftTakesTheAskingCardOutOfTheHandAndRunsOnTheTurnTimer) {
  Battle b;
  // Id 104 belongs to no object in this battle, yet the row has to list it: offered ids are handed
  // on as sent. SelfLivingID 102 is the asking card, in the local hand.
  b.w.RunToEnd("DraftRequest", {{"PlayerLivingID", 1},
                                {"ValidTargets", {103, 104}},
                                {"SelfLivingID", 102},
                                {"NumTargets", 1},
                                {"TimerLength", 15.0},
                                {"Draft", true}});
  EXPECT_EQ(b.w.Calls("HandRemove"), std::vector<std::string>{"HandRemove 1 102"});
  // The 15 seconds arrive unchanged; unlike a mulligan's countdown they are not shortened by the
  // message's age.
  EXPECT_EQ(b.w.Calls("UserChoice"), std::vector<std::string>{"UserChoice 15.0"});
  EXPECT_EQ(b.w.Calls("CardRow"),
            std::vector<std::string>{"CardRow 1 Local [103,104] selected [] targets 1 draft"});
}

// ---- server choices ----

TEST(ChoiceHandlers, TheBannerNamesWhatThePlayerPicks) {
  struct Case {
    std::vector<int32_t> targets;
    int32_t count;
    std::string banner;
  };
  // One pick among pawns gives the plain text, and several picks add their number, here 3. In the
  // last case the hand card 101 decides the text, although pawn 40 is offered beside it.
  const std::vector<Case> cases{
      {{40}, 1, "CustomMessage selectTarget 2.0"},
      {{40, 41, 2}, 3, "CustomMessage selectMultipleTargets 3 2.0"},
      {{40, 101}, 1, "CustomMessage selectHandTarget 2.0"},
  };
  for (const Case& c : cases) {
    Battle b;
    boost::json::array targets(c.targets.begin(), c.targets.end());
    b.w.RunToEnd("UserSelectRequest", {{"PlayerLivingID", 1},
                                       {"ValidTargets", targets},
                                       {"SelfLivingID", 30},
                                       {"NumTargets", c.count},
                                       {"UserRequestTimeout", 20.0},
                                       {"SelectionDisplayType", 1}});
    EXPECT_EQ(b.w.Calls("CustomMessage"), std::vector<std::string>{c.banner});
    EXPECT_TRUE(b.w.Local().IsChoosing);
    // The targets are marked in the order sent, with the player's id 2 and the hand card among
    // them.
    EXPECT_EQ(b.w.show.TargetableSet(), c.targets);
  }
}

TEST(ChoiceHandlers, HandClicksToggleAndAnswerOnePickEachUntilTheCountIsReached) {
  Battle b;
  b.w.RunToEnd("UserSelectRequest", {{"PlayerLivingID", 1},
                                     {"ValidTargets", {101, 102}},
                                     {"SelfLivingID", 30},
                                     {"NumTargets", 2},
                                     {"UserRequestTimeout", 20.0},
                                     {"SelectionDisplayType", 2}});
  // Traced by cards selected, the clicks give 1, 0, 1 and 2. The fourth reaches NumTargets and
  // closes the choice, so the fifth finds nothing to answer.
  b.Card(101)->SelectCard();
  b.Card(101)->SelectCard();  // unselects: the server toggles
  b.Card(101)->SelectCard();
  b.Card(102)->SelectCard();  // two selected: the choice closes
  b.Card(102)->SelectCard();  // after the end: nothing sent
  // An unselecting click sends the same one-card answer as a selecting one, which is why 101
  // appears three times.
  EXPECT_EQ(b.Responses(), (std::vector<std::vector<int32_t>>{{101}, {101}, {101}, {102}}));
  EXPECT_FALSE(b.Card(101)->HandSelectMode);
  EXPECT_EQ(b.w.Calls("Reaction ConfirmEffect").size(), 4u);
}

TEST(ChoiceHandlers, CardsOutsideTheChoosersHandAreNotOfferedAndSayWhy) {
  Battle b;
  // One target of each sort: 103 is in the deck, 201 in the opponent's hand, 101 in the chooser's
  // hand, and 999 does not exist. Only 101 may be offered.
  b.w.RunToEnd("UserSelectRequest", {{"PlayerLivingID", 1},
                                     {"ValidTargets", {103, 201, 101, 999}},
                                     {"SelfLivingID", 30},
                                     {"NumTargets", 1},
                                     {"UserRequestTimeout", 20.0},
                                     {"SelectionDisplayType", 1}});
  // The unknown id 999 adds no warning of its own; otherwise this would be 3.
  EXPECT_EQ(b.Warnings(), 2) << "the deck card and the opponent's hand card";
  EXPECT_EQ(b.w.Calls("HandSelect"), std::vector<std::string>{"HandSelect 101 on"});
  // Clicks on the cards that were turned down must not reach the server either.
  b.Card(103)->SelectCard();
  b.Card(201)->SelectCard();
  EXPECT_TRUE(b.Responses().empty());
}

TEST(ChoiceHandlers, AServerTimeOutClosesTheChoiceAndLateClicksSendNothing) {
  Battle b;
  b.w.RunToEnd("UserSelectRequest", {{"PlayerLivingID", 1},
                                     {"ValidTargets", {101}},
                                     {"SelfLivingID", 30},
                                     {"NumTargets", 1},
                                     {"UserRequestTimeout", 20.0},
                                     {"SelectionDisplayType", 1}});
  // As the pump raises it before the time-out's own handler.
  b.w.hub->OnMessageReceived(UserTimeoutRequest());
  // Gives the open choice a few frames to notice the time-out before the late click arrives.
  b.w.Frames(3);
  b.Card(101)->SelectCard();
  EXPECT_TRUE(b.Responses().empty());
  EXPECT_EQ(b.w.Calls("DeleteOverlays"), std::vector<std::string>{"DeleteOverlays all"});
  // The server's end restores the board.
  b.w.RunToEnd("UserSelectEnd", {{"PlayerLivingID", 1},
                                 {"SelfLivingID", 30},
                                 {"AvailableTargets", {101, 40}},
                                 {"SelectionDisplayType", 1}});
  EXPECT_FALSE(b.w.Local().IsChoosing);
  EXPECT_EQ(b.w.Calls("Highlight 40"), std::vector<std::string>{"Highlight 40 off"});
  EXPECT_EQ(b.w.Calls("ChoiceLock 1 off").size(), 1u);
}

TEST(ChoiceHandlers, TheServersEndClosesAChoiceStillOpen) {
  Battle b;
  // No card is clicked here, so the choice is still waiting for its pick when the server's end
  // arrives.
  b.w.RunToEnd("UserSelectRequest", {{"PlayerLivingID", 1},
                                     {"ValidTargets", {101}},
                                     {"SelfLivingID", 30},
                                     {"NumTargets", 1},
                                     {"UserRequestTimeout", 20.0},
                                     {"SelectionDisplayType", 4}});
  b.w.RunToEnd("UserSelectEnd", {{"PlayerLivingID", 1},
                                 {"SelfLivingID", 30},
                                 {"AvailableTargets", {101}},
                                 {"SelectionDisplayType", 4}});
  // With this display type the overlays are removed for the asking pawn 30 only, not for all as
  // after the time-out above.
  EXPECT_EQ(b.w.Calls("DeleteOverlays"), std::vector<std::string>{"DeleteOverlays 30"});
  EXPECT_EQ(b.w.Calls("TimelineHidden"), std::vector<std::string>{"TimelineHidden 30"});
  b.Card(101)->SelectCard();
  EXPECT_TRUE(b.Responses().empty());
}

TEST(ChoiceHandlers, TheOpponentsChoiceChangesNothing) {
  Battle b;
  // One body serves all three messages: it carries both ValidTargets and Target. Since it names
  // player 2, none of them may touch the presentation or set the choosing flag.
  for (const char* id : {"UserSelectRequest", "UserSelectEnd", "RequestUserChoiceDiscard"})
    b.w.RunToEnd(id, {{"PlayerLivingID", 2}, {"ValidTargets", {201}}, {"Target", {201}}, {"NumTargets", 1}});
  EXPECT_TRUE(b.w.show.Calls().empty());
  EXPECT_FALSE(b.w.Remote().IsChoosing);
}

TEST(ChoiceHandlers, AChoiceLengthensTheTurnOnceUntilTheTimerIsReset) {
  Battle b;
  // The turn has 8 seconds and the choice asks for 20, so 20 - 8 = 12.0 are added. The same
  // request run again must not add time a second time.
  b.w.show.ActivateTurnTimer(true, 8.0f, 3.0f, 0.25f);
  for (int i = 0; i < 2; ++i)
    b.w.RunToEnd("UserSelectRequest", {{"PlayerLivingID", 1},
                                       {"ValidTargets", {40}},
                                       {"SelfLivingID", 30},
                                       {"NumTargets", 1},
                                       {"UserRequestTimeout", 20.0},
                                       {"SelectionDisplayType", 1}});
  EXPECT_EQ(b.w.Calls("ChoiceTimeAdded"), std::vector<std::string>{"ChoiceTimeAdded 12.0"});
}

TEST(ChoiceHandlers, ADiscardAnswersEachToggleAndEndsWithTwoCardsSelected) {
  Battle b;
  // Card 201 is the opponent's, so two of the three targets are offered, just enough for
  // NumTargets.
  b.w.RunToEnd(
      "RequestUserChoiceDiscard",
      {{"PlayerLivingID", 1}, {"Target", {101, 102, 201}}, {"NumTargets", 2}, {"UserRequestTimeout", 10.0}});
  EXPECT_EQ(b.w.Calls("CustomMessage"),
            std::vector<std::string>{"CustomMessage Drag the cards to be Discarded 2 2.0"});
  EXPECT_EQ(b.Warnings(), 1) << "the opponent's card is not offered";
  EXPECT_TRUE(b.w.Local().IsChoosing);
  // Selected, unselected and selected again: three answers go out, but only one card counts, so
  // the choice has to stay open.
  b.Card(101)->SelectCard();
  b.Card(101)->SelectCard();
  b.Card(101)->SelectCard();
  EXPECT_TRUE(b.w.Local().IsChoosing);
  // The second selected card reaches the count; the choice ends on the client without any further
  // message.
  b.Card(102)->SelectCard();
  EXPECT_EQ(b.Responses(), (std::vector<std::vector<int32_t>>{{101}, {101}, {101}, {102}}));
  EXPECT_FALSE(b.w.Local().IsChoosing);
  EXPECT_EQ(b.w.Calls("UserChoiceEnd").size(), 1u);
}

TEST(ChoiceHandlers, TheChoosingFlagFollowsTheServerOnlyOnTheLocalPlayersTurn) {
  Battle b;
  // The same message runs twice, and only IsCurrentPlayer changes in between, so that flag alone
  // decides whether the server's value is taken.
  b.w.RunToEnd("TogglePlayerCardSelect", {{"PlayerLivingID", 1}, {"SetActive", true}});
  EXPECT_FALSE(b.w.Local().IsChoosing) << "not the local player's turn";
  b.w.Local().IsCurrentPlayer = true;
  b.w.RunToEnd("TogglePlayerCardSelect", {{"PlayerLivingID", 1}, {"SetActive", true}});
  EXPECT_TRUE(b.w.Local().IsChoosing);
}

// ---- answers to plays and activations ----

TEST(ActivationHandlers, ARefusedHeroPowerClearsTheLocalFlagWhoeverItNames) {
  Battle b;
  b.w.Local().SetCanAuraBePlayed(true);
  // The message names the remote player, yet it is the local player's flag that must be cleared.
  b.w.RunToEnd("PlayWayriderAuraRejected", {{"LivingID", 2}});
  EXPECT_FALSE(b.w.Local().CanAuraBePlayed());
  EXPECT_EQ(b.w.Calls("HeroPowerDragReturned").size(), 1u);
}

TEST(ActivationHandlers, ATrickChangesManaAndReservedTricksOnlyThroughATrickView) {
  for (const bool trickView : {false, true}) {
    SCOPED_TRACE(trickView ? "trick view" : "other view");
    Battle b;
    if (trickView) b.w.show.TrickViews.insert(101);
    // A start value other than the message's 1, so that mana left alone and mana updated can be
    // told apart.
    b.w.Local().Mana().SetStandard(4);
    // Without a trick view the whole update is dropped: mana stays at 4, no trick is reserved and
    // no reaction plays.
    b.w.RunToEnd("ArmOrDisarmTrick", {{"LivingID", 101},
                                      {"IsDisabled", false},
                                      {"StandardMana", 1},
                                      {"ReservedMana", 3},
                                      {"ReservedTricks", {101}}});
    EXPECT_EQ(b.w.Local().Mana().Standard(), trickView ? 1 : 4);
    EXPECT_EQ(b.w.Local().ReservedTricks.size(), trickView ? 1u : 0u);
    EXPECT_EQ(b.w.Calls("Reaction TrickEnabled").size(), trickView ? 1u : 0u);
  }
}

TEST(ActivationHandlers, AConfirmedActivationFreesTheColliderOnlyForTheActiveLocalOwner) {
  struct Case {
    int32_t artifact;
    std::size_t colliders;
  };
  // Artifact 60 is the local player's and 70 the opponent's. The local player is active in both
  // cases, so ownership is what makes the difference.
  for (const Case c : {Case{60, 1}, Case{70, 0}}) {
    SCOPED_TRACE(c.artifact);
    Battle b;
    b.w.Local().IsActivePlayer = true;
    b.w.RunToEnd("ActivationConfirmed", {{"LivingID", c.artifact},
                                         {"PlayerLivingID", c.artifact == 60 ? 1 : 2},
                                         {"LastTurnActivated", 4},
                                         {"BBVariables", Map("T")}});
    // The turn of the last activation is stored for either owner; only the collider depends on who
    // owns the artifact.
    EXPECT_EQ(b.w.hub->NetState().FindNetObject<ClientArtifact>(c.artifact)->LastTurnActivated, 4);
    EXPECT_EQ(b.w.Calls("ArtifactCollider").size(), c.colliders);
  }
  Battle b;
  // A refusal follows another rule than a confirmation: the collider is freed even though artifact
  // 70 is the opponent's.
  b.w.RunToEnd("ActivationRejected", {{"LivingID", 70}, {"PlayerLivingID", 2}});
  EXPECT_EQ(b.w.Calls("ArtifactCollider"), std::vector<std::string>{"ArtifactCollider 70"});
}

}  // namespace
}  // namespace Corvane

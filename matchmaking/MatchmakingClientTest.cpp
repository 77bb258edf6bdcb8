/*
 * Runs the matchmaking client against local gateway, matchmaker and battle servers and compares
 * its state with what those servers recorded. A test scripts the answers through Start or
 * gw->Script, drives the client with RunUntil or Frame, then checks the slots, cookies, bodies and
 * frames. Socket events arrive at their own pace, so expected results are awaited, while the
 * absence of one is checked after a run of frames. Close matters between searches, because a
 * request made while a link exists does nothing. The last test decodes frames without any server.
 */
#include "client/GameServices.h"
#include "matchmaking/MatchmakingClient.h"

#include "matchmaking/MatchmakingTestSupport.h"

#include <chrono>
#include <map>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/LocalGatewayRouteTestSupport.h"
#include "app/Localization.h"
#include "app/StageTestSupport.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "matchmaking/MatchService.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/WebCallAttempt.h"
#include "net/webmanager/WebCallRegistry.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/matchmaker/MatchmakerServer.h"

namespace Mirelle::Matchmaking {
namespace {

using gateway::ScriptedReply;
using matchmaker::Answer;
using matchmaker::MatchmakerServer;
using MatchType = Corvane::SharedConstants::MatchType;
using Tolvar::WebManager::WebCall;

using Test::kToken;
using Test::MatchmakingTest;

TEST_F(MatchmakingTest, AMatchRequestGetsAMatchAndItsBattleOnTheLocalBattleServer) {
  battle_server::BattleServerOptions battleOptions;
  battle_server::BattleServer battle(battleOptions);
  // The battle server has to exist first, since its address is written into the matchmaker's
  // script.
  Start(MatchmakerServer::MatchOn(battle.Url(), "player-1"));

  auto request = Request();
  ASSERT_TRUE(RunUntil([&] { return !request->IsExecuting; }));
  ASSERT_FALSE(request->IsFaulted());
  EXPECT_TRUE(client->IsConnected()) << "the request completes with the connection started";
  ASSERT_TRUE(client->MatchResponse);
  EXPECT_EQ(client->MatchResponse->Payload, kToken);

  // Only the started message is awaited. The script sends the pending and matched frames before it
  // on the same socket, so both slots must be filled by now.
  ASSERT_TRUE(RunUntil([&] { return client->GetStartingMatchMessage() != nullptr; }));
  const auto started = client->GetStartingMatchMessage();
  EXPECT_EQ(started->DediUrl, battle.Url());
  EXPECT_EQ(started->MatchId, "match-1");
  EXPECT_THAT(started->PlayerIds, ::testing::ElementsAre("player-1", "bot-1"));
  ASSERT_TRUE(client->GetPendingMessage());
  EXPECT_EQ(client->GetPendingMessage()->PlayerId, "player-1");
  ASSERT_TRUE(client->GetMatchedMessage());
  EXPECT_EQ(client->GetMatchedMessage()->ArenaId, "Arena_Forest");
  EXPECT_EQ(client->GetMatchedMessage()->PlayerInfo.size(), 2u);
  EXPECT_TRUE(client->IsConnected());

  const auto init = gw->RequestsTo("/match");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].method, "POST");
  // The whole text is compared, so the order of the members and the explicit nulls for absent
  // options are part of the check.
  EXPECT_EQ(init[0].body, R"({"gameMode":"Default","deckId":"deck-1","locale":")" +
                              Corvane::Localization::LocaleInfo() +
                              R"(","duelId":null,"eventId":null,"code":null,"debugMatchArgs":null})");
  const auto handshakes = matchmakerServer->Handshakes();
  ASSERT_EQ(handshakes.size(), 1u);
  EXPECT_THAT(handshakes[0].cookies,
              ::testing::ElementsAre(std::pair<std::string, std::string>("X-ZhetAccessToken", kToken)));
  const auto frames = matchmakerServer->Frames();
  // Only the first frame is pinned to FindMatch; heartbeats that follow it would not disturb the
  // test.
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].text, R"({"type":1000})");

  client->Close();
  EXPECT_FALSE(client->IsConnected());
  EXPECT_FALSE(client->GetStartingMatchMessage());
  EXPECT_FALSE(client->GetMatchedMessage());
  ASSERT_TRUE(client->MatchResponse) << "the battle link reads the token after the link closed";
  EXPECT_EQ(client->MatchResponse->Payload, kToken);
  ExpectTokenNeverLogged();
}

TEST_F(MatchmakingTest, MatchesAfterTheFirstStartOnTheLaterBattleServersInTurnTheLastKeepingTheRest) {
  matchmaker::MatchmakerOptions options;
  // Ports 1 to 3 only tell the answers apart: the client stores the address as text and does not
  // connect to it here.
  options.answers = MatchmakerServer::MatchOn("ws://127.0.0.1:1/", "player-1");
  options.laterAnswers = {MatchmakerServer::MatchOn("ws://127.0.0.1:2/", "player-1", "match-2"),
                          MatchmakerServer::MatchOn("ws://127.0.0.1:3/", "player-1", "match-3")};
  StartWith(std::move(options));
  // Four rounds meet three scripts: the first uses answers, the next two use laterAnswers, and the
  // fourth gets match-3 again because the last script repeats.
  const std::pair<const char*, const char*> expected[] = {{"ws://127.0.0.1:1/", "match-1"},
                                                          {"ws://127.0.0.1:2/", "match-2"},
                                                          {"ws://127.0.0.1:3/", "match-3"},
                                                          {"ws://127.0.0.1:3/", "match-3"}};
  for (const auto& [url, matchId] : expected) {
    SCOPED_TRACE(matchId);
    auto request = Request();
    ASSERT_TRUE(RunUntil([&] { return !request->IsExecuting; }));
    ASSERT_TRUE(RunUntil([&] { return client->GetStartingMatchMessage() != nullptr; }));
    EXPECT_EQ(client->GetStartingMatchMessage()->DediUrl, url);
    EXPECT_EQ(client->GetStartingMatchMessage()->MatchId, matchId);
    // Without this the next Request would find the socket still there, complete without asking the
    // gateway, and leave the old started message in its slot.
    client->Close();
    Frame();
  }
}

// How the link ends: each case is a script of the matchmaker's answers.
struct LinkEnd {
  const char* what;
  std::vector<Answer> answers;
  // True only for the expired duel, whose message outlives the link while the other slots are
  // emptied.
  bool duelKept;
};
// Lets GoogleTest print a failing case by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const LinkEnd& c) { return out << c.what; }

// Each script sends a pending frame first and ends the link 30 ms later, so there is a slot for
// the close to empty. Type 1004 is the heartbeat the client itself sends; coming from the
// matchmaker it is refused like any unknown type.
const LinkEnd kLinkEnds[] = {
    {"the matchmaker cuts the connection",
     {Answer::Send(MatchmakerServer::PendingFrame("p")), Answer::Cut(std::chrono::milliseconds(30))},
     false},
    {"a type the matchmaker does not send",
     {Answer::Send(MatchmakerServer::PendingFrame("p")),
      Answer::Send(R"({"type":1004})", std::chrono::milliseconds(30))},
     false},
    {"text that is no message",
     {Answer::Send(MatchmakerServer::PendingFrame("p")),
      Answer::Send("not json", std::chrono::milliseconds(30))},
     false},
    {"an expired friendly duel",
     {Answer::Send(MatchmakerServer::PendingFrame("p")),
      Answer::Send(MatchmakerServer::DuelExpiredFrame("duel-9", "p"), std::chrono::milliseconds(30))},
     true},
};

class LinkEnds : public MatchmakingTest, public ::testing::WithParamInterface<LinkEnd> {};

TEST_P(LinkEnds, ACutAnUnknownTypeOrAnExpiredDuelEndsTheLinkWithTheSlotsEmpty) {
  const LinkEnd& c = GetParam();
  Start(c.answers);
  Search();
  ASSERT_TRUE(RunUntil([&] { return !client->IsConnected(); }));
  EXPECT_FALSE(client->GetPendingMessage());
  EXPECT_FALSE(client->GetMatchedMessage());
  EXPECT_FALSE(client->GetStartingMatchMessage());
  // A close from a socket event clears only the link's own flag. The asset follows in Update, so a
  // frame has to pass before it is checked.
  Frame();
  EXPECT_FALSE(client->_matchmakerHeartbeatManager->Active) << "the heartbeat stops";
  if (c.duelKept) {
    ASSERT_TRUE(client->GetDuelExpiredMessage());
    EXPECT_EQ(client->GetDuelExpiredMessage()->DuelID, "duel-9");
    EXPECT_EQ(client->GetDuelExpiredMessage()->PlayerID, "p");
  } else {
    EXPECT_FALSE(client->GetDuelExpiredMessage());
  }
  // A lost link leaves the response alone as well, since only the link's own state is cleared by
  // the socket's events.
  EXPECT_TRUE(client->MatchResponse);
  ExpectTokenNeverLogged();
}

INSTANTIATE_TEST_SUITE_P(MatchmakingTest, LinkEnds, ::testing::ValuesIn(kLinkEnds));

TEST_F(MatchmakingTest, AFailedOrRefusedInitMatchFaultsTheRequestAndOpensNothing) {
  Start({});
  // The refusal comes inside a successful HTTP answer and faults as MatchRequestException, whereas
  // the 500 further down surfaces as a WebException.
  gw->Script("/match", ScriptedReply::Json(R"({"payload":"","invalidDeck":{"message":"deckTooSmall"}})"));
  auto refused = Request();
  ASSERT_TRUE(RunUntil([&] { return !refused->IsExecuting; }));
  ASSERT_TRUE(refused->IsFaulted());
  try {
    // An exception of another type would leave this try block and fail the test.
    std::rethrow_exception(refused->RequestException());
  } catch (const MatchRequestException& e) {
    EXPECT_EQ(e.ErrorLocsKey, "deckTooSmall");
    EXPECT_EQ(e.ErrorCause, MatchRequestException::Cause::InvalidDeck);
  }
  EXPECT_FALSE(client->IsConnected());

  gw->Script("/match", ScriptedReply::Text("broken", 500));
  // This also shows that the first fault cleared the requesting flag: were it still set, the
  // request would complete without a fault and the check below would fail.
  auto failed = Request();
  ASSERT_TRUE(RunUntil([&] { return !failed->IsExecuting; }));
  ASSERT_TRUE(failed->IsFaulted());
  EXPECT_THROW(std::rethrow_exception(failed->RequestException()), Tolvar::WebManager::WebException);
  EXPECT_FALSE(client->IsConnected());
  EXPECT_EQ(matchmakerServer->ConnectionCount(), 0);
}

TEST_F(MatchmakingTest, ASecondRequestWhileOneRunsOrALinkExistsDoesNothing) {
  Start({Answer::Send(MatchmakerServer::PendingFrame("p"))});
  auto first = Request();
  // Made before any frame runs, so it is turned away by the requesting flag. The third comes after
  // the first has completed and is turned away by the socket instead.
  auto second = Request();
  EXPECT_FALSE(second->IsExecuting) << "completes at once";
  EXPECT_FALSE(second->IsFaulted());
  ASSERT_TRUE(RunUntil([&] { return !first->IsExecuting; }));
  auto third = Request();
  EXPECT_FALSE(third->IsExecuting);
  // Waits for the server's count because the client already reports a connection while it is still
  // connecting.
  ASSERT_TRUE(matchmakerServer->WaitFor([](const MatchmakerServer& m) { return m.OpenConnections() == 1; }));
  Frame();
  EXPECT_EQ(gw->CountTo("/match"), 1u);
  EXPECT_EQ(matchmakerServer->ConnectionCount(), 1);
}

// A cancel (or a pause) while the gateway still answers the init-match call:
// the answer opens no link and keeps no token, and the next Play, whether it
// comes after that answer or while it is still on its way, asks for a match
// of its own and gets the one link.
class CancelWhileTheGatewayAnswers : public MatchmakingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelWhileTheGatewayAnswers, TheAnswerOpensNothingAndTheNextRequestStartsAfresh) {
  const bool againBeforeTheAnswer = GetParam();
  Start({Answer::Send(MatchmakerServer::PendingFrame("p"))});
  ScriptedReply slow = ScriptedReply::Json(std::string(R"({"payload":")") + kToken + R"("})");
  // Holds the answer back for 300 ms, so that Close, and in one variant the second request, runs
  // before it arrives.
  slow.delay = std::chrono::milliseconds(300);
  gw->Script("/match", slow);
  const std::size_t asked = gw->CountTo("/match");
  auto first = Request();
  // Cancelling only once the gateway has the call places the close inside the wait for the answer,
  // not before the request was sent.
  ASSERT_TRUE(RunUntil([&] { return gw->CountTo("/match") == asked + 1; }));
  client->Close();
  MatchmakingClient::MatchRequest::Ptr second;
  if (againBeforeTheAnswer) {
    // If the first request claimed generation 1, Close makes it 2 and this one 3. When the first
    // returns it finds 3, opens nothing and leaves the flag to its owner.
    second = Request();
    EXPECT_TRUE(second->IsExecuting) << "the cancelled request does not hold the next one back";
  }
  ASSERT_TRUE(RunUntil([&] { return !first->IsExecuting; }));
  EXPECT_FALSE(first->IsFaulted());
  if (!againBeforeTheAnswer) {
    // Twenty frames give a link opened by mistake time to show itself before its absence is
    // checked.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(client->IsConnected()) << "the cancelled answer opened a link";
    EXPECT_FALSE(client->MatchResponse) << "the cancelled answer's token was kept";
    EXPECT_EQ(matchmakerServer->ConnectionCount(), 0);
    second = Request();
  }
  ASSERT_TRUE(RunUntil([&] { return !second->IsExecuting; }));
  ASSERT_FALSE(second->IsFaulted());
  // One call is the cancelled request's and one the second's; reusing the cancelled answer would
  // leave the count at asked + 1.
  EXPECT_EQ(gw->CountTo("/match"), asked + 2) << "the next Play asks for a match of its own";
  EXPECT_TRUE(client->IsConnected());
  ASSERT_TRUE(client->MatchResponse);
  ASSERT_TRUE(matchmakerServer->WaitFor([](const MatchmakerServer& m) { return m.OpenConnections() == 1; }));
  for (int i = 0; i < 20; ++i) Frame();
  // Counts every connection made, not just the open ones, so a link that was opened and closed
  // again would be noticed too.
  EXPECT_EQ(matchmakerServer->ConnectionCount(), 1);
  ExpectTokenNeverLogged();
}

INSTANTIATE_TEST_SUITE_P(MatchmakingTest, CancelWhileTheGatewayAnswers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // GoogleTest puts these names into the test's full name, so they may
                           // hold only letters, digits and underscores.
                           return info.param ? "PlayedAgainBeforeTheAnswer" : "PlayedAgainAfterTheAnswer";
                         });

TEST_F(MatchmakingTest, RequestBodiesCarryTheDebugArgumentsOfABotMatchAndTheCodeOfAMatchByCode) {
  Start({});
  // The arguments differ from the fixed values on purpose: seeing 0, 4 and a null replay in the
  // body proves that the client replaced them.
  auto bot = client->RequestMatch(MatchType::TEST_BOT, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  Corvane::Scripts::Net::DebugMatchArgs{7, 7, "replay"});
  ASSERT_TRUE(RunUntil([&] { return !bot->IsExecuting; }));
  // Frees the link, as the request by code would otherwise be turned away and only one body
  // recorded.
  client->Close();
  auto byCode = client->RequestMatch(MatchType::FriendlyMatchByCode, std::nullopt, std::nullopt, std::nullopt,
                                     "ABCD", std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return !byCode->IsExecuting; }));
  const auto sent = gw->RequestsTo("/match");
  ASSERT_EQ(sent.size(), 2u);
  const std::string locale = Corvane::Localization::LocaleInfo();
  EXPECT_EQ(sent[0].body, R"({"gameMode":"TEST_BOT","deckId":null,"locale":")" + locale +
                              R"(","duelId":null,"eventId":null,"code":null,)"
                              R"("debugMatchArgs":{"botIndex":0,"puppetIndex":4,"embeddedReplay":null}})");
  EXPECT_EQ(sent[1].body, R"({"gameMode":"FriendlyMatchByCode","deckId":null,"locale":")" + locale +
                              R"(","duelId":null,"eventId":null,"code":"ABCD","debugMatchArgs":null})");
}

TEST_F(MatchmakingTest, HeartbeatsFollowTheOpeningAndAFailedBattleServerKeepsTheLinkUntilClosed) {
  Start({Answer::Send(MatchmakerServer::DediFailedFrame())}, 1.0f);
  Search();
  ASSERT_TRUE(RunUntil([&] { return client->HasDediFailed(); }));
  EXPECT_TRUE(client->IsConnected());
  // The first beat comes an interval after the link opens, so none has gone out when the failure
  // message arrives.
  EXPECT_TRUE(matchmakerServer->FramesOfType(1004).empty());
  ASSERT_TRUE(RunUntil([&] { return matchmakerServer->FramesOfType(1004).size() >= 2u; }, 0.1f));
  const auto frames = matchmakerServer->FramesOfType(1004);
  EXPECT_EQ(frames[0].text, R"({"type":1004})");
  client->Close();
  EXPECT_FALSE(client->HasDediFailed());
  EXPECT_FALSE(client->IsConnected());
  client->Close();  // harmless twice
  EXPECT_FALSE(client->IsConnected());
}

// After a login the client asks the gateway for a running match and keeps its
// record only when the answer names one; a failed or odd answer keeps nothing
// and the check still ends, so the main menu is never held back by it.
TEST_F(MatchmakingTest, TheExistingGameCheckKeepsOnlyARecordThatNamesAMatch) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* keptMatchId;  // nullptr: no record kept
  };
  // Only the first answer names a match. The others cover an empty id, HTTP errors, a number where
  // text belongs and broken JSON, and each must leave no record.
  const Case cases[] = {
      {"running",
       ScriptedReply::Json(R"({"matchId":"m-7","arenaId":"Arena_Forest","dediUrl":"ws://127.0.0.1:1",)"
                           R"("payload":"p"})"),
       "m-7"},
      {"empty id", ScriptedReply::Json(R"({"matchId":"","arenaId":"Arena_Forest"})"), nullptr},
      {"no match", ScriptedReply::Text("no such match", 404), nullptr},
      {"server error", ScriptedReply::Text("broken", 500), nullptr},
      {"wrong type", ScriptedReply::Json(R"({"matchId":42})"), nullptr},
      {"garbage", ScriptedReply::Text("{not json", 200), nullptr},
  };
  Start({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check writes the record only when a match is found, so one left from an earlier case
    // would pass for a newly kept one.
    client->ActiveGameResponse.reset();
    gw->Script("/match", c.reply);
    engine::RoutineHandle check = client->StartCoroutine(client->CheckForExistingGame("HUD"));
    ASSERT_TRUE(RunUntil([&] { return !check.running(); }));
    if (c.keptMatchId) {
      ASSERT_TRUE(client->ActiveGameResponse);
      EXPECT_EQ(client->ActiveGameResponse->MatchId, c.keptMatchId);
      EXPECT_EQ(client->ActiveGameResponse->ArenaId, "Arena_Forest");
    } else {
      EXPECT_FALSE(client->ActiveGameResponse);
    }
    EXPECT_FALSE(client->IsConnected());
  }
}

// The record of a running match on that battle server, as the gateway gives it.
Corvane::ActiveGameResponse RunningMatchOn(const battle_server::BattleServer& battle) {
  Corvane::ActiveGameResponse record;
  record.MatchId = "match-5";
  record.DediUrl = battle.Url();
  record.Payload = "decline-payload-2f9a";
  return record;
}

// The decline of a rejoin offer: one connection per decline to the running
// match's battle server, with its handshake cookies, one DeclinedToRejoinMatch
// once open, closed after the send; the attempt count grows per decline. A
// record without a payload sends nothing.
TEST_F(MatchmakingTest, ADeclineSendsOneMessageWithItsCookiesAndClosesAfterTheSend) {
  Start({});
  battle_server::BattleServerOptions options;
  battle_server::BattleServer battle(options);
  const Corvane::ActiveGameResponse record = RunningMatchOn(battle);
  client->ActiveGameResponse = record;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    engine::RoutineHandle decline = client->StartCoroutine(client->OnDeclinedToRejoinMatch());
    // The decline routine has no wait in it: it starts the connection and ends, and the socket's
    // handlers do the rest.
    EXPECT_FALSE(decline.running()) << "it returns at once";
    // The request count shows that the message arrived, and zero open connections that the client
    // closed afterwards. Waiting for both also keeps the second decline from replacing the first
    // one's socket too early.
    ASSERT_TRUE(RunUntil([&] {
      return static_cast<int>(battle.Requests().size()) == attempt + 1 && battle.OpenConnections() == 0;
    }));
  }
  const auto requests = battle.Requests();
  const auto handshakes = battle.Handshakes();
  ASSERT_EQ(handshakes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(requests[i].id, "DeclinedToRejoinMatch");
    // Looked up by name, so the order in which the cookies are sent does not matter here.
    std::map<std::string, std::string> cookies(handshakes[i].cookies.begin(), handshakes[i].cookies.end());
    // Written out rather than taken from the shared constant, so a change of the protocol version
    // has to be made here as well.
    EXPECT_EQ(cookies["version"], "1.9.23");
    // The index doubles as the attempt number: 0 for the first decline and 1 for the second.
    EXPECT_EQ(cookies["attemptCount"], std::to_string(i));
    EXPECT_EQ(cookies["X-PayloadKey"], record.Payload);
    // Each decline makes a new id, so only its form can be checked.
    EXPECT_TRUE(engine::Guid::Parse(cookies["clientId"])) << cookies["clientId"];
  }
  EXPECT_FALSE(client->IsConnected());

  // Changed in the client's member because the routine reads the record from there; the local copy
  // has no effect on it.
  client->ActiveGameResponse->Payload.clear();
  client->StartCoroutine(client->OnDeclinedToRejoinMatch());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(battle.ConnectionCount(), 2) << "no payload: nothing is sent";
  // The return for an empty payload comes before the count is raised, so it stays at 2.
  EXPECT_EQ(client->_connectionAttempts, 2);
}

// A player who declines the rejoin offer and taps Play at once: the decline
// reaches the running match's battle server and the Play its own match.
TEST_F(MatchmakingTest, APlayRightAfterADeclineAsksForItsOwnMatchAndTheDeclineStillGoesOut) {
  Start({Answer::Send(MatchmakerServer::PendingFrame("p"))});
  battle_server::BattleServerOptions options;
  battle_server::BattleServer battle(options);
  const Corvane::ActiveGameResponse record = RunningMatchOn(battle);
  client->ActiveGameResponse = record;
  client->StartCoroutine(client->OnDeclinedToRejoinMatch());
  // No frame runs in between, so the decline's socket already exists. If it sat in the link's own
  // socket slot, this request would count as busy and ask for nothing.
  auto request = Request();
  ASSERT_TRUE(RunUntil([&] { return !request->IsExecuting; }));
  ASSERT_FALSE(request->IsFaulted());
  EXPECT_EQ(gw->CountTo("/match"), 1u) << "the Play asked for no match";
  EXPECT_TRUE(client->IsConnected());
  ASSERT_TRUE(
      matchmakerServer->WaitFor([](const MatchmakerServer& m) { return !m.FramesOfType(1000).empty(); }));
  ASSERT_TRUE(RunUntil([&] { return battle.Requests().size() == 1u && battle.OpenConnections() == 0; }));
  EXPECT_EQ(battle.Requests()[0].id, "DeclinedToRejoinMatch");
  // Checked only after the decline's connection has closed, because that close is what could end
  // the search by mistake.
  EXPECT_TRUE(client->IsConnected()) << "the decline's close ended the search";
}

TEST(MatchMakingMessages, FramesDecodeIgnoringCaseAndOtherTypesAreRefused) {
  // Member names come in mixed case and one is unknown, yet "dediurl" must still land in DediUrl.
  auto started = MatchMakingMessage::ProcessMessage(
      R"({"TYPE":1003,"MatchId":"m","playerIds":["a","b"],"dediurl":"ws://x/","dediHostname":"x","unknown":1})");
  ASSERT_EQ(started->Type, MatchMessageType::Started);
  // A dynamic_cast to a reference throws on the wrong class, so this also checks the pairing of
  // Type and class that OnMessage's static casts rely on.
  const auto& s = dynamic_cast<const StartingMatchMessage&>(*started);
  EXPECT_EQ(s.MatchId, "m");
  EXPECT_EQ(s.DediUrl, "ws://x/");
  EXPECT_EQ(s.ArenaId, "") << "missing members stay empty";
  // 1000 and 1004 are frames the client sends itself, 7 is no known type, and the empty object has
  // no type at all.
  for (const char* refused : {R"({"type":1000})", R"({"type":1004})", R"({"type":7})", R"({})"}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(MatchMakingMessage::ProcessMessage(refused), std::logic_error);
  }
  // For broken JSON only std::exception is required, which is what OnMessage catches to end the
  // link.
  EXPECT_THROW(MatchMakingMessage::ProcessMessage("[1,2"), std::exception);
}

}  // namespace
}  // namespace Mirelle::Matchmaking

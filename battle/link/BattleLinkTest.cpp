#include "battle/link/BattleLink.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "battle/protocol/BattleMessages.h"
#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using battle_server::BattleServer;
using battle_server::BattleServerOptions;
using battle_server::FaultPlan;
using Cookies = std::vector<std::pair<std::string, std::string>>;

std::string Frame(std::string_view id, int32_t index, boost::json::object fields = {}) {
  fields["ID"] = id;
  if (!fields.contains("Timestamp")) fields["Timestamp"] = 1700000000000;
  if (index >= 0) fields["MessageIndex"] = index;
  return boost::json::serialize(fields);
}

// A stream that opens like a battle: InitializePlayer starts playback.
std::vector<std::string> Stream(int32_t count, int32_t skipIndex = -1) {
  std::vector<std::string> frames;
  for (int32_t i = 0; i < count; ++i) {
    if (i == skipIndex) continue;
    if (i == 0) {
      frames.push_back(
          Frame("InitializePlayer", 0, {{"PlayerLivingID", 1}, {"graphIds", boost::json::array{"g"}}}));
    } else if (i % 3 == 0) {
      boost::json::object bb{{"VariablesMap", {{"Power", i}, {"Target", boost::json::array{1, 2}}}}};
      frames.push_back(Frame("SpawnPawn", i, {{"LivingID", 100 + i}, {"BBVariables", bb}}));
    } else if (i % 3 == 1) {
      boost::json::array nested{
          boost::json::parse(Frame("SendNodeMessage", -1, {{"Results", boost::json::array{true}}})),
          boost::json::string(Frame("SendTaskMessage", -1, {{"TaskId", "t"}}))};
      frames.push_back(Frame("PlayClientGraph", i, {{"LivingID", i}, {"SerializedTaskMessages", nested}}));
    } else {
      frames.push_back(Frame("UpdateMana", i, {{"LivingID", 1}, {"Mana", i}}));
    }
  }
  return frames;
}

// Records the lines written through the application log while alive, with
// the engine's uncaught logs and exceptions grabbed into it.
class LogLines {
 public:
  LogLines() {
    Tolvar::Log::Initialize(std::this_thread::get_id());
    Tolvar::Log::GrabEngineUncaughtLogsAndExceptions();
  }
  ~LogLines() { Tolvar::Log::StopGrabbingEngineLogsAndExceptions(); }
  // The lines written so far (the log's queue drained first), as "<tag> <message>".
  std::vector<std::string> Lines() {
    Tolvar::Log::ProcessQueue(500);
    return _capture.Texts();
  }

 private:
  Corvane::Test::LogCapture _capture{Corvane::Test::LogCapture::Logger::Keep};
};

class BattleLinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { NetMessage::CreateIDMap<IClientMessage>(); }

  void Start(BattleServerOptions options) {
    _server = std::make_unique<BattleServer>(std::move(options));
    BattleLinkSettings settings;
    settings.developmentBuild = true;
    settings.clock = _clock;
    settings.pingInterval = _pingInterval;
    settings.pingAnswerTimeout = 300ms;
    settings.executor = _executor.get();
    _link = std::make_unique<BattleLink>(settings);
    _link->SetPayloadProvider([] { return std::string("token-1"); });
    _link->SetLocalPlayerProvider([] { return std::optional<int32_t>(1); });
  }

  void TearDown() override {
    if (_link) _link->Shutdown();
    _link.reset();
    _server.reset();
    _executor.reset();
  }

  BattleEndpoint Endpoint() const { return {_server->Url(), "dedi-7", "match-1"}; }

  // Joins a server that streams `frames` frames and acknowledges no request,
  // and runs until the link has handed all the frames out.
  void JoinUnacknowledged(int32_t frames) {
    BattleServerOptions options;
    options.script.frames = Stream(frames);
    options.acknowledgeFor.reset();
    Start(options);
    _link->JoinGame(Endpoint());
    ASSERT_TRUE(Frames([&] { return _handed.size() == static_cast<std::size_t>(frames); }));
  }

  // Runs frames (the link's step and a pump that hands out every ready
  // message) until `done` holds or ten seconds of real time pass.
  bool Frames(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      _link->Update();
      while (std::shared_ptr<NetMessage> m = _link->TakeNextMessage()) {
        if (auto* ack = dynamic_cast<FinishedProcessing*>(m.get())) {
          _link->OnFinishedProcessingEvent(ack->PlayerLivingID, ack->SourceMessageIndex);
        } else {
          _handed.push_back(m->MessageIndex());
        }
        _link->MessageProcessed(*m);
      }
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

  std::vector<battle_server::RecordedRequest> RequestsOn(int32_t connection) const {
    std::vector<battle_server::RecordedRequest> out;
    for (const auto& r : _server->Requests())
      if (r.connection == connection) out.push_back(r);
    return out;
  }

  std::shared_ptr<engine::VirtualClock> _clock = std::make_shared<engine::VirtualClock>(10.0);
  std::chrono::milliseconds _pingInterval = 100ms;
  // The executor handed to the link; empty: the process's.
  std::unique_ptr<platform::executor::Executor> _executor;
  std::unique_ptr<BattleServer> _server;
  std::unique_ptr<BattleLink> _link;
  std::vector<int32_t> _handed;
};

TEST_F(BattleLinkTest, HandshakeCookiesInOrderAndAttemptCountPerSocket) {
  BattleServerOptions options;
  options.script.frames = Stream(3);
  Start(options);
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return _handed.size() == 3; }));
  const std::string clientId = _link->ClientId();
  ASSERT_EQ(clientId.size(), 36u);
  const Cookies first = {{"X-Dedi-Name", "dedi-7"},
                         {"version", "1.9.23"},
                         {"clientId", clientId},
                         {"attemptCount", "0"},
                         {"X-PayloadKey", "token-1"}};
  ASSERT_EQ(_server->Handshakes().size(), 1u);
  EXPECT_EQ(_server->Handshakes()[0].cookies, first);
  auto joins = RequestsOn(0);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].id, "JoinGame");
  EXPECT_LT(joins[0].messageIndex, 0) << "the handshake keeps its provisional index";
  EXPECT_EQ(joins[0].lastMessageReceived, -1);

  _server->CutAll();
  ASSERT_TRUE(Frames([&] { return RequestsOn(1).size() == 1; }));
  Cookies second = first;
  second[3].second = "1";
  EXPECT_EQ(_server->Handshakes()[1].cookies, second) << "same client id, next attempt";
  EXPECT_EQ(RequestsOn(1)[0].lastMessageReceived, 2)
      << "the rejoin asks for what follows the last handled index";
  EXPECT_EQ(_handed, (std::vector<int32_t>{0, 1, 2})) << "the resent stream is not handed out twice";
}

TEST_F(BattleLinkTest, PendingRequestsFollowTheHandshakeAfterAReconnect) {
  ASSERT_NO_FATAL_FAILURE(JoinUnacknowledged(1));
  for (int i = 0; i < 3; ++i) {
    RequestSkip request;
    _link->SendMessage(request);
  }
  ASSERT_TRUE(Frames([&] { return RequestsOn(0).size() == 4; }));
  EXPECT_EQ(_link->PendingIndices(), (std::vector<int32_t>{1, 2, 3}));

  int raised = 0;
  _link->FinishedProcessingEvent.Add([&] { ++raised; });
  _link->OnFinishedProcessingEvent(2, 3);  // the opponent's acknowledgement
  EXPECT_EQ(_link->PendingIndices(), (std::vector<int32_t>{1, 2, 3}));
  _link->OnFinishedProcessingEvent(1, 2);
  EXPECT_EQ(_link->PendingIndices(), (std::vector<int32_t>{3}));
  EXPECT_EQ(raised, 2);

  _server->CutAll();
  ASSERT_TRUE(_server->WaitFor([](const BattleServer& s) { return s.OpenConnections() == 0; }));
  RequestProceed whileAway;  // made before the link noticed: waits in the pending list
  _link->SendMessage(whileAway);
  ASSERT_TRUE(Frames([&] { return RequestsOn(1).size() == 3; }));
  auto again = RequestsOn(1);
  EXPECT_EQ(again[0].id, "JoinGame");
  EXPECT_EQ(again[1].messageIndex, 3);
  EXPECT_EQ(again[2].messageIndex, 4);
  EXPECT_EQ(again[2].id, "RequestProceed");
  EXPECT_EQ(_link->OutgoingMessageIndex(), 5);
}

TEST_F(BattleLinkTest, AGapAsksForAResendOnce) {
  BattleServerOptions options;
  options.script.frames = Stream(10, 5);
  Start(options);
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return _handed.size() == 5 && RequestsOn(0).size() >= 2; }));
  for (int frame = 0; frame < 50; ++frame) Frames([] { return true; });
  auto requests = RequestsOn(0);
  ASSERT_EQ(requests.size(), 2u) << "one resend request, however long the gap stays";
  EXPECT_EQ(requests[1].id, "JoinGame");
  EXPECT_EQ(requests[1].lastMessageReceived, 4);
  EXPECT_EQ(requests[1].messageIndex, 1) << "a resend request is an ordinary numbered request";
  EXPECT_EQ(boost::json::parse(requests[1].text).at("FromPlayerView"), boost::json::value(1));
  _server->Broadcast(Frame("UpdateMana", 5));
  ASSERT_TRUE(Frames([&] { return _handed.size() == 10; }));
  EXPECT_EQ(_handed, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BattleLinkTest, OpenTimeOutStartsTheNextSocketAtOnce) {
  BattleServerOptions options;
  options.faults = [](int32_t connection) {
    FaultPlan plan;
    plan.holdHandshake = connection == 0;
    return plan;
  };
  Start(options);
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(_server->WaitFor([](const BattleServer& s) { return s.Handshakes().size() == 1; }));
  _clock->Advance(4.9);
  _link->Update();
  EXPECT_EQ(_link->ConnectionUi(), ConnectionUiState::Reconnecting);
  EXPECT_EQ(_link->ConnectAttempt(), 1);
  _clock->Advance(0.2);
  _link->Update();
  EXPECT_EQ(_link->ConnectAttempt(), 2) << "a new socket without waiting";
  ASSERT_TRUE(Frames([&] { return RequestsOn(1).size() == 1; }));
  EXPECT_EQ(_server->Handshakes()[1].cookies[3].second, "1");
  EXPECT_EQ(_link->ConnectionUi(), ConnectionUiState::Reconnecting);
  _link->UpdateConnectionUi();
  EXPECT_EQ(_link->ConnectionUi(), ConnectionUiState::NoIssue);
}

TEST_F(BattleLinkTest, FailedAttemptsBackOffUpToFiveSeconds) {
  BattleServerOptions options;
  options.requiredCookies = {"never-sent"};
  Start(options);
  _link->JoinGame(Endpoint());
  std::vector<double> waits;
  for (int attempt = 0; attempt < 7; ++attempt) {
    ASSERT_TRUE(Frames([&] { return !_link->HasSocket(); })) << "attempt " << attempt;
    const int32_t before = _link->ConnectAttempt();
    double waited = 0.0;
    while (_link->ConnectAttempt() == before && waited < 10.0) {
      _clock->Advance(0.05);
      waited += 0.05;
      _link->Update();
    }
    waits.push_back(waited);
  }
  const double expected[] = {0.25, 0.5, 1.0, 2.0, 4.0, 5.0, 5.0};
  for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.051) << "wait " << i;
  EXPECT_TRUE(_link->TimeSpentConnecting() > 17.0);
  EXPECT_EQ(_link->UpdateConnectionUi(), ConnectionUiState::Reconnecting);
  _clock->Advance(100.0);
  EXPECT_EQ(_link->UpdateConnectionUi(), ConnectionUiState::DisconnectedIndefinitely);
}

TEST_F(BattleLinkTest, UnansweredPingClosesWithAwayAndReconnects) {
  _pingInterval = 50ms;
  BattleServerOptions options;
  options.script.frames = Stream(1);
  options.faults = [](int32_t connection) {
    FaultPlan plan;
    plan.ignorePings = connection == 0;
    plan.resumeReadingAfter = 1000ms;
    return plan;
  };
  Start(options);
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return RequestsOn(1).size() == 1; }));
  ASSERT_TRUE(_server->WaitFor([](const BattleServer& s) { return !s.ClientCloseCodes().empty(); }));
  EXPECT_EQ(_server->ClientCloseCodes()[0], platform::net::CloseStatus::Away);
}

// The link's send and ping loops run on the executor it is given, as its
// blocking work: with room for no more than one socket's two loops, the
// loops of a cut socket end before the next socket's can run, and the
// link's shutdown ends the last ones, so the executor is left with nothing
// running when it is destroyed.
TEST_F(BattleLinkTest, SendAndPingRunOnTheGivenExecutorAndEndWithTheirSocket) {
  _executor = std::make_unique<platform::executor::Executor>(2);
  ASSERT_NO_FATAL_FAILURE(JoinUnacknowledged(2));
  RequestSkip first;
  _link->SendMessage(first);
  ASSERT_TRUE(Frames([&] { return RequestsOn(0).size() == 2; }));
  for (int32_t cut = 1; cut <= 2; ++cut) {
    _server->CutAll();
    ASSERT_TRUE(Frames([&] { return RequestsOn(cut).size() == 2; })) << "socket " << cut;
    EXPECT_EQ(RequestsOn(cut)[1].messageIndex, 1) << "the pending request follows the handshake";
  }
  _link->Shutdown();
  EXPECT_TRUE(_executor->Shutdown(2s)) << "no loop of the link still runs";
}

// A conceded match (the link told not to reconnect) and a match in game
// over: a cut connection stays cut.
class NoReconnect : public BattleLinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoReconnect, AfterAConcessionOrInGameOver) {
  const bool inGameOver = GetParam();
  bool gameOver = false;
  BattleServerOptions options;
  options.script.frames = Stream(1);
  Start(options);
  _link->SetGameOverProvider([&] { return gameOver; });
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return _handed.size() == 1; }));
  if (!inGameOver) _link->ShouldReconnect = false;
  gameOver = inGameOver;
  RequestSkip dropped;
  _link->SendMessage(dropped);
  EXPECT_EQ(_link->PendingIndices().size(), inGameOver ? 0u : 1u) << "game over drops unforced requests";
  _server->CutAll();
  ASSERT_TRUE(_server->WaitFor([](const BattleServer& s) { return s.OpenConnections() == 0; }));
  for (int frame = 0; frame < 100; ++frame) Frames([] { return true; });
  EXPECT_EQ(_server->ConnectionCount(), 1);
  EXPECT_EQ(_link->ConnectAttempt(), 1);
}

INSTANTIATE_TEST_SUITE_P(BattleLinkTest, NoReconnect, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "InGameOver" : "Conceded";
                         });

// Frames the pump cannot use (no client class, not JSON, past the limits, a
// skip that would move the stream back) are dropped; frames before playback
// wait, and a frontloaded one is handed out first.
TEST_F(BattleLinkTest, TheReceivePathHandsOutTheStreamInOrderAndDropsWhatItCannotUse) {
  BattleServerOptions options;
  options.acknowledgeFor.reset();
  options.script.frames = {
      Frame("CoinToss", 1),  // before playback: waits
      Frame("BeginAcceptingMessages", 0, {{"PlayerLivingID", 1}, {"Timestamp", 5000}}),
      Frame("Countdown", 2),                                  // no client class: dropped
      "not json",                                             // dropped
      Frame("PadMessage", 2, {{"NextExpectedIndex", 4}}),     // 2 and 3 never come
      Frame("EmoteRequested", 4, {{"EmoteIndex", 3}}),        // also frontloaded
      Frame("InitializePlayer", 0, {{"PlayerLivingID", 1}}),  // starts playback at 0
      Frame("DisplayMessage", 5, {{"MessageKey", std::string(4 * 1024 * 1024, 'k')}}),  // past the size limit
      R"({"ID":"DisplayMessage","MessageIndex":5,"MessageKey":)" + std::string(70, '[') +
          std::string(70, ']') + "}",
      Frame("DisplayMessage", 5, {{"MessageKey", "shown"}}),
      Frame("PadMessage", 6, {{"NextExpectedIndex", 3}}),  // would move the stream back: dropped
      Frame("OutOfActions", 6),
  };
  LogLines log;
  Start(options);
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return _handed.size() >= 6; }));
  // The frontloaded emote first, then 0 (BeginAcceptingMessages and the
  // repeat of index 0 is eaten), 1, the emote's own copy at 4, the one
  // readable message at 5, and 6 after the refused skip.
  EXPECT_EQ(_handed, (std::vector<int32_t>{4, 0, 1, 4, 5, 6}));
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("Dropping PadMessage 6") != std::string::npos; }),
            1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.starts_with("NetMessageIn ") &&
                                   l.find("frame longer than the limit of 4194304 bytes") !=
                                       std::string::npos;
                          }),
            1)
      << "the socket drops the frame past the limit before holding it whole, as a frame that does not decode";
  EXPECT_EQ(_link->LastMessageReceived, 6);
}

// The server's clock reads the frame's time stamp plus the time since it
// came, which is at most the time since joining (however busy the machine).
TEST_F(BattleLinkTest, TheServerClockIsTheLastTimeStampPlusTheTimeSinceItCame) {
  BattleServerOptions options;
  options.acknowledgeFor.reset();
  options.script.frames = {
      Frame("BeginAcceptingMessages", 0, {{"PlayerLivingID", 1}, {"Timestamp", 5000}}),
      Frame("InitializePlayer", 0, {{"PlayerLivingID", 1}}),
  };
  Start(options);
  const auto joined = std::chrono::steady_clock::now();
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return !_handed.empty(); }));
  const int64_t sinceJoining =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - joined)
          .count();
  const int64_t serverTime = _link->ServerTimeMillis();
  EXPECT_GE(serverTime, 5000);
  EXPECT_LE(serverTime, 5000 + sinceJoining);
}

TEST_F(BattleLinkTest, HandshakeSecretsAreNeverLogged) {
  LogLines log;
  BattleServerOptions options;
  options.requiredCookies = {"never-sent"};  // every attempt fails: error lines
  Start(options);
  _link->JoinGame(Endpoint());
  ASSERT_TRUE(Frames([&] { return _server->Handshakes().size() == 1 && !_link->HasSocket(); }));
  _link->Shutdown();
  BattleLinkSettings release;  // not a development build: ws:// is refused and logged
  release.developmentBuild = false;
  release.clock = _clock;
  BattleLink refused(release);
  refused.SetPayloadProvider([] { return std::string("token-1"); });
  refused.JoinGame(Endpoint());
  for (int frame = 0; frame < 20; ++frame) refused.Update();
  refused.Shutdown();
  const std::vector<std::string> lines = log.Lines();
  EXPECT_FALSE(lines.empty());
  for (const auto& line : lines) EXPECT_EQ(line.find("token-1"), std::string::npos) << line;
}

// Over a long stream the server cuts the connection at random points and
// duplicates and reorders frames; the pump must see the stream exactly
// once, in order, and the server must see each request once per connection.
class SurvivesFaults : public BattleLinkTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SurvivesFaults, CutsDuplicatesAndReordering) {
  _pingInterval = 1000ms;
  const uint32_t run = GetParam();
  BattleServerOptions options;
  options.script.frames = Stream(500);
  options.acknowledgeFor = 1;
  options.faults = [run](int32_t connection) {
    std::mt19937 random(run * 977 + static_cast<uint32_t>(connection));
    FaultPlan plan;
    plan.seed = random();
    plan.cutAfterFrames = connection < 6 ? std::uniform_int_distribution<int32_t>(5, 200)(random) : -1;
    plan.duplicateChance = 0.05;
    plan.reorderChance = 0.05;
    return plan;
  };
  Start(options);
  _link->JoinGame(Endpoint());
  std::size_t requestsSent = 0;
  ASSERT_TRUE(Frames([&] {
    while (requestsSent < _handed.size() / 20) {
      RequestSkip request;
      _link->SendMessage(request);
      ++requestsSent;
    }
    return _handed.size() >= 500 && _link->PendingIndices().empty();
  })) << "handed "
      << _handed.size() << ", pending " << _link->PendingIndices().size();
  std::vector<int32_t> expected(500);
  for (int32_t i = 0; i < 500; ++i) expected[static_cast<std::size_t>(i)] = i;
  ASSERT_EQ(_handed, expected);

  std::map<int32_t, std::multiset<int32_t>> perConnection;
  std::set<int32_t> seen;
  for (const auto& r : _server->Requests()) {
    if (r.messageIndex < 1) continue;
    perConnection[r.connection].insert(r.messageIndex);
    seen.insert(r.messageIndex);
  }
  for (const auto& [connection, indices] : perConnection) {
    for (int32_t index : indices) EXPECT_EQ(indices.count(index), 1u) << "connection " << connection;
  }
  EXPECT_EQ(static_cast<int32_t>(seen.size()), _link->OutgoingMessageIndex() - 1) << "every request arrived";
}

// Fifty seeded runs: each seed picks where the cuts fall.
INSTANTIATE_TEST_SUITE_P(BattleLinkTest, SurvivesFaults, ::testing::Range(0u, 50u));

}  // namespace
}  // namespace Corvane

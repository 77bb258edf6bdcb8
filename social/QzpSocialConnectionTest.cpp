/*
 * Drives the connection and its chat and presence providers against FakeApi, a scripted SDK that
 * records its calls in a trace and takes outcomes from lists the tests fill. Unless a connect is
 * held back, promises settle before the call returns, so state, answers and trace can be checked
 * at once. The fixture stores the delayed check, which lets a test run the time-out by hand, and
 * incoming messages and subscription changes are injected by raising the fake's callbacks. The
 * last test uses no fixture and steps a routine on a virtual clock.
 */
#include "social/QzpSocialConnection.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "common/LogCaptureTestSupport.h"
#include "engine/Clock.h"
#include "platform_sdk/Model/Channel.h"
#include "social/ChatService.h"
#include "social/IUserConnectionSource.h"
#include "social/MessageCoder.h"
#include "social/PresenceService.h"
#include "social/QzpChatServiceProvider.h"
#include "social/QzpPresenceServiceProvider.h"
#include "social/SocialTestSupport.h"
#include "social/SystemMessages.h"

namespace Corvane::Net::Brennic {
namespace {

namespace Sdk = ::Brennic::Platform::Sdk;
using Corvane::Test::FakeApi;
using ::testing::ElementsAre;

constexpr const char* kTeamId = "d-g.team.chat";

// A connection on a scripted facade subscribed to the team channel "team",
// with its 5 s check held for the test to run, and every state change traced.
class SocialConnectionTest : public ::testing::Test {
 protected:
  SocialConnectionTest() {
    api->subscriptions = {{kTeamId, "team", true}};
    connection = std::make_shared<QzpSocialConnection>(api);
    // Replaces the scheduler the constructor installed. It must happen before Connect, which hands
    // over its check right at the start.
    connection->ScheduleCheck = [this](std::function<void()> check, std::chrono::nanoseconds delay) {
      checks.emplace_back(std::move(check), delay);
    };
    connection->PlatformConnected.Add([this](bool c) { events.push_back(c ? "connected" : "left"); });
  }

  // A failed ASSERT returns from this helper only, so the calling test would carry on.
  void Connect() {
    auto p = connection->Connect();
    ASSERT_TRUE(p.IsResolved());
  }

  static Sdk::Model::GameChannelMessage Map(const char* json) { return boost::json::parse(json).as_object(); }

  // The publisher is given apart from the JSON so that a test can make it disagree with the player
  // named in the body.
  void Receive(const char* json, const std::string& publisher, const std::string& channel = "team") {
    Sdk::Events::GameChannelMessageReceivedEvent e;
    e.Channel = {kTeamId, channel, true};
    e.Message = Map(json);
    e.PublisherID = publisher;
    api->Callbacks().GameChannelMessageCallback(e);
  }

  std::shared_ptr<FakeApi> api = std::make_shared<FakeApi>();
  std::shared_ptr<QzpSocialConnection> connection;
  std::vector<std::pair<std::function<void()>, std::chrono::nanoseconds>> checks;
  std::vector<std::string> events;
};

TEST_F(SocialConnectionTest, AFailedConnectIsRetriedOnceAfterADispose) {
  // Only the first attempt is scripted to fail; with the list used up, the second connect
  // succeeds.
  api->connectOutcomes = {Corvane::Test::FatalError()};
  auto p = connection->Connect();
  ASSERT_TRUE(p.IsResolved());
  EXPECT_EQ(p.Value().get(), connection.get());
  // The subscriptions are read once, because the failed connect rejected before the chain reached
  // that step.
  EXPECT_THAT(api->trace, ElementsAre("connect", "dispose", "connect", "subscriptions"));
  EXPECT_THAT(events, ElementsAre("connected"));
  EXPECT_EQ(connection->GetConnectionState(), ConnectionState::Connected);
  EXPECT_EQ(connection->GetChannelIdByName("team"), kTeamId);
  // One check covers both attempts, since it is scheduled per Connect call and not per try.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].second, std::chrono::seconds(5));
}

TEST_F(SocialConnectionTest, TwoFailedAttemptsRejectAndLeaveDisconnected) {
  // The first entry fails the first attempt, the second fails the retry.
  api->connectOutcomes = {Corvane::Test::FatalError(), Corvane::Test::FatalError("second")};
  auto p = connection->Connect();
  ASSERT_TRUE(p.IsRejected());
  EXPECT_THROW(std::rethrow_exception(p.Error()), Sdk::Exceptions::PlatformException);
  // Each failure is followed by a dispose, the last one included, and the subscription read is
  // never reached.
  EXPECT_THAT(api->trace, ElementsAre("connect", "dispose", "connect", "dispose"));
  // The state went from attempting to disconnected without having been connected, so there is no
  // loss to announce.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(connection->GetConnectionState(), ConnectionState::Disconnected);
}

TEST_F(SocialConnectionTest, ASlowConnectIsMarkedDisconnectedAndStillConnects) {
  // Keeps the SDK's connect promise pending until the test resolves it by hand.
  api->holdConnect = true;
  auto p = connection->Connect();
  EXPECT_EQ(connection->GetConnectionState(), ConnectionState::AttemptingConnection);
  // Plays the moment when 5 s have passed. The state changes, but the attempt itself goes on and p
  // stays unsettled.
  checks.at(0).first();
  EXPECT_EQ(connection->GetConnectionState(), ConnectionState::Disconnected);
  EXPECT_FALSE(connection->IsOnline());
  // Settling the held connect lets the rest of the chain run, and its success overrides the
  // Disconnected state set by the check.
  api->heldConnects.at(0).Resolve();
  EXPECT_TRUE(p.IsResolved());
  EXPECT_EQ(connection->GetConnectionState(), ConnectionState::Connected);
  EXPECT_THAT(events, ElementsAre("connected"));
  checks.at(0).first();  // a late check finds the attempt over
  EXPECT_TRUE(connection->IsOnline());
}

TEST_F(SocialConnectionTest, DisconnectRaisesOnceAndForgetsTheChannels) {
  Connect();
  connection->Disconnect();
  // The second call finds the connection already down, so "left" is raised only once.
  connection->Disconnect();
  EXPECT_THAT(events, ElementsAre("connected", "left"));
  EXPECT_TRUE(connection->MyChannels.IdsByName.empty());
}

TEST_F(SocialConnectionTest, TheChannelMapFollowsSubscriptionEvents) {
  Connect();
  EXPECT_FALSE(connection->IsChannelMember(""));
  EXPECT_EQ(connection->GetChannelIdByName("nope"), "");
  EXPECT_EQ(connection->GetChannelNameById("nope"), "");
  // The event is built from the full id alone, yet the entry is found under the middle part:
  // "d-g.events.x" is stored as "events".
  api->Callbacks().GameSubscriptionAddedCallback(
      Sdk::Events::GameSubscriptionAddedEvent(Sdk::Model::Channel("d-g.events.x")));
  EXPECT_EQ(connection->GetChannelIdByName("events"), "d-g.events.x");
  EXPECT_EQ(connection->GetChannelNameById("d-g.events.x"), "events");
  // Removal erases by the short name, so an event built from the same full id undoes exactly the
  // entry added above.
  api->Callbacks().GameSubscriptionRemovedCallback(
      Sdk::Events::GameSubscriptionRemovedEvent(Sdk::Model::Channel("d-g.events.x")));
  EXPECT_FALSE(connection->IsChannelMember("events"));
}

// One call through the retry policy: the outcomes of the SDK's attempts, the
// subscriptions a refresh finds, and what the caller receives.
struct RetryCase {
  const char* name;
  std::string channel;
  // Taken in order, one for each send the SDK sees; an empty or used-up list means the send
  // succeeds.
  std::vector<std::exception_ptr> sendOutcomes;
  // Makes the fake's subscription list gain the channel "later" through its onAssay hook.
  bool refreshAddsChannel;
  std::optional<SocialSdkErrorCode> answer;  // none: success
  int connects;                              // SDK connects during the call
};

TEST_F(SocialConnectionTest, EveryCallAnswersOnceUnderTheRetryPolicy) {
  // A single retriable error costs one refresh, hence one connect, and the second send succeeds.
  // Two in a row still cost one connect, because the second failure is the answer. A fatal error
  // is answered without any refresh, so its count is 0.
  const RetryCase cases[] = {
      {"success", "team", {}, false, std::nullopt, 0},
      {"retriable then success", "team", {Corvane::Test::RetriableError()}, false, std::nullopt, 1},
      {"retriable twice",
       "team",
       {Corvane::Test::RetriableError(), Corvane::Test::RetriableError()},
       false,
       SocialSdkErrorCode::UNKNOWN_ERROR,
       1},
      {"not retriable", "team", {Corvane::Test::FatalError()}, false, SocialSdkErrorCode::UNKNOWN_ERROR, 0},
      {"unknown channel stays unknown", "later", {}, true, SocialSdkErrorCode::NOT_SUBSCRIBED, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake and a new connection for each case keep leftover outcomes, subscriptions and
    // channel entries from reaching the next one.
    api = std::make_shared<FakeApi>();
    api->subscriptions = {{kTeamId, "team", true}};
    connection = std::make_shared<QzpSocialConnection>(api);
    // Connect tests the scheduler before using it, so an empty one just means that no time-out
    // check is made.
    connection->ScheduleCheck = nullptr;
    Connect();
    // Drops the connect made by the helper above, so the count at the end covers only those caused
    // by a refresh.
    api->trace.clear();
    api->sendOutcomes.assign(c.sendOutcomes.begin(), c.sendOutcomes.end());
    if (c.refreshAddsChannel)
      api->onAssay = [this] { api->subscriptions.push_back({"d-g.later.x", "later", true}); };
    ChatMessage line;
    line.ChannelName = c.channel;
    std::vector<SocialSdkResponse<>> answers;
    connection->ChatProvider()->SendChatMessage(line,
                                                [&](const SocialSdkResponse<>& r) { answers.push_back(r); });
    // Exactly one: this catches a lost answer as well as a double one, and guards the indexing
    // below.
    ASSERT_EQ(answers.size(), 1u);
    if (c.answer) {
      ASSERT_FALSE(answers[0].Success());
      EXPECT_EQ(answers[0].Error->ErrorCode, *c.answer);
      // The original exception travels with the error code, so a caller can still inspect the
      // cause.
      EXPECT_TRUE(answers[0].Error->Fault);
    } else {
      EXPECT_TRUE(answers[0].Success());
    }
    EXPECT_EQ(std::count(api->trace.begin(), api->trace.end(), "connect"), c.connects);
  }
}

TEST_F(SocialConnectionTest, SentLinesAreFilteredAndDeckSharesAreNot) {
  Connect();
  ChatService chat(connection->ChatProvider());
  ChatMessage emoji;
  emoji.ChannelName = "team";
  emoji.Message = "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D";
  // The null callback shows that a sender may ignore the answer.
  chat.SendChatMessage(emoji, nullptr);
  ChatMessage tab;
  tab.ChannelName = "team";
  tab.Message = "a\tb";
  chat.SendChatMessage(tab, nullptr);
  DeckShareMessage share;
  share.ChannelName = "team";
  share.Message = "!share-deck -v=1\tx";
  chat.SendDeckShareMessage(share, nullptr);
  ASSERT_EQ(api->sent.size(), 3u);
  EXPECT_EQ(api->sent[0].first, kTeamId);
  // The line still goes out, with nothing left of its text.
  EXPECT_EQ(api->sent[0].second.at("chatText"), "");
  EXPECT_EQ(api->sent[1].second.at("chatText"), "a b");
  EXPECT_EQ(tab.Message, "a b") << "the caller's record is changed in place";
  // The tab survives here, while the chat line above had its tab turned into a space.
  EXPECT_EQ(api->sent[2].second.at("chatText"), "!share-deck -v=1\tx");
  EXPECT_EQ(api->sent[2].second.at("type"), "DECK_SHARE_MESSAGE");
}

TEST_F(SocialConnectionTest, HistoryPagesAskByTokenAndSkipWhatDoesNotDecode) {
  Connect();
  // Five entries, of which the one without a type cannot be decoded. The other four have to come
  // through in their original order.
  for (const char* json : {R"({"type":"CHAT_MESSAGE","externalPlayerId":"a","chatText":"1","timeStamp":1})",
                           R"({"type":"PLAYER_LEFT"})", R"({"nonsense":true})",
                           R"({"type":"CHAT_MESSAGE","externalPlayerId":"b","chatText":"2","timeStamp":2})",
                           R"({"type":"INVITES_UPDATED"})"}) {
    api->historyPage.Messages.push_back(Map(json));
  }
  api->historyPage.ContinuationToken = 77;
  std::optional<SocialSdkResponse<ChatHistoryResponse>> newest, older;
  auto provider = connection->ChatProvider();
  // Token 0 asks for the newest page, and the trace shows the request without a token; 42 is
  // passed on to the SDK as the third value.
  provider->GetChatHistory("team", 0, 5, [&](const auto& r) { newest = r; });
  provider->GetChatHistory("team", 42, 5, [&](const auto& r) { older = r; });
  // A superset match, because the trace also contains the steps of connecting.
  EXPECT_THAT(api->trace, ::testing::IsSupersetOf({"history team 5", "history team 5 42"}));
  ASSERT_TRUE(newest && newest->Success());
  const ChatHistoryResponse& page = *newest->Payload;
  EXPECT_EQ(page.ChannelRequested, "team");
  EXPECT_EQ(page.NumMessagesRequested, 5);
  // The token returned comes from the SDK's page, whereas the one requested, checked at the end,
  // echoes the caller's argument.
  EXPECT_EQ(page.ContinuationTokenReturned, 77);
  ASSERT_EQ(page.Messages.size(), 4u);
  // Index 1 is the PLAYER_LEFT entry. The undecodable one after it leaves no gap, so index 2 is
  // already the second chat line.
  EXPECT_NE(dynamic_cast<const PlayerLeftMessage*>(page.Messages[1].get()), nullptr);
  EXPECT_EQ(dynamic_cast<const ChatMessage&>(*page.Messages[2]).Message, "2");
  EXPECT_EQ(older->Payload->ContinuationTokenRequested, 42);
}

TEST_F(SocialConnectionTest, LiveMessagesReachTheServiceAndForgedSendersAreDropped) {
  Connect();
  ChatService chat(connection->ChatProvider());
  std::vector<std::string> seen;
  chat.ChannelMessageReceived.Add(
      [&](const ChannelMessagePtr& m) { seen.push_back("message " + m->ChannelName); });
  chat.SystemMessageReceived.Add([&](const ChannelMessagePtr&) { seen.push_back("system"); });
  chat.TeamMembershipChanged.Add([&](const MembershipArgsPtr& a) {
    seen.push_back(std::string(a->WasAdded() ? "added " : "removed ") + a->TeamId());
  });
  // This one message accounts for the first two entries in seen: it is raised as a channel message
  // and then as a system message.
  Receive(R"({"type":"PLAYER_LEFT"})", "backend");
  Receive(R"({"type":"CHAT_MESSAGE","externalPlayerId":"pa","chatText":"hi","timeStamp":1})", "pa");
  // The body names pa but pb published it, so it must leave no entry.
  Receive(R"({"type":"CHAT_MESSAGE","externalPlayerId":"pa","chatText":"forged","timeStamp":1})", "pb");
  // The publisher is plausible, but the sender and text fields are absent, so this leaves no entry
  // either.
  Receive(R"({"type":"CHAT_MESSAGE"})", "pa");
  // A new subscription surfaces as a membership change whose team id is the full channel id, not
  // the short name.
  api->Callbacks().GameSubscriptionAddedCallback(
      Sdk::Events::GameSubscriptionAddedEvent(Sdk::Model::Channel("d-g.t2.x")));
  EXPECT_THAT(seen, ElementsAre("message team", "system", "message team", "added d-g.t2.x"));
}

// Any teammate's client can publish any kind: a message that names the
// player who acted counts only when that player published it. Kinds that
// name no actor pass whoever published them. What passes carries its
// publisher.
TEST_F(SocialConnectionTest, MessagesNamingWhoActedCountOnlyFromThatPlayer) {
  Corvane::Test::LogCapture log;
  Connect();
  std::vector<std::string> seen;
  auto provider = connection->ChatProvider();
  const auto token = provider->ChannelMessageReceived().Add(
      [&](const ChannelMessagePtr& m) { seen.push_back(m->PublisherId); });
  const std::string pa = R"({"externalPlayerId":"pa","displayName":"A"})";
  const std::string pv = R"({"externalPlayerId":"pv","displayName":"V"})";
  struct Case {
    std::string json;
    bool passes;  // published by "pa"; "pb" publishing it is dropped unless unchecked
    // True for kinds that name the player who acted, whose id then has to equal the publisher's.
    bool checked;
  };
  // In the kick and rank cases pv is acted on and pa is the initiator, so pa's copy passes and
  // pb's is dropped. A kick without an initiator has nobody to match and fails for both. The last
  // four kinds pass for both publishers, even PLAYER_JOINED, which does name an initiator.
  const Case cases[] = {
      {R"({"type":"PLAYER_KICKED","player":)" + pv + R"(,"initiator":)" + pa + "}", true, true},
      {R"({"type":"PLAYER_KICKED","player":)" + pv + "}", false, true},
      {R"({"type":"PLAYER_DEMOTED","newRank":"member","player":)" + pv + R"(,"initiator":)" + pa + "}", true,
       true},
      {R"({"type":"PLAYER_PROMOTED","newRank":"officer","player":)" + pv + R"(,"initiator":)" + pa + "}",
       true, true},
      {R"({"type":"DONATION_REQUEST_CREATED","externalPlayerId":"pa","requestId":"r"})", true, true},
      {R"({"type":"DUEL_REQUESTED","timeStamp":1,"duelId":"d","requestorExternalPlayerId":"pa",)"
       R"("playerIconType":"Wayrider","playerIconValue":"x"})",
       true, true},
      {R"({"type":"CHAT_MESSAGE","externalPlayerId":"pa","chatText":"hi","timeStamp":1})", true, true},
      {R"({"type":"PLAYER_KICKED_BY_ADMIN","player":)" + pv + "}", true, false},
      {R"({"type":"PLAYER_JOINED","player":)" + pv + R"(,"initiator":)" + pa + "}", true, false},
      {R"({"type":"DONATION_REQUEST_UPDATED","externalPlayerId":"pa","requestId":"r"})", true, false},
      {R"({"type":"SESSION_DEPRECATED","sessionId":"s"})", true, false},
  };
  std::size_t drops = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    seen.clear();
    Receive(c.json.c_str(), "pa");
    Receive(c.json.c_str(), "pb");
    std::vector<std::string> expected;
    if (c.passes) expected.push_back("pa");
    if (!c.checked) expected.push_back("pb");
    EXPECT_EQ(seen, expected);
    // A running total, because the captured log is not cleared between cases and each dropped
    // message adds one warning. The first case drops one of its two copies, the second drops both,
    // so the count goes 1, then 3.
    drops += 2 - expected.size();
    EXPECT_EQ(log.Messages(Tolvar::Log::Level::Warn).size(), drops);
  }
  // The handler refers to locals of this test, while the fixture's connection keeps the provider
  // alive beyond them.
  provider->ChannelMessageReceived().Remove(token);
}

TEST_F(SocialConnectionTest, TheChatServiceTakesTheProviderOfEachConnection) {
  struct Source final : IUserConnectionSource {
    engine::EventToken AddConnected(Handler h) override { return connected.Add(std::move(h)); }
    void RemoveConnected(engine::EventToken t) override { connected.Remove(t); }
    engine::EventToken AddDisconnected(Handler h) override { return disconnected.Add(std::move(h)); }
    void RemoveDisconnected(engine::EventToken t) override { disconnected.Remove(t); }
    engine::Event<std::shared_ptr<ISocialConnection>> connected, disconnected;
  } source;
  // The source is declared before both services and so outlives them, which keeps their pointer to
  // it valid through their destructors.
  ChatService chat(&source);
  PresenceService presence(&source);
  EXPECT_FALSE(chat.IsOnline());
  Connect();
  // Being connected is not enough: the services pick up their providers when the source announces
  // the connection.
  source.connected(connection);
  EXPECT_TRUE(chat.IsOnline());
  EXPECT_TRUE(presence.IsOnline());
  std::vector<bool> changes;
  // Added after the service went online, so only the later loss is recorded.
  chat.PlatformConnected.Add([&](bool c) { changes.push_back(c); });
  connection->Disconnect();
  // Disconnect has already reported the loss, and this announcement must not produce a second
  // false.
  source.disconnected(connection);
  EXPECT_FALSE(chat.IsOnline()) << "the last provider is kept and reports offline";
  EXPECT_EQ(chat.Provider(), connection->ChatProvider());
  EXPECT_THAT(changes, ElementsAre(false));
}

TEST_F(SocialConnectionTest, PresenceAnswersInTheOrderAskedForTheMonitoredChannel) {
  Connect();
  api->subscriptions.push_back({"d-g.other.x", "other", true});
  // The live connection read its subscriptions before "other" was added to the fake, so the entry
  // is written by hand; the membership check looks only at this map.
  connection->MyChannels.IdsByName["other"] = "d-g.other.x";
  PresenceService presence(connection->PresenceProvider());
  Sdk::Model::ProfileWithPresence member;
  member.Profile.PersonaID = "p2";
  // Only p2 is online, so p1 and p3 must be reported offline and not left out.
  api->onlineMembers = {member};
  std::vector<std::string> live;
  presence.PresenceUpdated.Add([&](const PresenceStatus& s) {
    live.push_back(s.ExternalPlayerId + (s.IsOnline() ? " online" : " offline"));
  });
  auto event = [&](const std::string& channel, const std::string& state) {
    Sdk::Events::GameChannelPresenceEvent e;
    e.GameChannel = {"id", channel, true};
    e.Profile.PersonaID = "p9";
    e.Presence.ConnectionState = state;
    api->Callbacks().GameChannelPresenceCallback(e);
  };
  event("team", "online");  // before any query: nothing is monitored

  std::optional<SocialSdkResponse<GetPresenceResponse>> answer;
  presence.GetPresence("team", {"p1", "p2", "p3"}, [&](const auto& r) { answer = r; });
  ASSERT_TRUE(answer && answer->Success());
  std::vector<std::string> statuses;
  for (const auto& s : answer->Payload->PresenceStatuses)
    statuses.push_back(s.ExternalPlayerId + (s.IsOnline() ? "+" : "-"));
  EXPECT_THAT(statuses, ElementsAre("p1-", "p2+", "p3-"));
  // An empty id list is a valid query: it still answers, with an empty list.
  presence.GetPresence("team", {}, [&](const auto& r) { answer = r; });
  EXPECT_TRUE(answer->Payload->PresenceStatuses.empty());

  // p9 was in no query, which shows that live events are filtered by channel and state, not by the
  // ids asked for.
  event("team", "offline");
  // The state is compared exactly, so the upper-case form is ignored.
  event("team", "ONLINE");
  // Moves the monitoring to "other": the next event on "team" is dropped and the one on "other"
  // passes. Of the five events raised, two reach the listener.
  presence.GetPresence("other", {"p1"}, nullptr);
  event("team", "online");
  event("other", "online");
  EXPECT_THAT(live, ElementsAre("p9 offline", "p9 online"));
}

TEST(OnlineServiceTest, WhenAvailableAnswersAtOnceOrAfterItsTimeout) {
  auto clock = std::make_shared<engine::VirtualClock>(10.0);
  auto previous = engine::Clock::Current();
  // The current clock is shared by the whole process, so the previous one is put back at the end.
  engine::Clock::SetCurrent(clock);
  struct Online final : IConnectable {
    bool IsOnline() const override { return online; }
    bool online = false;
  };
  auto provider = std::make_shared<Online>();
  struct Service final : OnlineServiceBase {};
  Service service;
  service.ServiceProvider = provider;
  std::vector<std::string> trace;

  provider->online = true;
  engine::Routine now = OnlineService::WhenAvailable(
      &service, [&] { trace.push_back("available"); }, [&] { trace.push_back("error"); }, 1.0f);
  // With the provider online, the first step already calls back and finishes the routine, without
  // using the timeout.
  now.MoveNext();
  EXPECT_THAT(trace, ElementsAre("available"));
  EXPECT_TRUE(now.done());

  provider->online = false;
  trace.clear();
  engine::Routine never = OnlineService::WhenAvailable(
      &service, [&] { trace.push_back("available"); }, [&] { trace.push_back("error"); }, 1.0f);
  // The clock moves after each step, so the nine steps see 0.0 to 0.8 s elapsed, all below the 1 s
  // limit.
  for (int frame = 0; frame < 9; ++frame) {
    never.MoveNext();
    clock->Advance(0.1);
  }
  EXPECT_TRUE(trace.empty()) << "0.9 s without the service";
  // Brings the total to 1.05 s, far enough past the limit that rounding in the repeated 0.1 steps
  // cannot matter.
  clock->Advance(0.15);
  never.MoveNext();
  EXPECT_THAT(trace, ElementsAre("error"));
  engine::Clock::SetCurrent(previous);
}

}  // namespace
}  // namespace Corvane::Net::Brennic

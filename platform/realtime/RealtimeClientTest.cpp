/*
 * Runs the realtime client against a RealtimeServer owned by the fixture, which can refuse
 * requests, cut connections, send handmade frames or stop. Each client's listener files its events
 * under a user name, and small helpers pick out messages, subscribe statuses or presence changes
 * from them. Nothing is delivered until the test drains the dispatch queue, so tests wait through
 * Until and Await, which drain while they poll. The event lists are therefore filled and read on
 * the test's thread without a lock, while the log lines have a mutex.
 */
#include "platform/realtime/WsRealtimeClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <random>
#include <thread>

#include <boost/json.hpp>

#include "platform/executor/Executor.h"
#include "tools/realtime/RealtimeServer.h"

namespace platform::realtime {
namespace {

using namespace std::chrono_literals;
using platform::promise::Promise;

// A service with group "g" (channels "c" and "c.presence"), events on a
// dispatch queue that the test drains, and every client log line kept.
class RealtimeClientTest : public ::testing::Test {
 protected:
  RealtimeClientTest() : dispatcher_(queue_.AsDispatcher()) {
    server_.AddChannelToGroup("g", "c");
    server_.AddChannelToGroup("g", "c.presence");
  }
  // Stops the clients and runs what they had already queued while the event lists that the
  // listeners write to still exist.
  ~RealtimeClientTest() override {
    for (auto& c : clients_) c->Cleanup();
    queue_.RunPending();
  }

  // Also keeps the client in clients_, so the destructor cleans it up even when the test has
  // dropped its own pointer.
  std::shared_ptr<RealtimeClient> Client(const std::string& user, int32_t presenceTimeout = 300) {
    auto client = CreateRealtimeClient(Settings(user, presenceTimeout));
    client->AddListener([this, user](const ListenerEvent& e) { events_[user].push_back(e); });
    clients_.push_back(client);
    return client;
  }
  RealtimeSettings Settings(const std::string& user, int32_t presenceTimeout = 300) {
    RealtimeSettings s;
    s.url = server_.Url();
    s.socket.allowInsecure = true;
    // The three keys are distinctive strings so that a test can search frames and log lines for
    // them.
    s.subscribeKey = "sub-key-shh";
    s.publishKey = "pub-key-shh";
    s.authKey = "auth-key-shh";
    s.userId = user;
    s.presenceTimeout = presenceTimeout;
    s.verbose = true;
    s.reconnectDelay = 20ms;
    s.log = [this](const std::string& line) {
      std::lock_guard lock(mu_);
      log_.push_back(line);
    };
    return s;
  }

  // Drains the queue until pred holds (10 s of real time at most).
  template <class P>
  bool Until(P pred) {
    // Uses the steady clock, so a change of the system time can't shorten or stretch the limit.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Sleeps only when the drain ran nothing; after any task the condition is tested again at
      // once. The short wait also lets conditions be noticed that change without a queued task,
      // such as a promise being settled.
      if (queue_.RunPending() == 0) queue_.WaitForTask(20ms);
    }
    return true;
  }
  template <class T>
  T Await(const Promise<T>& p) {
    // Polls the state and attaches no continuation, so a rejection ends the wait as well.
    EXPECT_TRUE(Until([&] { return !p.IsPending(); }));
    return p.Value();
  }

  std::vector<std::string> MessagesOf(const std::string& user) {
    std::vector<std::string> out;
    // Indexing creates an empty list for a user without events, so the helpers can be called
    // before anything has arrived.
    for (const auto& e : events_[user]) {
      if (e.message) out.push_back(boost::json::serialize(e.message->message));
    }
    return out;
  }
  // Returns every subscribe outcome in order of arrival, so {200, 503} reads as subscribed first
  // and given up later.
  std::vector<int32_t> SubscribeStatuses(const std::string& user) {
    std::vector<int32_t> out;
    for (const auto& e : events_[user]) {
      if (e.status && e.status->operation == "subscribe") out.push_back(e.status->statusCode);
    }
    return out;
  }
  std::vector<std::string> PresenceOf(const std::string& user) {
    std::vector<std::string> out;
    for (const auto& e : events_[user]) {
      if (e.presence) out.push_back(e.presence->action + " " + e.presence->uuid + " " + e.presence->channel);
    }
    return out;
  }

  ::realtime::RealtimeServer server_;
  platform::promise::DispatchQueue queue_;
  platform::promise::ScopedDispatcher dispatcher_;
  std::map<std::string, std::vector<ListenerEvent>> events_;
  std::vector<std::shared_ptr<RealtimeClient>> clients_;
  std::mutex mu_;
  std::vector<std::string> log_;
};

TEST_F(RealtimeClientTest, PublishHistoryCountsAndWhoIsHere) {
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, true);
  // Waits for the subscription before publishing, so that the messages below are sent to a client
  // that is already listening.
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann") == std::vector<int32_t>{200}; }));

  for (int i = 1; i <= 3; ++i) {
    auto s = Await(ann->Publish("c", boost::json::parse(R"({"n":)" + std::to_string(i) + "}"), true));
    EXPECT_FALSE(s.error);
    EXPECT_EQ(s.statusCode, 200);
  }
  server_.Publish("c", R"({"n":4})", "bob");
  // Four messages, because the client also hears the three it published itself.
  ASSERT_TRUE(Until([&] { return MessagesOf("ann").size() == 4; }));
  EXPECT_EQ(MessagesOf("ann"),
            (std::vector<std::string>{R"({"n":1})", R"({"n":2})", R"({"n":3})", R"({"n":4})"}));
  EXPECT_EQ(events_["ann"].back().message->publisher, "bob");
  EXPECT_EQ(events_["ann"].back().message->subscription, "g");

  // Pages go back in time: the newest two, then what came before them.
  auto page = Await(ann->History("c", 2, std::nullopt));
  ASSERT_EQ(page.messages.size(), 2u);
  EXPECT_EQ(boost::json::serialize(page.messages[0].entry), R"({"n":3})");
  EXPECT_EQ(page.startTimetoken, page.messages[0].timetoken);
  // The start token itself is excluded: asking for up to five messages before n=3 gives n=1 and
  // n=2, so index 1 holds n=2.
  auto older = Await(ann->History("c", 5, page.startTimetoken));
  ASSERT_EQ(older.messages.size(), 2u);
  EXPECT_EQ(boost::json::serialize(older.messages[1].entry), R"({"n":2})");

  // Token 0 lies before every message, so all four on "c" are counted. A channel with nothing
  // stored is listed with 0 and not left out.
  auto counts = Await(ann->MessageCounts({"c", "empty"}, 0));
  EXPECT_EQ(counts.channels, (std::map<std::string, int64_t>{{"c", 4}, {"empty", 0}}));
  auto here = Await(ann->HereNow({"c.presence"}));
  EXPECT_EQ(here.channels["c.presence"], std::vector<std::string>{"ann"});
  EXPECT_EQ(Await(ann->AnnouncePresence({"g"}, {{"state", "connected"}})).statusCode, 200);
}

TEST_F(RealtimeClientTest, RefusalsArriveAsStatuses) {
  server_.Refuse("subscribe", 403);
  server_.Refuse("publish", 503);
  server_.Refuse("history", 403);
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, false);
  // The refused subscription shows up only as this event. The connection stays usable, as the
  // requests below still get answers from the service.
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann") == std::vector<int32_t>{403}; }));
  auto published = Await(ann->Publish("c", boost::json::parse("{}"), true));
  EXPECT_TRUE(published.error);
  EXPECT_EQ(published.statusCode, 503);
  EXPECT_EQ(published.operation, "publish");
  EXPECT_EQ(Await(ann->History("c", 1, std::nullopt)).status.statusCode, 403);
  EXPECT_EQ(Await(ann->Publish("c", boost::json::parse("{}"), true)).statusCode, 200) << "one refusal each";

  ann->Cleanup();
  auto after = Await(ann->Publish("c", boost::json::parse("{}"), true));
  EXPECT_TRUE(after.error);
  EXPECT_EQ(after.statusCode, 0);
}

// Cuts at seeded points between publications: each message arrives once, in
// order, and the client comes back each time.
TEST_F(RealtimeClientTest, CutsLoseNoMessageAndRepeatNone) {
  // A new seed on each run varies where the cuts fall. The trace prints it on a failure, so the
  // same sequence can be repeated by putting that number here.
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, false);
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann").size() == 1; }));
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    expected.push_back(R"({"n":)" + std::to_string(i) + "}");
    server_.Publish("c", expected.back(), "bob");
    if (random() % 8 == 0) server_.CutAll();
  }
  // Forces a cut whatever the seed produced, so there is at least one reconnection for the
  // connection count below to find.
  server_.CutAll();
  expected.push_back(R"({"n":"last"})");
  ASSERT_TRUE(server_.WaitFor([](const ::realtime::RealtimeServer& s) { return s.OpenConnections() == 1; }));
  server_.Publish("c", expected.back(), "bob");
  // Waits for at least the expected number, so a repeated message ends the wait and then shows up
  // in the comparison. The extra drain after it picks up repeats that are already queued.
  ASSERT_TRUE(Until([&] { return MessagesOf("ann").size() >= expected.size(); }));
  queue_.RunPending();
  EXPECT_EQ(MessagesOf("ann"), expected);
  EXPECT_GE(server_.ConnectionCount(), 2);
}

// The service's time tokens only grow: a frame whose token no message of the
// session can carry yet is refused with one line. The messages after it still
// arrive, duplicates are still dropped, and the resubscription after a cut
// starts from the last message delivered.
TEST_F(RealtimeClientTest, ATimeTokenFarPastTheSessionsIsRefusedAndMovesNothing) {
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, false);
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann").size() == 1; }));
  int64_t last = server_.Publish("c", R"({"n":0})", "bob");
  ASSERT_TRUE(Until([&] { return MessagesOf("ann").size() == 1; }));
  // Tokens count units of 100 nanoseconds, ten million to the second, so eleven minutes come to
  // 6,600,000,000.
  constexpr int64_t kElevenMinutes = 11LL * 60 * 10'000'000;
  struct Case {
    const char* what;
    int64_t timetoken;
    // Both kinds of bad token are dropped, but only one too far ahead leaves a log line; a token
    // already passed is dropped silently.
    bool logged;
  };
  // These tokens are computed once from the first message and stay fixed, while last moves on with
  // each real message in the loop.
  const Case cases[] = {
      {"the largest token", std::numeric_limits<int64_t>::max(), true},
      {"4e18", 4'000'000'000'000'000'000, true},
      {"eleven minutes ahead", last + kElevenMinutes, true},
      {"a duplicate", last, false},
      {"an old one", last - 1, false},
  };
  std::vector<std::string> expected = {R"({"n":0})"};
  int refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written by hand because Publish assigns its own token. The real message published after it
    // serves as a marker: once that has arrived, the forged frame sent ahead of it would have
    // shown up too.
    server_.SendFrame(boost::json::serialize(boost::json::object{{"op", "message"},
                                                                 {"channel", "c"},
                                                                 {"subscription", "g"},
                                                                 {"publisher", "mallory"},
                                                                 {"timetoken", c.timetoken},
                                                                 {"message", {{"forged", c.what}}}}));
    // The number is the list's size before the push, so the first round adds n=1 after the n=0
    // sent earlier.
    expected.push_back(R"({"n":)" + std::to_string(expected.size()) + "}");
    last = server_.Publish("c", expected.back(), "bob");
    ASSERT_TRUE(Until([&] { return MessagesOf("ann").size() >= expected.size(); }));
    EXPECT_EQ(MessagesOf("ann"), expected);
    if (c.logged) ++refusals;
    // Taken only after the waiting is over, because the client's log callback needs the same
    // mutex.
    std::lock_guard lock(mu_);
    // The log is never cleared, so the count runs over all rounds: 1, 2, 3, then still 3 for the
    // two silent cases.
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                            [](const std::string& line) {
                              return line.find("realtime message on c refused: its time token") !=
                                     std::string::npos;
                            }),
              refusals);
  }

  server_.CutAll();
  // The first subscribe frame is from the start of the test, so the second one is the
  // resubscription after the cut.
  ASSERT_TRUE(server_.WaitFor(
      [](const ::realtime::RealtimeServer& s) { return s.FramesOf("subscribe").size() == 2; }));
  const auto resubscribe = boost::json::parse(server_.FramesOf("subscribe").back().text);
  // If a forged token had moved the client's position, it would appear here in place of the last
  // real message's token.
  EXPECT_EQ(resubscribe.at("since").to_number<int64_t>(), last);
}

// After giving up, requests pending then and every later one settle at once
// with an error status, as after Cleanup.
TEST_F(RealtimeClientTest, GivesUpWithAStatusWhenTheServiceIsGoneAndFailsEveryRequest) {
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, false);
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann").size() == 1; }));
  server_.Stop();
  // Published after the service has stopped but before the client reports giving up, so this
  // covers a request made in between.
  auto during = ann->Publish("c", boost::json::parse("{}"), true);
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann") == (std::vector<int32_t>{200, 503}); }));
  ASSERT_TRUE(Until([&] { return !during.IsPending(); }));
  EXPECT_TRUE(during.Value().error);

  auto published = ann->Publish("c", boost::json::parse("{}"), true);
  auto page = ann->History("c", 5, std::nullopt);
  auto counts = ann->MessageCounts({"c"}, 0);
  // Nothing is drained between the requests and this read, which is what settling at once means
  // here. A request still pending is replaced by a default status, whose error is false, so it
  // fails the check below without its value being read.
  const RealtimeStatus statuses[] = {published.IsPending() ? RealtimeStatus{} : published.Value(),
                                     page.IsPending() ? RealtimeStatus{} : page.Value().status,
                                     counts.IsPending() ? RealtimeStatus{} : counts.Value().status};
  for (const RealtimeStatus& s : statuses) {
    SCOPED_TRACE(s.operation);
    EXPECT_TRUE(s.error) << "settled at once";
    EXPECT_EQ(s.statusCode, 0);
    EXPECT_EQ(s.errorData, "service unreachable");
  }
}

// After its executor's shutdown a client hears nothing more, and Cleanup
// still settles the request left waiting.
TEST_F(RealtimeClientTest, AfterItsExecutorsShutdownNothingArrivesAndCleanupSettlesTheRest) {
  platform::executor::Executor executor;
  RealtimeSettings settings = Settings("ann");
  settings.socket.executor = &executor;
  // Created directly and not through Client, so clients_ holds no second pointer that would keep
  // it alive past the local executor.
  auto ann = CreateRealtimeClient(settings);
  ann->AddListener([this](const ListenerEvent& e) { events_["ann"].push_back(e); });
  // Keeps the default executor settings, so it still works after the shutdown and shows that the
  // service itself is running.
  auto bob = Client("bob");
  ann->SubscribeChannelGroups({"g"}, false);
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("ann").size() == 1; }));
  ASSERT_TRUE(executor.Shutdown(5s));

  EXPECT_FALSE(Await(bob->Publish("c", boost::json::parse(R"({"n":1})"), true)).error);
  auto waiting = ann->Publish("c", boost::json::parse(R"({"n":2})"), true);
  // That nothing arrives can't be waited for as a condition, so the test allows a fixed time for a
  // reply or message to show up.
  std::this_thread::sleep_for(100ms);
  queue_.RunPending();
  EXPECT_TRUE(waiting.IsPending());
  EXPECT_TRUE(MessagesOf("ann").empty());
  ann->Cleanup();
  const RealtimeStatus settled = Await(waiting);
  EXPECT_TRUE(settled.error);
  EXPECT_EQ(settled.errorData, "connection lost");
  ann.reset();  // before its executor
}

// Plain ws:// is for the local service only: without the switch the client
// never connects and reports the service unreachable.
TEST_F(RealtimeClientTest, PlainConnectionsNeedTheLocalSwitch) {
  // Built by hand and not with Settings, which would turn on allowInsecure.
  RealtimeSettings s;
  s.url = server_.Url();
  s.reconnectDelay = 1ms;
  auto client = CreateRealtimeClient(s);
  clients_.push_back(client);
  client->AddListener([this](const ListenerEvent& e) { events_["plain"].push_back(e); });
  client->SubscribeChannelGroups({"g"}, false);
  // The 503 is the only status, with no 200 before it, and the server's connection count confirms
  // that no connection was opened.
  ASSERT_TRUE(Until([&] { return SubscribeStatuses("plain") == std::vector<int32_t>{503}; }));
  EXPECT_EQ(server_.ConnectionCount(), 0);
}

TEST_F(RealtimeClientTest, PresenceJoinLeaveAndTimeOut) {
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, true);
  // A client that subscribes with presence hears its own join too.
  ASSERT_TRUE(Until([&] { return PresenceOf("ann") == std::vector<std::string>{"join ann c.presence"}; }));
  auto bob = Client("bob");
  bob->SubscribeChannelGroups({"g"}, true);
  // Each join is awaited before the next client subscribes, so the order of the list compared at
  // the end is fixed.
  ASSERT_TRUE(Until([&] { return PresenceOf("ann").size() == 2; }));
  // The timeout of 2, in place of the usual 300, lets this client expire within the limit of
  // Until.
  auto cid = Client("cid", 2);
  cid->SubscribeChannelGroups({"g"}, true);
  ASSERT_TRUE(Until([&] { return PresenceOf("ann").size() == 3; }));
  // Unsubscribing produces a "leave", unlike the silent Cleanup below, which ends in a "timeout".
  // Awaiting it first puts the two in a known order.
  Await(bob->UnsubscribeAll());
  cid->Cleanup();  // sends nothing more: times out
  ASSERT_TRUE(Until([&] { return PresenceOf("ann").size() == 5; }));
  EXPECT_EQ(PresenceOf("ann"),
            (std::vector<std::string>{"join ann c.presence", "join bob c.presence", "join cid c.presence",
                                      "leave bob c.presence", "timeout cid c.presence"}));
  EXPECT_EQ(server_.Present("c.presence"), std::vector<std::string>{"ann"});
}

TEST_F(RealtimeClientTest, KeysGoOnlyIntoTheFirstFrameAndNeverIntoTheLog) {
  auto ann = Client("ann");
  ann->SubscribeChannelGroups({"g"}, true);
  Await(ann->Publish("c", boost::json::parse(R"({"hello":1})"), true));
  // Makes the client connect a second time, so the log lines of a reconnection are searched for
  // keys as well. The second "hello" frame shows that it has happened.
  server_.CutAll();
  ASSERT_TRUE(
      server_.WaitFor([](const ::realtime::RealtimeServer& s) { return s.FramesOf("hello").size() == 2; }));
  const auto hello = server_.FramesOf("hello");
  EXPECT_NE(hello[0].text.find("auth-key-shh"), std::string::npos);
  std::lock_guard lock(mu_);
  EXPECT_FALSE(log_.empty()) << "verbose logging ran";
  for (const auto& line : log_) {
    for (const char* secret : {"auth-key-shh", "pub-key-shh", "sub-key-shh"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace platform::realtime

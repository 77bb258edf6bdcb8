/*
 * Exercises the gateway client end to end against a local scripted server: headers, escaping,
 * retries, the remedies for 401, 440, 409 and stale configuration, the disconnect notice, and
 * calls that outlive their manager. The fixture fetches a configuration and sets a session before
 * a test, then clears the recorded requests so that counts start from zero. Tests script the
 * replies first, then run a call to its end with RunCall, or use StartCall and RunUntil when
 * something must happen while the call is out. DropManager plays the restart in such cases.
 */
#include "net/MirelleWebManager.h"

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "client/ClientGatewayDialogs.h"
#include "client/CorvaneApp.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "net/ApiResponse.h"
#include "net/GatewayTestSupport.h"
#include "net/GlobalWebContext.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/ScriptedTransport.h"
#include "platform/net/HttpClient.h"
#include "ui/SessionConflictDialog.h"

namespace Corvane {
namespace {

using gateway::HeaderList;
using gateway::RecordedRequest;
using gateway::ScriptedReply;
using Tolvar::WebManager::WebCall;

// The payload of the scripted replies; its one field lets a test tell which reply a call has read.
struct Item {
  int32_t id = 0;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id))

const char* kCreds = "dGVzdC1jbGllbnQ6dGVzdC1zZWNyZXQ=";

// The web manager over HTTP: a real socket, a refused port.
class MirelleWebManagerTest : public Test::GatewayTest {
 protected:
  MirelleWebManagerTest() : GatewayTest(Corvane::Test::GatewayLink::Sockets) {}
  void SetUp() override {
    GatewayTest::SetUp();
    // Must be set before ConfigJson runs, which uses it as the heartbeat address; a call on that
    // path then finds no listener.
    closedUrl = refusing.Url("/gone");
    server.SetConfig(ConfigJson("v1"));
    server.Script("/api/item", ScriptedReply::Json(R"({"success":true,"payload":{"id":42}})"));
    MakeManager();
  }

  // A manager with the configuration fetched and a signed-in session.
  void MakeManager() {
    manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
    context = std::make_shared<Net::GlobalWebContext>(runner);
    context->Install(manager);
    auto fetch = manager->ConfigService().UpdateConfig();
    RunCall(fetch);
    ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
    ASSERT_TRUE(manager->GetConfig());
    // The values stand in the order access token, refresh token, persona and session id; the
    // header and token tests compare against these same strings.
    manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
    // Drops the record of the configuration fetch, so a test counts only the requests it causes
    // itself.
    server.ClearRequests();
  }

  // What a restart does to the gateway client while calls are out.
  void DropManager() {
    // The context goes first, while the manager it was installed on still exists. The reset then
    // gives up the fixture's reference, and with the last reference the manager's lifetime ends.
    context->Destroy();
    manager.reset();
  }

  void TearDown() override {
    // Also runs in tests that have called DropManager, so Destroy must bear a second call on the
    // same context.
    context->Destroy();
    GatewayTest::TearDown();
  }

  std::string ConfigJson(const std::string& version, const std::string& heartbeat = "") {
    // The deck path leads to the item address and the heartbeat path to the refused port unless
    // another is given. The version tells a refetched configuration from the first one: SetUp
    // serves "v1", and tests script "v2" to see the change.
    return R"({"Version":")" + version + R"(","Timeout":5000,"MaxRetries":3,"Paths":{)" + R"("deck":")" +
           server.Url("/api/item") + R"(",)" + R"("heartbeat":")" +
           (heartbeat.empty() ? closedUrl : heartbeat) + R"(",)" + R"("brennicTokenApi":")" +
           server.Url("/token") + R"(",)" + R"("sessions_start":")" + server.Url("/sessions") + R"("},)" +
           R"("ZhetClientCreds":")" + kCreds + R"("})";
  }

  // Sets neither a method nor a retry limit on the builder. The tests see such a call go out as a
  // GET and make three attempts on a 502, as many as MaxRetries in ConfigJson.
  std::shared_ptr<WebCall<ApiResponse<Item>>> ItemCall() {
    return manager->MirelleWebCall<ApiResponse<Item>>(
        manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks)));
  }

  // Reads the lines logged up to this moment, so it has to come after the calls it is meant to
  // cover.
  void ExpectNoSecretsLogged() {
    for (const auto& line : LogLines()) {
      for (const char* secret :
           {"access-1", "access-2", "refresh-1", "refresh-2", "sess-1", "sess-2", kCreds}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << "log line holds a secret: " << line;
      }
    }
  }

  gateway::RefusingPort refusing;
  std::string closedUrl;
  std::shared_ptr<MirelleWebManager> manager;
  std::shared_ptr<Net::GlobalWebContext> context;
};

// Leaves out headers by exact name and keeps the order of the rest, so a list can be compared
// whole although the request id changes with every attempt.
HeaderList Without(const RecordedRequest& r, const std::string& name) {
  HeaderList out;
  for (const auto& h : r.headers) {
    if (h.first != name) out.push_back(h);
  }
  return out;
}

TEST_F(MirelleWebManagerTest, GameCallsCarryTheStandardHeadersInOrder) {
  // The 503 forces a second attempt, so the headers are checked on a repeat as well as on the
  // first send.
  server.Script("/api/item", ScriptedReply::Text("busy", 503));
  server.Then("/api/item", ScriptedReply::Json(R"({"success":true,"payload":{"id":42}})"));
  auto builder = manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks));
  builder->Header("X-Extra", "1");
  auto call = manager->MirelleWebCall<ApiResponse<Item>>(builder);
  RunCall(call);
  ASSERT_FALSE(call->IsError) << call->ErrorText();
  EXPECT_EQ(ResponseOrThrowApiResponse(call).id, 42);

  auto seen = server.RequestsTo("/api/item");
  ASSERT_EQ(seen.size(), 2u);
  HeaderList expected = {{"Host", "127.0.0.1:" + std::to_string(server.port())},
                         {"Config-Version", "v1"},
                         {"Protocol-Version", "1.9.23"},
                         {"App-Version", MirelleWebManager::AppVersion()},
                         {"Platform", "Android"},
                         {"Accept", "application/json"},
                         {"X-ZhetAccessToken", "access-1"},
                         {"X-Session-ID", "sess-1"},
                         {"X-Extra", "1"},
                         {"Accept-Encoding", "gzip"}};
  for (const auto& r : seen) {
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.HeaderCount("X-Request-ID"), 1u);
    EXPECT_EQ(Without(r, "X-Request-ID"), expected);
    // Counted from zero: Host is 0, X-Extra is 8, the request id is 9, and Accept-Encoding follows
    // it.
    EXPECT_EQ(r.headers[9].first, "X-Request-ID") << "the request id follows the builder's headers";
  }
  // The id belongs to an attempt and not to the call, so the repeat must carry a new one.
  EXPECT_NE(seen[0].Header("X-Request-ID"), seen[1].Header("X-Request-ID"));
}

// A manager's own transport carries every call it makes from then on: its
// game calls, its configuration fetch and its connectivity probe.
TEST_F(MirelleWebManagerTest, AManagersTransportCarriesTheCallsItMakes) {
  using Tolvar::WebManager::ScriptedAnswer;
  auto memory = std::make_shared<Tolvar::WebManager::ScriptedTransport>();
  memory->Script("GET", "/api/item", ScriptedAnswer::Json(R"({"success":true,"payload":{"id":7}})"));
  memory->Script("GET", "/config", ScriptedAnswer::Json(ConfigJson("v2")));
  memory->Script("GET", "/generate_204", ScriptedAnswer::Json("{}"));
  ServerPreferences::Settings().ConnectivityCheckUrl = server.Url("/generate_204");
  // Made before the switch and run after it, to show that a call takes its transport when it is
  // made and not when it runs.
  auto before = ItemCall();
  manager->SetTransport(memory);
  auto item = ItemCall();
  RunCall(item);
  EXPECT_EQ(ResponseOrThrowApiResponse(item).id, 7);
  auto fetch = manager->ConfigService().UpdateConfig();
  RunCall(fetch);
  ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
  EXPECT_EQ(manager->GetConfig()->Version, "v2");
  auto probe = manager->CheckInternetConnection();
  RunCall(probe);
  EXPECT_FALSE(probe->IsError) << probe->ErrorText();
  // The three are the item, the configuration and the probe; the socket server must have seen none
  // of them.
  EXPECT_EQ(memory->Requests().size(), 3u);
  EXPECT_TRUE(server.Requests().empty());

  RunCall(before);
  EXPECT_EQ(ResponseOrThrowApiResponse(before).id, 42) << "a call made before keeps the registry's";
  EXPECT_EQ(server.CountTo("/api/item"), 1u);
}

TEST_F(MirelleWebManagerTest, PathSegmentsAndQueryValuesReachTheGatewayEscaped) {
  // Each segment is escaped as a whole: "x/y" stays one segment as x%2Fy, and ".." becomes %2E%2E
  // so that it is not read as a step up. The accented letter arrives as its two UTF-8 bytes,
  // %C3%A9.
  std::string escapedPath = "/api/item/a%26b%3Dc/x%2Fy/%2E%2E/q%3F%23/two%20words/%C3%A9t%C3%A9";
  server.Script(escapedPath, ScriptedReply::Json(R"({"success":true,"payload":{"id":1}})"));
  auto builder = manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks));
  builder->Path("a&b=c", "x/y", "..", "q?#", "two words", "\xC3\xA9t\xC3\xA9")
      .Query("deck id", "1&admin=true")
      .Query("name", "/../\xC3\xA9?#");
  auto call = manager->MirelleWebCall<ApiResponse<Item>>(builder);
  RunCall(call);
  ASSERT_FALSE(call->IsError) << call->ErrorText();
  auto seen = server.RequestsTo(escapedPath);
  ASSERT_EQ(seen.size(), 1u);
  // The & and = inside the value arrive as %26 and %3D, so "1&admin=true" remains the value of one
  // parameter and does not add a second. Dots stay plain in a query, where "/../" becomes
  // %2F..%2F.
  EXPECT_EQ(seen[0].query, "deck%20id=1%26admin%3Dtrue&name=%2F..%2F%C3%A9%3F%23");
}

TEST_F(MirelleWebManagerTest, ConfigurationFetchHasItsOwnHeadersAndOneAttempt) {
  server.Script("/config", ScriptedReply::Json(ConfigJson("v2")));
  auto fetch = manager->ConfigService().UpdateConfig();
  RunCall(fetch);
  ASSERT_FALSE(fetch->IsError);
  EXPECT_EQ(manager->GetConfig()->Version, "v2");
  auto seen = server.RequestsTo("/config");
  ASSERT_EQ(seen.size(), 1u);
  // Compared whole and in order, so the list also proves what is absent: no Config-Version, no
  // session headers and no request id.
  HeaderList expected = {{"Host", "127.0.0.1:" + std::to_string(server.port())},
                         {"Protocol-Version", "1.9.23"},
                         {"App-Version", MirelleWebManager::AppVersion()},
                         {"Platform", "Android"},
                         {"Accept-Encoding", "gzip"},
                         {"Accept", "application/json"}};
  EXPECT_EQ(seen[0].headers, expected);

  server.ClearRequests();
  // A game call would repeat after a 500, but the fetch is limited to one attempt, so the server
  // must see one request.
  server.Script("/config", ScriptedReply::Text("down", 500));
  auto failing = manager->ConfigService().UpdateConfig();
  RunCall(failing);
  EXPECT_TRUE(failing->IsError);
  EXPECT_EQ(server.CountTo("/config"), 1u);
  EXPECT_EQ(manager->GetConfig()->Version, "v2") << "a failed fetch keeps the configuration in force";
  // The server cannot observe the timeout, so the definition is built by hand and asked for it.
  GatewayConfigService::ConfigRequestDefinition definition("http://x/config", "1.9.23", "1",
                                                           GatewayConfig::ClientPlatform::Android);
  EXPECT_EQ(definition.BuildRequest().timeout, std::chrono::milliseconds(10000));
  EXPECT_EQ(definition.MaxRetries(), 1);
}

TEST_F(MirelleWebManagerTest, Status401RefreshesTheTokenOnceAndRepeats) {
  // The handler judges by the token, so the repeat succeeds only if it carries the refreshed one.
  server.SetHandler("/api/item", [](const RecordedRequest& r) {
    if (r.Header("X-ZhetAccessToken") == "access-1") return ScriptedReply::Text("expired", 401);
    return ScriptedReply::Json(R"({"success":true,"payload":{"id":7}})");
  });
  server.Script("/token",
                ScriptedReply::Json(
                    R"({"access_token":"access-2","refresh_token":"refresh-2","persona_id":"persona-2"})"));
  auto call = ItemCall();
  RunCall(call);
  ASSERT_FALSE(call->IsError) << call->ErrorText();
  EXPECT_EQ(call->Response.Payload.id, 7);
  auto items = server.RequestsTo("/api/item");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Header("X-ZhetAccessToken"), "access-2");
  auto token = server.RequestsTo("/token");
  ASSERT_EQ(token.size(), 1u);
  EXPECT_EQ(token[0].method, "POST");
  EXPECT_EQ(token[0].Header("authorization"), std::string("Basic ") + kCreds);
  EXPECT_EQ(token[0].body, R"({"grant_type":"refresh_token","refresh_token":"refresh-1"})");
  EXPECT_EQ(token[0].HeaderCount("X-ZhetAccessToken"), 0u)
      << "no session header goes to the identity service";
  // The token answer names a persona too, and the session must take it over in place of persona-1.
  EXPECT_EQ(manager->SessionService().PersonaId(), "persona-2");
  EXPECT_FALSE(manager->GetMirelleWebHandler()->ReAuthRequired);
  ExpectNoSecretsLogged();
}

TEST_F(MirelleWebManagerTest, Status401WithFailedRefreshNeedsANewSignIn) {
  server.Script("/api/item", ScriptedReply::Text("expired", 401));
  // The refused refresh makes the remedy fail. The call then ends after its single request with
  // the text that went with the remedy, and the flag for a new sign-in goes up.
  server.Script("/token", ScriptedReply::Text("bad grant", 400));
  auto call = ItemCall();
  int errors = 0;
  call->OnError.Add([&](WebCall<ApiResponse<Item>>&) { ++errors; });
  RunCall(call);
  EXPECT_TRUE(call->IsError);
  EXPECT_EQ(call->ErrorText(), "Reauth required");
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(server.CountTo("/api/item"), 1u);
  EXPECT_TRUE(manager->GetMirelleWebHandler()->ReAuthRequired);
  ExpectNoSecretsLogged();
}

TEST_F(MirelleWebManagerTest, Status440StartsANewSessionAndRepeats) {
  server.SetHandler("/api/item", [](const RecordedRequest& r) {
    // Only the session id decides here. The access token stays access-1, as the request to
    // /sessions shows further down, so a 440 leads to no token refresh.
    if (r.Header("X-Session-ID") == "sess-1") return ScriptedReply::Text("bad session", 440);
    return ScriptedReply::Json(R"({"success":true,"payload":{"id":9}})");
  });
  server.Script("/sessions", ScriptedReply::Json(R"({"success":true,"payload":{"sessionId":"sess-2"}})"));
  auto call = ItemCall();
  RunCall(call);
  ASSERT_FALSE(call->IsError) << call->ErrorText();
  auto items = server.RequestsTo("/api/item");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Header("X-Session-ID"), "sess-2");
  auto start = server.RequestsTo("/sessions");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].Header("X-ZhetAccessToken"), "access-1");
  ExpectNoSecretsLogged();

  // A refused new session ends the call with "Bad Session".
  server.ClearRequests();
  // The refusal lies in the success field of a well-formed answer, and it must count as a failed
  // remedy just as an error status would.
  server.Script("/sessions", ScriptedReply::Json(R"({"success":false})"));
  // Puts sess-1 back: the first half left sess-2 in the session, which the item handler would
  // accept without asking for a remedy.
  manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
  auto refused = ItemCall();
  RunCall(refused);
  EXPECT_EQ(refused->ErrorText(), "Bad Session");
  EXPECT_EQ(server.CountTo("/api/item"), 1u);
}

TEST_F(MirelleWebManagerTest, Status409HoldsTheCallAndOpensTheConflictDialogOnce) {
  server.Script("/api/item", ScriptedReply::Text("taken over", 409));
  Net::IGatewayDialogs::Install(CorvaneApp::MakeGatewayDialogs());  // the client's own dialog
  auto call = ItemCall();
  int events = 0;
  // Both events feed one counter that must stay at 0, since a held call neither completes nor
  // fails.
  call->OnComplete.Add([&](WebCall<ApiResponse<Item>>&) { ++events; });
  call->OnError.Add([&](WebCall<ApiResponse<Item>>&) { ++events; });
  auto handle = StartCall(call);
  // Started while the first call is out. It has to be held too, and without sending, for the
  // server may see only one item request in all.
  auto later = ItemCall();
  auto laterHandle = StartCall(later);
  ASSERT_TRUE(RunUntil([] { return SessionConflictDialog::ShownCount() == 1; }));
  // Gives a second dialog or a late event 300 frames to appear before the checks that there is
  // none.
  for (int i = 0; i < 300; ++i) StepFrame();
  EXPECT_EQ(SessionConflictDialog::ShownCount(), 1);
  EXPECT_EQ(SessionConflictDialog::LastOrigin(), "HUD");
  EXPECT_FALSE(handle.done());
  EXPECT_FALSE(laterHandle.done());
  EXPECT_EQ(events, 0);
  EXPECT_EQ(server.CountTo("/api/item"), 1u);
}

TEST_F(MirelleWebManagerTest, OtherStatusesFailAtOnceOrRetry) {
  struct Case {
    ScriptedReply reply;
    std::size_t requests;
    std::string error;
  };
  // A 404 or 403 has no remedy and fails on the first request, while a 502 or a cut connection
  // uses up all three attempts before the call fails.
  std::vector<Case> cases = {
      {ScriptedReply::Text("", 404), 1, ""},
      {ScriptedReply::Text("nope", 403), 1, "nope"},
      {ScriptedReply::Text("gateway down", 502), 3, "gateway down"},
      {ScriptedReply::Cut(), 3, "ReceiveFailure"},
  };
  for (auto& c : cases) {
    server.ClearRequests();
    server.Script("/api/item", c.reply);
    auto call = ItemCall();
    RunCall(call);
    EXPECT_TRUE(call->IsError);
    EXPECT_EQ(server.CountTo("/api/item"), c.requests) << c.reply.status;
    EXPECT_NE(call->ErrorText().find(c.error), std::string::npos) << call->ErrorText();
    // A search for an empty text succeeds in any string, so a case that expects no text needs the
    // test for equality as well.
    if (c.error.empty()) {
      EXPECT_EQ(call->ErrorText(), "");
    }
  }
}

TEST_F(MirelleWebManagerTest, Status400BodyReachesTheErrorListener) {
  server.Script("/api/item", ScriptedReply::Json(R"({"message":"x"})", 400));
  std::vector<std::string> heard;
  auto call = manager->MirelleWebCall<ApiResponse<Item>>(
      manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks)),
      [&](const MirelleApiError& e) { heard.push_back(e.Message); });
  RunCall(call);
  EXPECT_TRUE(call->IsError);
  // The error text is the raw body. The capturing handler stands before the session handler in the
  // chain and reads the body first, so this also shows that it put the stream back.
  EXPECT_EQ(call->ErrorText(), R"({"message":"x"})");
  EXPECT_EQ(heard, std::vector<std::string>{"x"});
  EXPECT_EQ(server.CountTo("/api/item"), 1u);

  // A body that is not JSON makes the parse fail inside the capturing handler. The call ends with
  // a JsonError, nothing is captured, and the listener stays silent, so heard keeps the single
  // entry from the first call.
  server.Script("/api/item", ScriptedReply::Text("not json", 400));
  auto broken = manager->MirelleWebCall<ApiResponse<Item>>(
      manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks)),
      [&](const MirelleApiError& e) { heard.push_back(e.Message); });
  RunCall(broken);
  EXPECT_NE(broken->ErrorText().find("JsonError"), std::string::npos) << broken->ErrorText();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(MirelleWebManagerTest, InvalidConfigRefetchesAndRepeatsUncounted) {
  ScriptedReply stale = ScriptedReply::Json(R"({"success":true,"payload":{"id":1}})");
  // The header alone marks the reply as stale; the body is a normal success with id 1, which must
  // not reach the caller.
  stale.headers.emplace_back("Invalid-Config", "true");
  server.Script("/api/item", stale);
  server.Then("/api/item", ScriptedReply::Json(R"({"success":true,"payload":{"id":2}})"));
  server.Script("/config", ScriptedReply::Json(ConfigJson("v2")));
  auto builder = manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks));
  // With a limit of one attempt, the repeat after the refetch can happen only because it is not
  // counted.
  builder->MaxRetries(1);
  auto call = manager->MirelleWebCall<ApiResponse<Item>>(builder);
  RunCall(call);
  ASSERT_FALSE(call->IsError) << call->ErrorText();
  EXPECT_EQ(call->Response.Payload.id, 2);
  EXPECT_EQ(server.CountTo("/config"), 1u);
  auto items = server.RequestsTo("/api/item");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Header("Config-Version"), "v2");

  // When the refetch fails the call ends with "Invalid config".
  server.ClearRequests();
  server.Script("/api/item", stale);
  server.Script("/config", ScriptedReply::Text("down", 500));
  auto failing = ItemCall();
  RunCall(failing);
  EXPECT_EQ(failing->ErrorText(), "Invalid config");
  EXPECT_EQ(server.CountTo("/api/item"), 1u);
}

TEST_F(MirelleWebManagerTest, RemediesThatNeverHelpEndThroughTheAttemptLimit) {
  // One kind of remedy adds one uncounted retry to the limit, which gives 3 + 1 = 4 requests; two
  // kinds in turn add two, which gives 5.
  constexpr int32_t kMaxRetries = 3;
  ScriptedReply stale = ScriptedReply::Json(R"({"success":true,"payload":{"id":1}})");
  stale.headers.emplace_back("Invalid-Config", "true");
  const ScriptedReply expired = ScriptedReply::Text("expired", 401);
  const ScriptedReply badSession = ScriptedReply::Text("bad session", 440);
  struct Case {
    const char* name;
    std::vector<ScriptedReply> replies;  // the gateway answers these in turn, for ever
    std::vector<std::string> failures;   // one per kind of remedy the replies need
    std::size_t requests;
  };
  // Each kind of remedy earns one uncounted retry; every later one is counted.
  std::vector<Case> cases = {
      {"401", {expired}, {"Reauth required"}, kMaxRetries + 1},
      {"440", {badSession}, {"Bad Session"}, kMaxRetries + 1},
      {"Invalid-Config", {stale}, {"Invalid config"}, kMaxRetries + 1},
      {"401 and 440 in turn", {expired, badSession}, {"Reauth required", "Bad Session"}, kMaxRetries + 2},
  };
  server.Script("/token",
                ScriptedReply::Json(
                    R"({"access_token":"access-2","refresh_token":"refresh-2","persona_id":"persona-2"})"));
  server.Script("/sessions", ScriptedReply::Json(R"({"success":true,"payload":{"sessionId":"sess-2"}})"));
  server.Script("/config", ScriptedReply::Json(ConfigJson("v2")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    // Gives each case the same starting session, whatever the remedies of the case before have
    // left in it.
    manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
    auto served = std::make_shared<std::atomic<std::size_t>>(0);
    // The replies come round in turn: with two of them, requests 1 to 5 are answered 401, 440,
    // 401, 440, 401. The counter is atomic and shared, so the handler keeps it alive for as long
    // as the server holds the handler.
    server.SetHandler("/api/item", [replies = c.replies, served](const RecordedRequest&) {
      return replies[served->fetch_add(1) % replies.size()];
    });
    // Marks where this case's lines begin, because the last case logs the same texts as the first
    // two.
    std::size_t logBefore = LogLines().size();
    auto builder = manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks));
    builder->MaxRetries(kMaxRetries);
    auto call = manager->MirelleWebCall<ApiResponse<Item>>(builder);
    int errors = 0;
    call->OnError.Add([&](WebCall<ApiResponse<Item>>&) { ++errors; });
    RunCall(call);
    EXPECT_TRUE(call->IsError);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(server.CountTo("/api/item"), c.requests);
    // A remedy runs after every reply that asks for one, the last included.
    EXPECT_EQ(server.CountTo("/token") + server.CountTo("/sessions") + server.CountTo("/config"), c.requests);
    // The error belongs to the last reply. With two kinds and 5 requests the index is 4 % 2 = 0,
    // "Reauth required"; with one kind it is 0 in any case.
    EXPECT_EQ(call->ErrorText(), c.failures[(c.requests - 1) % c.failures.size()]);
    std::vector<std::string> lines = LogLines();
    for (const std::string& failure : c.failures) {
      std::string said = "WebCall The remedy for \"" + failure + "\" did not help";
      // One line for each kind, although a lone remedy runs four times without helping. The rfind
      // from position 0 accepts only lines that begin with the text.
      EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end(),
                              [&](const std::string& line) { return line.rfind(said, 0) == 0; }),
                1)
          << said;
    }
  }
  ExpectNoSecretsLogged();
}

TEST_F(MirelleWebManagerTest, DisconnectNoticeShowsAfterFiveSecondsAndHidesAtTheEnd) {
  int shown = 0, dismissed = 0;
  auto dialogs = std::make_shared<Corvane::Test::ScriptedGatewayDialogs>();
  // Opening the notice returns the function that closes it, so the two counters follow its start
  // and its end separately.
  dialogs->disconnect = [&] {
    ++shown;
    return std::function<void()>([&] { ++dismissed; });
  };
  Net::IGatewayDialogs::Install(dialogs);
  auto call = manager->MirelleWebCall<ApiResponse<Item>>(
      manager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Heartbeat)));
  auto handle = StartCall(call);
  ASSERT_TRUE(RunUntil([&] { return context->DisconnectCount() == 1; }));
  // Steps of a tenth of a second are fine enough to look just before and just after the
  // five-second mark.
  ASSERT_TRUE(RunUntil([] { return engine::Time::time >= 4.8f; }, 0.1f));
  EXPECT_EQ(shown, 0);
  ASSERT_TRUE(RunUntil([] { return engine::Time::time >= 5.2f; }, 0.1f));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(context->DisconnectShown());
  EXPECT_FALSE(handle.done());

  // The gateway comes back: the call completes and the notice goes away.
  server.Script("/beat", ScriptedReply::Json(R"({"success":true,"payload":{"id":3}})"));
  // Changes a copy and swaps it in, since the configuration in force is shared as const and an
  // attempt may be reading it.
  auto config = std::make_shared<GatewayConfig>(*manager->GetConfig());
  config->Paths["heartbeat"] = server.Url("/beat");
  // The waiting call looks its path up again on the next attempt, so it finds the new address
  // without being started anew.
  manager->SetConfig(config);
  ASSERT_TRUE(RunUntil([&] { return handle.done(); }));
  EXPECT_FALSE(call->IsError) << call->ErrorText();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(context->DisconnectCount(), 0);
}

TEST_F(MirelleWebManagerTest, DisconnectPacingFollowsTheRetryTable) {
  // Rows pair a time limit with a delay. The clock runs from the first question: 0 seconds falls
  // within 1.0 and gives 0.25, and 5 seconds falls within 10.0 and gives 2.0.
  context->_retryDelay = {{1.0f, 0.25f}, {10.0f, 2.0f}};
  realNow = 100.0;
  EXPECT_TRUE(std::holds_alternative<engine::Seconds>(context->DelayForNextAttempt()));
  EXPECT_FLOAT_EQ(std::get<engine::Seconds>(context->DelayForNextAttempt()).s, 0.25f);
  realNow = 105.0;
  EXPECT_FLOAT_EQ(std::get<engine::Seconds>(context->DelayForNextAttempt()).s, 2.0f);
  realNow = 150.0;
  EXPECT_FLOAT_EQ(std::get<engine::Seconds>(context->DelayForNextAttempt()).s, 2.0f)
      << "past the table: last row";
  // Without rows there is no time to wait for, and the answer holds the empty alternative instead
  // of seconds.
  context->_retryDelay.clear();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(context->DelayForNextAttempt()));
  // Two calls in a disconnect: the notice ends with the second.
  context->StartDisconnect();
  context->StartDisconnect();
  context->EndDisconnect();
  EXPECT_EQ(context->DisconnectCount(), 1);
  context->EndDisconnect();
  EXPECT_EQ(context->DisconnectCount(), 0);
}

TEST_F(MirelleWebManagerTest, ConnectivityProbeAcceptsAnySuccess) {
  struct Case {
    ScriptedReply reply;
    bool ok;
  };
  // The probe has a JSON reader, yet an empty body with 200 or 204 must not count as an error. The
  // 503 is a failure and is not repeated, so each case makes one request.
  for (auto& c : std::vector<Case>{{ScriptedReply::Text("", 204), true},
                                   {ScriptedReply::Text("", 200), true},
                                   {ScriptedReply::Text("down", 503), false}}) {
    server.ClearRequests();
    server.Script("/generate_204", c.reply);
    // Needed before the call runs, because the probe's definition reads the address when it builds
    // the request.
    ServerPreferences::Settings().ConnectivityCheckUrl = server.Url("/generate_204");
    auto probe = manager->CheckInternetConnection();
    RunCall(probe);
    EXPECT_EQ(probe->IsError, !c.ok) << c.reply.status << " " << probe->ErrorText();
    EXPECT_EQ(server.CountTo("/generate_204"), 1u);
  }
}

TEST_F(MirelleWebManagerTest, OutsideADevelopmentBuildNoCallReachesTheLocalGatewayAndTheLogSaysWhy) {
  // The build flag changes while no client exists, and a new one is then made under it.
  // MakeManager cannot do this step, since it asserts that the fetch succeeds.
  DropManager();
  engine::Application::SetDevelopmentBuild(false);
  server.ClearRequests();
  // Connections are counted beside requests: a refusal that came only after connecting would leave
  // no request but would raise this number.
  const std::size_t connections = server.ConnectionCount();
  manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  context = std::make_shared<Net::GlobalWebContext>(runner);
  context->Install(manager);
  auto fetch = manager->ConfigService().UpdateConfig();
  RunCall(fetch);
  EXPECT_TRUE(fetch->IsError);
  EXPECT_EQ(fetch->Failure.Http, platform::net::HttpFailure::InsecureRefused) << fetch->ErrorText();
  EXPECT_FALSE(manager->GetConfig());
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_EQ(server.ConnectionCount(), connections);
  const auto lines = LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("plain http is refused outside development builds") != std::string::npos;
  }));
}

// The gateway client reports a redirect as the call's failure and never
// follows it, so the access token and session id go to the gateway's own
// origin only (also for a redirect from https to http).
TEST_F(MirelleWebManagerTest, RedirectsAreNeverFollowedSoTheSessionHeadersGoNowhereElse) {
  // Must see no connection at all. The inner loop also redirects to another path on the gateway
  // itself, which the client must not follow either.
  gateway::GatewayServer elsewhere;
  for (const int status : {301, 302, 303, 307, 308}) {
    for (const std::string& location : {elsewhere.Url("/api/item"), server.Url("/api/moved")}) {
      SCOPED_TRACE(std::to_string(status) + " to " + location);
      server.ClearRequests();
      ScriptedReply moved = ScriptedReply::Text("", status);
      moved.headers.emplace_back("Location", location);
      server.Script("/api/item", moved);
      auto call = ItemCall();
      RunCall(call);
      EXPECT_TRUE(call->IsError);
      // The kind shows that the redirect came back as a reply and was failed by the handlers, not
      // by the transport.
      EXPECT_EQ(call->Failure.Kind, Tolvar::WebManager::WebFailureKind::Handler) << call->ErrorText();
      const auto sent = server.Requests();
      ASSERT_EQ(sent.size(), 1u) << "one request, no retry and no follow";
      EXPECT_EQ(sent[0].path, "/api/item");
      EXPECT_EQ(sent[0].Header("X-ZhetAccessToken"), "access-1");
      EXPECT_EQ(sent[0].Header("X-Session-ID"), "sess-1");
      EXPECT_EQ(elsewhere.ConnectionCount(), 0u);
    }
  }
}

TEST_F(MirelleWebManagerTest, AppVersionPrefersForcedLatest) {
  engine::Ref<ServerPreferences> prefs = ServerPreferences::Current();
  prefs->AppVersion = "2.0.1";
  EXPECT_EQ(MirelleWebManager::AppVersion(), "2.0.1");
  // The configured version is still 2.0.1 at this point, so the next check proves that the flag
  // takes precedence.
  prefs->ForceLatestConfig = true;
  EXPECT_EQ(MirelleWebManager::AppVersion(), "latest");
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

TEST_F(MirelleWebManagerTest, AnAttemptMadeAfterTheManagerIsGoneFailsInsteadOfReadingIt) {
  // The first attempt is refused after a while; the retry comes after the
  // manager (and with it the configuration it looked its path up in) is gone.
  ScriptedReply slow = ScriptedReply::Text("busy", 503);
  // The delay leaves time to see the request arrive and to drop the manager before the 503 calls
  // for a retry.
  slow.delay = std::chrono::milliseconds(150);
  server.Script("/api/item", slow);
  auto call = ItemCall();
  auto handle = StartCall(call);
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/api/item") == 1; }));
  DropManager();
  ASSERT_TRUE(RunUntil([&] { return handle.done(); }));
  EXPECT_TRUE(call->IsError);
  // The retry stops at the ended lifetime before anything is sent, so the text is the lifetime's
  // and not the "busy" of the first reply.
  EXPECT_EQ(call->ErrorText(), "the gateway client is gone");
  EXPECT_EQ(server.CountTo("/api/item"), 1u) << "no attempt after the manager went";
}

TEST_F(MirelleWebManagerTest, ARemedyDueAfterTheManagerIsGoneFailsInsteadOfReadingIt) {
  ScriptedReply stale = ScriptedReply::Json(R"({"success":true,"payload":{"id":1}})");
  stale.headers.emplace_back("Invalid-Config", "true");
  const ScriptedReply grant = ScriptedReply::Json(
      R"({"access_token":"access-2","refresh_token":"refresh-2","persona_id":"persona-2"})");
  const ScriptedReply session = ScriptedReply::Json(R"({"success":true,"payload":{"sessionId":"sess-2"}})");
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* remedyPath;
    ScriptedReply remedyReply;
    // Gone while the remedy's own call is out; else before the reply that names it.
    bool goneDuringRemedy;
  };
  // The last three cases drop the manager while the remedy's own call is out, the others before
  // the item reply arrives. The 409 opens a dialog and makes no call, so its path is a placeholder
  // that must receive no request.
  const std::vector<Case> cases = {
      {"401 after the manager went", ScriptedReply::Text("expired", 401), "/token", grant, false},
      {"440 after the manager went", ScriptedReply::Text("bad session", 440), "/sessions", session, false},
      {"409 after the manager went", ScriptedReply::Text("taken over", 409), "/none", grant, false},
      {"Invalid-Config after the manager went", stale, "/config", ScriptedReply::Json(ConfigJson("v2")),
       false},
      {"token refresh out when the manager went", ScriptedReply::Text("expired", 401), "/token", grant, true},
      {"session start out when the manager went", ScriptedReply::Text("bad session", 440), "/sessions",
       session, true},
      {"configuration fetch out when the manager went", stale, "/config",
       ScriptedReply::Json(ConfigJson("v2")), true},
  };
  int conflictDialogs = 0;
  auto dialogs = std::make_shared<Corvane::Test::ScriptedGatewayDialogs>();
  dialogs->sessionConflict = [&](const std::string&) { ++conflictDialogs; };
  Net::IGatewayDialogs::Install(dialogs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case drops its manager, so the next one needs a new one; the first case uses the
    // manager from SetUp.
    if (!manager) MakeManager();
    server.ClearRequests();
    // Copies, because the cases are const. The delay goes on the reply that is awaited when the
    // manager is dropped: the remedy's answer, or the item reply that would ask for the remedy.
    ScriptedReply reply = c.reply;
    ScriptedReply remedyReply = c.remedyReply;
    (c.goneDuringRemedy ? remedyReply : reply).delay = std::chrono::milliseconds(150);
    server.Script("/api/item", reply);
    server.Script(c.remedyPath, remedyReply);
    auto call = ItemCall();
    auto handle = StartCall(call);
    const char* awaited = c.goneDuringRemedy ? c.remedyPath : "/api/item";
    // Waits until the server holds the request, so that the drop falls between the request and its
    // delayed answer.
    ASSERT_TRUE(RunUntil([&] { return server.CountTo(awaited) == 1; }));
    DropManager();
    ASSERT_TRUE(RunUntil([&] { return handle.done(); }));
    EXPECT_TRUE(call->IsError);
    EXPECT_EQ(server.CountTo("/api/item"), 1u) << "no attempt after the manager went";
    // A remedy call that was already out is counted once and must not be repeated; one that was
    // not yet made must not be made.
    EXPECT_EQ(server.CountTo(c.remedyPath), c.goneDuringRemedy ? 1u : 0u)
        << "no remedy call made after the manager went";
  }
  EXPECT_EQ(conflictDialogs, 0) << "no conflict flow for a manager that is gone";
  // The callback refers to a local counter of this test, so the dialogs are taken out before it
  // goes.
  Net::IGatewayDialogs::Install(nullptr);
}

}  // namespace
}  // namespace Corvane

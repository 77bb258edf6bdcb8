/*
 * Drives the WebSocket client against a BattleServer or a separate peer process and checks the
 * events it raises, their order and what the other side saw. Events turns callbacks into short
 * strings on an I/O thread, while the test thread blocks in WaitFor and then often compares the
 * whole list, so that an extra or missing event fails too. Its handlers point back at the Events
 * object, so a test declares that object before the socket: the socket then goes first, and its
 * destructor waits for a running event.
 */
#include "platform/net/WebSocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/executor/Executor.h"
#include "platform/net/PeerProcessTestSupport.h"
#include "platform/net/TlsContext.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/TestCertificate.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

// Records a socket's events, raised on an I/O thread of the executor.
class Events {
 public:
  // An error is listed as plain "error" and its text kept apart, so lists can be compared without
  // the wording. The text is stored after the event is added, so tests wait for a later event,
  // such as the close, before reading Error().
  WebSocket::Handlers Handlers() {
    return {[this] { Add("open"); }, [this](const std::string& m) { Add("message:" + m); },
            [this](const std::string& e) { Add("error"), SetError(e); },
            [this](uint16_t code, const std::string& reason) {
              // The reason is stored before the close event is added, so a test woken by "close:"
              // already finds it.
              SetCloseReason(reason);
              Add("close:" + std::to_string(code));
            }};
  }
  // Matches by prefix: "close:" accepts any code, "close:1006" only that one. The whole history is
  // searched, so an event recorded before the call counts and a repeated wait for it returns at
  // once. False means the timeout passed without a match.
  bool WaitFor(const std::string& event, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, timeout, [&] {
      for (const auto& e : events_)
        if (e.rfind(event, 0) == 0) return true;
      return false;
    });
  }
  // Returns a copy, since the I/O thread may add an event while the caller is still comparing.
  std::vector<std::string> All() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  std::string Error() {
    std::lock_guard<std::mutex> guard(lock_);
    return error_;
  }
  std::string CloseReason() {
    std::lock_guard<std::mutex> guard(lock_);
    return closeReason_;
  }

 private:
  void Add(std::string e) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(std::move(e));
    changed_.notify_all();
  }
  void SetError(const std::string& e) {
    std::lock_guard<std::mutex> guard(lock_);
    error_ = e;
  }
  void SetCloseReason(const std::string& r) {
    std::lock_guard<std::mutex> guard(lock_);
    closeReason_ = r;
  }
  // Guards the list and both texts, which are written on an I/O thread and read on the test
  // thread.
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::string error_;
  std::string closeReason_;
};

WebSocketOptions Insecure() {
  WebSocketOptions o;
  o.allowInsecure = true;
  return o;
}

// A socket open to the server (both sides), or none.
WebSocketPtr OpenTo(const battle_server::BattleServer& server, Events& events) {
  auto socket = WebSocket::Create(server.Url(), Insecure());
  socket->SetHandlers(events.Handlers());
  socket->ConnectAsync();
  if (!events.WaitFor("open")) return nullptr;
  // The client's open event says nothing about the server's own count. Waiting for both gives a
  // test that acts through the server next, as with CutAll, a connection to act on.
  if (!server.WaitFor([](const auto& s) { return s.OpenConnections() == 1; })) return nullptr;
  return socket;
}

TEST(WebSocketTest, SendsCookiesInOrderAndExchangesTextFrames) {
  battle_server::BattleServerOptions options;
  options.waitForJoin = false;
  options.acknowledgeFor.reset();
  options.script.frames = {R"({"ID":"CoinToss","MessageIndex":0})"};
  battle_server::BattleServer server(options);
  Events events;
  auto socket = WebSocket::Create(server.Url(), Insecure());
  socket->SetHandlers(events.Handlers());
  // Set as b, then a, so that sorting the cookies by name would fail the comparison below.
  socket->SetCookie("b", "2");
  socket->SetCookie("a", "1");
  socket->ConnectAsync();
  ASSERT_TRUE(events.WaitFor("message:"));
  EXPECT_EQ(events.All().front(), "open");
  EXPECT_EQ(events.All()[1], R"(message:{"ID":"CoinToss","MessageIndex":0})");
  ASSERT_EQ(server.Handshakes().size(), 1u);
  EXPECT_EQ(server.Handshakes()[0].cookies,
            (std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"a", "1"}}));
  // Send returns once the frame is written, which is before the server need have read it, hence
  // the wait that follows.
  EXPECT_TRUE(socket->Send(R"({"ID":"RequestSkip"})"));
  ASSERT_TRUE(server.WaitFor([](const auto& s) { return s.Requests().size() == 1; }));
  EXPECT_EQ(server.Requests()[0].id, "RequestSkip");
  EXPECT_TRUE(socket->Ping(5s));
  socket->CloseAsync(CloseStatus::Away);
  ASSERT_TRUE(events.WaitFor("close:"));
  // The client's close event does not prove that the server has recorded the code yet, so its list
  // is awaited separately.
  ASSERT_TRUE(server.WaitFor([](const auto& s) { return s.ClientCloseCodes().size() == 1; }));
  EXPECT_EQ(server.ClientCloseCodes()[0], CloseStatus::Away);
  EXPECT_FALSE(socket->Send("late")) << "a closed socket refuses frames";
}

// A message past the limit is skipped as it arrives: the error handler hears
// of it, the messages before and after it come through, and the socket stays
// open. A message of exactly the limit is handed on.
TEST(WebSocketTest, AMessageTooLongIsDroppedAndTheConnectionKept) {
  // The fixed text around the padding takes 20 and 2 bytes, so this message is 20 + 1000 + 2 =
  // 1022 bytes long, and that length becomes the limit.
  const std::string atLimit = R"({"ID":"Pad","Text":")" + std::string(1000, 'a') + "\"}";
  battle_server::BattleServerOptions options;
  options.waitForJoin = false;
  options.acknowledgeFor.reset();
  // The long message has 307223 bytes. The reader takes at most 65536 at a time, so it needs at
  // least five parts and must remember between them that it is skipping. The message of exactly
  // 1022 bytes comes straight after, and would be lost if that mark were not cleared.
  options.script.frames = {R"({"ID":"First"})",
                           R"({"ID":"Long","Text":")" + std::string(300 * 1024, 'x') + "\"}", atLimit,
                           R"({"ID":"Last"})"};
  battle_server::BattleServer server(options);
  Events events;
  WebSocketOptions limited = Insecure();
  limited.maxMessageBytes = atLimit.size();
  auto socket = WebSocket::Create(server.Url(), limited);
  socket->SetHandlers(events.Handlers());
  socket->ConnectAsync();
  ASSERT_TRUE(events.WaitFor(R"(message:{"ID":"Last"})"));
  // The error stands between the first message and the one at the limit, which shows that the drop
  // is reported in its place in the stream. It arrives through onError because no too-long handler
  // is set.
  EXPECT_EQ(events.All(), (std::vector<std::string>{"open", R"(message:{"ID":"First"})", "error",
                                                    "message:" + atLimit, R"(message:{"ID":"Last"})"}));
  EXPECT_EQ(events.Error(),
            "WebSocket message dropped: longer than " + std::to_string(atLimit.size()) + " bytes");
  EXPECT_EQ(socket->ReadyState(), WebSocketState::Open);
  EXPECT_TRUE(socket->Send(R"({"ID":"RequestSkip"})")) << "the connection is kept";
  ASSERT_TRUE(server.WaitFor([](const auto& s) { return s.Requests().size() == 1; }));
  socket->CloseAsync(CloseStatus::Normal);
  ASSERT_TRUE(events.WaitFor("close:"));
}

TEST(WebSocketTest, ConnectionFailuresEndWithOneCloseEvent) {
  battle_server::BattleServer server({});
  struct Case {
    const char* name;
    std::string url;
    WebSocketOptions options;
  };
  const std::string wsUrl = server.Url();
  // The first address belongs to a running server, so only the missing allowInsecure can refuse
  // it. The other two allow plain addresses and fail for the port and the scheme instead.
  std::vector<Case> cases = {
      {"plain ws outside development", wsUrl, WebSocketOptions{}},
      {"nothing listening", "ws://127.0.0.1:1/", Insecure()},
      {"not a WebSocket address", "http://127.0.0.1/", Insecure()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Events events;
    auto socket = WebSocket::Create(c.url, c.options);
    socket->SetHandlers(events.Handlers());
    socket->ConnectAsync();
    ASSERT_TRUE(events.WaitFor("close:1006"));
    // The full list shows that a failed connection raises no open event, and that the error comes
    // before the close.
    EXPECT_EQ(events.All(), (std::vector<std::string>{"error", "close:1006"}));
  }
  EXPECT_EQ(server.ConnectionCount(), 0) << "the refused plain address never reached the server";
}

TEST(WebSocketTest, CookiesThatWouldSplitTheHandshakeFailBeforeConnecting) {
  battle_server::BattleServer server({});
  struct Case {
    const char* name;
    std::string cookie;
    std::string value;
    const char* named;
  };
  // The NUL case passes its length, 3, because a string built from the bare literal would end at
  // the NUL. A name that is itself bad is expected in escaped form: the line feed in the fifth
  // field's case reads as \x0A.
  const std::vector<Case> cases = {
      {"CR LF in a value", "X-PayloadKey", "k\r\nX-Injected: 1", "cookie \"X-PayloadKey\""},
      {"NUL in a value", "version", std::string("1\0x", 3), "cookie \"version\""},
      {"another cookie in a value", "X-Dedi-Name", "host; X-PayloadKey=forged", "cookie \"X-Dedi-Name\""},
      {"LF in a name", "a\nb", "v", "\"a\\x0Ab\""},
      {"= in a name", "a=b", "v", "\"a=b\""},
      {"empty name", "", "v", "cookie name \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Events events;
    auto socket = WebSocket::Create(server.Url(), Insecure());
    socket->SetHandlers(events.Handlers());
    // A valid cookie goes first, to show that one bad cookie stops the connection even when others
    // pass.
    socket->SetCookie("clientId", "fine");
    socket->SetCookie(c.cookie, c.value);
    socket->ConnectAsync();
    ASSERT_TRUE(events.WaitFor("close:1006"));
    EXPECT_EQ(events.All(), (std::vector<std::string>{"error", "close:1006"}));
    EXPECT_NE(events.Error().find(c.named), std::string::npos) << events.Error();
    // The value in the third case holds this word, so an error that quoted the value would be
    // caught here.
    EXPECT_EQ(events.Error().find("forged"), std::string::npos) << "values are never quoted";
  }
  EXPECT_EQ(server.ConnectionCount(), 0) << "no handshake reached the server";
}

TEST(WebSocketTest, SecureSocketsVerifyCertificateAndHostName) {
  const gateway::TestCertificate good = gateway::MakeSelfSignedCertificate("IP:127.0.0.1");
  const gateway::TestCertificate otherHost = gateway::MakeSelfSignedCertificate("DNS:elsewhere.example");
  struct Case {
    const char* name;
    // Refers to one of the two certificates above, which must outlive the table.
    const gateway::TestCertificate& served;
    bool trust;
    bool opens;
  };
  const Case cases[] = {
      {"trusted certificate for the address", good, true, true},
      {"certificate nobody trusts", good, false, false},
      {"trusted certificate for another host", otherHost, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle_server::BattleServerOptions options;
    options.certificatePem = c.served.certificatePem;
    options.privateKeyPem = c.served.privateKeyPem;
    battle_server::BattleServer server(options);
    // allowInsecure stays false, so a socket that opens here must have used a wss address.
    WebSocketOptions client;
    // The self-signed certificate is its own trust root. Without it the client falls back to the
    // process-wide context, which does not know the certificate. In the third case trust is given,
    // so the host name is what remains to refuse.
    if (c.trust) client.tls = TlsContext::Create({c.served.certificatePem});
    Events events;
    auto socket = WebSocket::Create(server.Url(), client);
    socket->SetHandlers(events.Handlers());
    socket->ConnectAsync();
    if (c.opens) {
      ASSERT_TRUE(events.WaitFor("open"));
      socket->CloseAsync();
      ASSERT_TRUE(events.WaitFor("close:"));
    } else {
      ASSERT_TRUE(events.WaitFor("close:1006"));
      EXPECT_EQ(events.All().front(), "error");
      // Tells a refused TLS handshake from a failed lookup or TCP connect, whose messages do not
      // mention TLS.
      EXPECT_NE(events.Error().find("TLS"), std::string::npos) << events.Error();
    }
  }
}

TEST(WebSocketTest, PingFailsWhenThePeerStopsAnswering) {
  battle_server::BattleServerOptions options;
  options.waitForJoin = false;
  // Gives the same plan whatever the argument, so pings go unanswered on every connection.
  options.faults = [](int32_t) {
    battle_server::FaultPlan plan;
    plan.ignorePings = true;
    return plan;
  };
  battle_server::BattleServer server(options);
  Events events;
  auto socket = OpenTo(server, events);
  ASSERT_TRUE(socket);
  // The connection itself is up, so it is the missing pong that makes Ping give up after 300 ms.
  EXPECT_FALSE(socket->Ping(300ms));
}

TEST(WebSocketTest, ServerCutRaisesAbnormalClose) {
  battle_server::BattleServerOptions options;
  options.waitForJoin = false;
  battle_server::BattleServer server(options);
  Events events;
  auto socket = OpenTo(server, events);
  ASSERT_TRUE(socket);
  // Cuts the connection without a close frame, so there is no code to report and the client raises
  // 1006.
  server.CutAll();
  ASSERT_TRUE(events.WaitFor("close:1006"));
  EXPECT_EQ(socket->ReadyState(), WebSocketState::Closed);
}

// The closing handshake against a peer of another implementation: the close
// event reports the code and reason of the first close frame received,
// whichever side began, and a frame without a code reads as 1005.
TEST(WebSocketTest, CloseReportsTheFirstCloseFrameReceived) {
  test::PeerProcess peer("websocket");
  struct Case {
    const char* name;
    std::string path;
    std::optional<std::pair<uint16_t, std::string>> clientCloses;  // empty: the peer closes first
    std::string expected;                                          // close event
    std::string reason;
  };
  // In the echo cases the client closes first and gets its own code back, such as 4003. In the
  // others the peer starts: its 4001 is passed on, while a frame without a code is turned into
  // 1005 by TakePeerClose.
  const std::vector<Case> cases = {
      {"echo of the client's own code", "/echo",
       std::pair<uint16_t, std::string>{4003, "kicked: duplicate login"}, "close:4003",
       "kicked: duplicate login"},
      {"echo of a normal close without reason", "/echo",
       std::pair<uint16_t, std::string>{CloseStatus::Normal, ""}, "close:1000", ""},
      {"the peer's code", "/server-close?code=4001&reason=server%20says%20bye", std::nullopt, "close:4001",
       "server says bye"},
      {"the peer's frame without a code", "/server-close", std::nullopt, "close:1005", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Events events;
    auto socket = WebSocket::Create(peer.Url("ws", c.path), Insecure());
    socket->SetHandlers(events.Handlers());
    socket->ConnectAsync();
    ASSERT_TRUE(events.WaitFor("open"));
    if (c.clientCloses) {
      // The echoed message proves that the connection works both ways before the client starts to
      // close it.
      ASSERT_TRUE(socket->Send("hello"));
      ASSERT_TRUE(events.WaitFor("message:hello")) << "the peer echoes";
      socket->CloseAsync(c.clientCloses->first, c.clientCloses->second);
    }
    ASSERT_TRUE(events.WaitFor("close:"));
    EXPECT_EQ(events.All().back(), c.expected);
    EXPECT_EQ(events.CloseReason(), c.reason);
    // The reader ends with an error code on a clean close as well, so this checks that it is not
    // passed on as an error event.
    EXPECT_EQ(events.Error(), "") << "a clean close raises no error";
    EXPECT_EQ(socket->ReadyState(), WebSocketState::Closed);
  }
}

// The client offers no subprotocol and no extension, so a reply naming one
// fails the connection; a reply naming none opens it.
TEST(WebSocketTest, AHandshakeReplyChoosingWhatWasNotOfferedFailsTheConnection) {
  test::PeerProcess peer("websocket");
  struct Case {
    const char* name;
    std::string query;  // headers the peer adds to its reply
    const char* named;  // in the error; empty: the socket opens
  };
  // The peer decodes the query into header fields, so %3B%20 becomes a semicolon and a blank, and
  // %3D an equals sign. Only blanks, tabs and commas at the ends are trimmed, so the parameters
  // stay in the quoted text. Empty headers name nothing, and the socket opens.
  const std::vector<Case> cases = {
      {"nothing chosen", "", ""},
      {"a subprotocol", "?Sec-WebSocket-Protocol=chat", "subprotocol \"chat\""},
      {"an extension", "?Sec-WebSocket-Extensions=permessage-deflate", "extension \"permessage-deflate\""},
      {"an extension with parameters",
       "?Sec-WebSocket-Extensions=x-webkit-deflate-frame%3B%20max_window_bits%3D10",
       "extension \"x-webkit-deflate-frame; max_window_bits=10\""},
      {"empty headers", "?Sec-WebSocket-Protocol=&Sec-WebSocket-Extensions=", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Events events;
    auto socket = WebSocket::Create(peer.Url("ws", "/handshake" + c.query), Insecure());
    socket->SetHandlers(events.Handlers());
    socket->ConnectAsync();
    if (*c.named == '\0') {
      ASSERT_TRUE(events.WaitFor("open"));
      ASSERT_TRUE(socket->Send("still speaking"));
      ASSERT_TRUE(events.WaitFor("message:still speaking"));
      socket->CloseAsync();
      ASSERT_TRUE(events.WaitFor("close:"));
      EXPECT_EQ(events.All().back(), "close:1000");
    } else {
      ASSERT_TRUE(events.WaitFor("close:"));
      // The choice is checked as the handshake completes, before success is reported, so no open
      // event comes first.
      EXPECT_EQ(events.All(), (std::vector<std::string>{"error", "close:1006"}));
      EXPECT_NE(events.Error().find(c.named), std::string::npos) << events.Error();
      EXPECT_FALSE(socket->Send("late")) << "the connection never opened";
    }
  }
}

// The executor's shutdown leaves a socket where it stands: no event comes
// after it, a blocking send gives up instead of waiting for ever, and a
// socket connecting afterwards never opens.
TEST(WebSocketTest, TheExecutorsShutdownEndsSocketsWhereTheyStand) {
  battle_server::BattleServerOptions options;
  options.waitForJoin = false;
  options.acknowledgeFor.reset();
  battle_server::BattleServer server(options);
  // A separate executor, so that shutting it down leaves the process-wide one running for other
  // tests. The options hold it as a bare pointer, so it is declared before the sockets and
  // outlives them.
  platform::executor::Executor executor;
  WebSocketOptions own = Insecure();
  own.executor = &executor;
  Events events, late;
  auto socket = WebSocket::Create(server.Url(), own);
  socket->SetHandlers(events.Handlers());
  socket->ConnectAsync();
  ASSERT_TRUE(events.WaitFor("open"));
  ASSERT_TRUE(executor.Shutdown(5s));

  // Send blocks until its frame is written, and after the shutdown nothing will write it. The time
  // limit checks that it gives up promptly.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(socket->Send(R"({"ID":"RequestSkip"})"));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
  socket->CloseAsync();
  auto afterwards = WebSocket::Create(server.Url(), own);
  afterwards->SetHandlers(late.Handlers());
  afterwards->ConnectAsync();
  EXPECT_EQ(afterwards->ReadyState(), WebSocketState::Closed);
  // The absence of an event cannot be waited for, so a stray one is given 100 ms to show up before
  // the lists are compared.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(events.All(), (std::vector<std::string>{"open"}));
  EXPECT_TRUE(late.All().empty());
  EXPECT_EQ(server.ConnectionCount(), 1) << "a socket opened after the shutdown";
}

// Once the handle is gone no event is running: releasing it waits for the one
// being raised elsewhere; released inside its own event, it does not wait for
// itself.
TEST(WebSocketTest, ReleasingTheHandleWaitsForTheEventBeingRaised) {
  battle_server::BattleServerOptions options;
  options.waitForJoin = false;
  options.acknowledgeFor.reset();
  options.script.frames = {R"({"ID":"CoinToss","MessageIndex":0})"};
  battle_server::BattleServer server(options);
  {
    std::atomic<bool> entered{false}, left{false};
    auto socket = WebSocket::Create(server.Url(), Insecure());
    WebSocket::Handlers handlers;
    handlers.onMessage = [&](const std::string&) {
      entered = true;
      // Keeps the handler running long enough for the handle to be released in the middle of it.
      // If the destructor did not wait, left would still be false at the check below.
      std::this_thread::sleep_for(200ms);
      left = true;
    };
    socket->SetHandlers(std::move(handlers));
    socket->ConnectAsync();
    // Polls for at least 10 seconds in steps of 1 ms, and stops as soon as the handler has been
    // entered.
    for (int i = 0; i < 10000 && !entered; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(entered);
    socket.reset();
    EXPECT_TRUE(left) << "the handle went while its event still ran";
  }
  {
    WebSocketPtr socket = WebSocket::Create(server.Url(), Insecure());
    std::atomic<bool> released{false};
    WebSocket::Handlers handlers;
    // Drops the only handle on the I/O thread, inside the socket's own event. A destructor that
    // waited for this event to end would block for ever, and released would never be set.
    handlers.onMessage = [&](const std::string&) {
      socket.reset();
      released = true;
    };
    socket->SetHandlers(std::move(handlers));
    socket->ConnectAsync();
    for (int i = 0; i < 10000 && !released; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(released);
  }
  // Neither block calls CloseAsync, so this shows that releasing the handle is enough to end the
  // connection.
  EXPECT_TRUE(server.WaitFor([](const auto& s) { return s.OpenConnections() == 0; }))
      << "a released socket stayed open";
}

}  // namespace
}  // namespace platform::net

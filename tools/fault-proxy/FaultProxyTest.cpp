#include "tools/fault-proxy/FaultProxy.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/battle-server/BattleServer.h"
#include "tools/fault-proxy/WireFormat.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/RefusingPort.h"

namespace fault_proxy {
namespace {

using namespace std::chrono_literals;

// A blocking client on a raw socket, so a test sees exactly the bytes and
// the end (FIN, RST or nothing in time) the proxy gives it.
class RawClient {
 public:
  explicit RawClient(uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error(std::string("connect: ") + std::strerror(errno));
    }
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error(std::string("send: ") + std::strerror(errno));
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Reads into `buffer` until `enough` holds ("enough"), the peer closes
  // ("eof") or resets ("reset"), or nothing comes for `quiet` ("quiet").
  template <class Enough>
  std::string ReadUntil(Enough enough, std::chrono::milliseconds quiet = 3000ms) {
    for (;;) {
      if (enough(buffer)) return "enough";
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(quiet.count())) == 0) return "quiet";
      char chunk[4096];
      ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n == 0) return "eof";
      if (n < 0) return errno == ECONNRESET ? "reset" : std::strerror(errno);
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // The HTTP response at the front of the buffer: its head and body, taken
  // off the buffer; nullopt when the stream ended first.
  std::optional<std::pair<HttpHead, std::string>> Response(std::chrono::milliseconds quiet = 3000ms) {
    std::optional<HttpHead> head;
    auto whole = [&](const std::string& bytes) {
      head = ParseResponseHead(bytes, 1 << 16);
      return head && bytes.size() >= head->size + head->ContentLength().value_or(0);
    };
    if (ReadUntil(whole, quiet) != "enough") return std::nullopt;
    std::string body = buffer.substr(head->size, head->ContentLength().value_or(0));
    buffer.erase(0, head->size + body.size());
    return std::make_pair(*head, body);
  }

  std::string buffer;

 private:
  int fd_;
};

// A text frame as a client (masked) or a server (unmasked) sends it.
std::string TextFrame(const std::string& payload, bool masked) {
  std::string frame(1, '\x81');
  char maskBit = masked ? '\x80' : '\0';
  if (payload.size() < 126) {
    frame += static_cast<char>(maskBit | static_cast<char>(payload.size()));
  } else {
    frame += static_cast<char>(maskBit | 126);
    frame += static_cast<char>(payload.size() >> 8);
    frame += static_cast<char>(payload.size() & 0xff);
  }
  const char mask[4] = {'\x12', '\x34', '\x56', '\x78'};
  if (!masked) return frame + payload;
  frame.append(mask, 4);
  for (std::size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
  return frame;
}

const std::string kUpgrade =
    "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// The payloads of the whole data frames in `bytes`.
std::vector<std::string> Payloads(std::string_view bytes) {
  std::vector<std::string> payloads;
  while (std::optional<FrameHeader> header = ParseFrameHeader(bytes)) {
    std::size_t size = header->headerSize + header->payloadLength;
    if (bytes.size() < size) break;
    if (!header->Control()) payloads.push_back(FramePayload(*header, bytes.substr(0, size)));
    bytes.remove_prefix(size);
  }
  return payloads;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// A battle server that sends six frames at once to each connection, behind
// a proxy whose plan the test sets.
class StreamFixture : public ::testing::Test {
 protected:
  static constexpr int kFrames = 6;

  void Start(StreamPlan plan) {
    battle_server::BattleServerOptions options;
    std::string lines;
    for (int i = 0; i < kFrames; ++i) lines += "{\"ID\":\"Frame\",\"N\":" + std::to_string(i) + "}\n";
    options.script = battle_server::Script::FromJsonLines(lines);
    options.waitForJoin = false;
    options.acknowledgeFor = std::nullopt;
    server_ = std::make_unique<battle_server::BattleServer>(std::move(options));
    FaultProxyOptions proxyOptions;
    proxyOptions.upstreamPort = server_->Port();
    proxyOptions.streams = [plan](int32_t connection) { return connection == 0 ? plan : StreamPlan{}; };
    proxy_ = std::make_unique<FaultProxy>(std::move(proxyOptions));
  }

  // Opens a WebSocket through the proxy; the client holds what followed the
  // 101 head.
  std::unique_ptr<RawClient> Open() {
    auto client = std::make_unique<RawClient>(proxy_->Port());
    client->Send(kUpgrade);
    std::optional<HttpHead> head;
    client->ReadUntil(
        [&](const std::string& b) { return (head = ParseResponseHead(b, 1 << 16)).has_value(); });
    if (!head || head->status != 101) throw std::runtime_error("no upgrade: " + client->buffer);
    client->buffer.erase(0, head->size);
    return client;
  }

  static std::string Frame(int n) { return "{\"ID\":\"Frame\",\"N\":" + std::to_string(n) + "}"; }

  std::unique_ptr<battle_server::BattleServer> server_;
  std::unique_ptr<FaultProxy> proxy_;
};

TEST_F(StreamFixture, ServerFramesAreCutDelayedDuplicatedAndSwappedAsPlanned) {
  struct Case {
    const char* name;
    StreamPlan plan;
    std::vector<int> frames;  // the frames the client gets, in order
    std::string end;          // how its stream ends: "enough" (still open), "eof" or "reset"
    std::string action;       // a line of the proxy's record ("" for none)
  };
  auto plan = [](auto set) {
    StreamPlan p;
    set(p);
    return p;
  };
  const Case cases[] = {
      {"no faults", {}, {0, 1, 2, 3, 4, 5}, "enough", ""},
      {"cut before any frame",
       plan([](StreamPlan& p) { p.cutAfterServerFrames = 0; }),
       {},
       "eof",
       "connection 0: cut (close) before server frame 0"},
      {"cut after three",
       plan([](StreamPlan& p) { p.cutAfterServerFrames = 3; }),
       {0, 1, 2},
       "eof",
       "connection 0: cut (close) after server frame 2"},
      {"reset after three",
       plan([](StreamPlan& p) {
         p.cutAfterServerFrames = 3;
         p.cut = CutKind::Reset;
       }),
       {0, 1, 2},
       "reset",
       "connection 0: cut (reset) after server frame 2"},
      {"cut on a text",
       plan([](StreamPlan& p) { p.cutAfterServerFrameWith = "\"N\":4"; }),
       {0, 1, 2, 3, 4},
       "eof",
       "connection 0: cut (close) after server frame 4 (it held \"\"N\":4\")"},
      {"duplicate",
       plan([](StreamPlan& p) { p.duplicateServerFrame = 2; }),
       {0, 1, 2, 2, 3, 4, 5},
       "enough",
       "connection 0: server frame 2 sent twice"},
      {"swap",
       plan([](StreamPlan& p) { p.swapServerFrame = 1; }),
       {0, 2, 1, 3, 4, 5},
       "enough",
       "connection 0: server frame 1 sent after frame 2"},
      {"swap the last",
       plan([](StreamPlan& p) { p.swapServerFrame = 5; }),
       {0, 1, 2, 3, 4, 5},
       "enough",
       "connection 0: server frame 5 forwarded alone: no next frame within 200 ms"},
      {"duplicate then cut",
       plan([](StreamPlan& p) {
         p.duplicateServerFrame = 0;
         p.cutAfterServerFrames = 1;
       }),
       {0, 0},
       "eof",
       "connection 0: cut (close) after server frame 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.plan);
    std::unique_ptr<RawClient> client = Open();
    std::string end = client->ReadUntil(
        [&](const std::string& b) { return Payloads(b).size() == c.frames.size() && c.end == "enough"; });
    std::vector<std::string> expected;
    for (int n : c.frames) expected.push_back(Frame(n));
    EXPECT_EQ(Payloads(client->buffer), expected);
    EXPECT_EQ(end, c.end);
    // A cut reads no frame past the one it follows.
    if (c.end != "enough") {
      EXPECT_EQ(proxy_->ServerFramesRead(), std::set<int>(c.frames.begin(), c.frames.end()).size());
    }
    std::string actions = Joined(proxy_->Actions());
    if (c.action.empty()) {
      EXPECT_EQ(actions, "");
    } else {
      EXPECT_NE(actions.find(c.action + "\n"), std::string::npos) << actions;
    }
  }
}

TEST_F(StreamFixture, FramesPassByteForByteAndDelaysHoldEachFrame) {
  StreamPlan plan;
  plan.serverFrameDelay = 25ms;
  Start(plan);
  auto started = std::chrono::steady_clock::now();
  std::unique_ptr<RawClient> client = Open();
  client->ReadUntil([](const std::string& b) { return Payloads(b).size() == kFrames; });
  EXPECT_GE(std::chrono::steady_clock::now() - started, kFrames * 25ms);
  std::string sent;
  for (int i = 0; i < kFrames; ++i) sent += TextFrame(Frame(i), false);
  EXPECT_EQ(client->buffer, sent);
  // A client frame reaches the server as the client masked it.
  client->Send(TextFrame("{\"ID\":\"Ping\",\"Text\":\"" + std::string(300, 'x') + "\"}", true));
  ASSERT_TRUE(server_->WaitFor([](const battle_server::BattleServer& s) { return !s.Requests().empty(); }));
  EXPECT_EQ(server_->Requests()[0].text, "{\"ID\":\"Ping\",\"Text\":\"" + std::string(300, 'x') + "\"}");
}

TEST_F(StreamFixture, AClientFrameHoldingATextCutsAfterItPassesAndLaterConnectionsGoFree) {
  StreamPlan plan;
  plan.cutAfterClientFrameWith = "Concede";
  plan.cut = CutKind::Reset;
  Start(plan);
  std::unique_ptr<RawClient> client = Open();
  client->ReadUntil([](const std::string& b) { return Payloads(b).size() == kFrames; });
  client->Send(TextFrame("{\"ID\":\"Hello\"}", true));
  client->Send(TextFrame("{\"ID\":\"Concede\"}", true));
  EXPECT_EQ(client->ReadUntil([](const std::string&) { return false; }), "reset");
  ASSERT_TRUE(
      server_->WaitFor([](const battle_server::BattleServer& s) { return s.OpenConnections() == 0; }));
  ASSERT_EQ(server_->Requests().size(), 2u);
  EXPECT_EQ(server_->Requests()[1].text, "{\"ID\":\"Concede\"}");
  EXPECT_EQ(proxy_->Actions(),
            std::vector<std::string>{"connection 0: cut (reset) after a client frame holding \"Concede\""});
  // The plan is the first connection's: the next one streams untouched.
  std::unique_ptr<RawClient> again = Open();
  EXPECT_EQ(again->ReadUntil([](const std::string& b) { return Payloads(b).size() == kFrames; }), "enough");
  again->Send(TextFrame("{\"ID\":\"Concede\"}", true));
  ASSERT_TRUE(
      server_->WaitFor([](const battle_server::BattleServer& s) { return s.Requests().size() == 3; }));
  EXPECT_EQ(server_->OpenConnections(), 1);
  EXPECT_EQ(proxy_->ConnectionCount(), 2);
  EXPECT_EQ(proxy_->Actions().size(), 1u);
}

TEST_F(StreamFixture, OversizedFramesAndTlsAreRefusedWithTheirReason) {
  battle_server::BattleServerOptions options;
  const std::string frame = "{\"ID\":\"Frame\",\"Long\":\"" + std::string(100, 'x') + "\"}";
  options.script = battle_server::Script::FromJsonLines(frame + "\n");
  options.waitForJoin = false;
  options.acknowledgeFor = std::nullopt;
  server_ = std::make_unique<battle_server::BattleServer>(std::move(options));
  FaultProxyOptions proxyOptions;
  proxyOptions.upstreamPort = server_->Port();
  proxyOptions.maxFrameBytes = 64;
  proxy_ = std::make_unique<FaultProxy>(std::move(proxyOptions));
  std::unique_ptr<RawClient> client = Open();
  EXPECT_EQ(client->ReadUntil([](const std::string&) { return false; }), "eof");
  EXPECT_EQ(client->buffer, "");

  RawClient tls(proxy_->Port());
  tls.Send(std::string("\x16\x03\x01\x00\x05hello", 10));
  EXPECT_EQ(tls.ReadUntil([](const std::string&) { return false; }), "eof");
  EXPECT_EQ(
      proxy_->Actions(),
      (std::vector<std::string>{
          "connection 0: refused a server frame of " + std::to_string(frame.size()) + " bytes (limit 64)",
          "connection 1: refused a TLS handshake: the proxy forwards plain ws and http only",
      }));
}

// A gateway behind a proxy with HTTP faults.
class HttpFixture : public ::testing::Test {
 protected:
  void Start(std::vector<HttpFault> faults) {
    for (const char* path : {"/a", "/b", "/held", "/dropped"}) {
      gateway_.Script(path, gateway::ScriptedReply::Json(std::string("{\"path\":\"") + path + "\"}"));
    }
    gateway_.SetHandler("/echo", [](const gateway::RecordedRequest& r) {
      return gateway::ScriptedReply::Json("{\"length\":" + std::to_string(r.body.size()) + "}");
    });
    FaultProxyOptions options;
    options.upstreamPort = gateway_.port();
    options.httpFaults = std::move(faults);
    proxy_ = std::make_unique<FaultProxy>(std::move(options));
  }

  static std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  }

  gateway::GatewayServer gateway_;
  std::unique_ptr<FaultProxy> proxy_;
};

TEST_F(HttpFixture, EachCallKindTakesItsFaultOnceThenPassesOnTheSameConnection) {
  Start({{HttpFaultKind::Answer500, ""}});
  RawClient client(proxy_->Port());
  struct Step {
    std::string request;
    int status;
    std::string body;
  };
  const std::string chunked =
      "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
      "5;x=1\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: t\r\n\r\n";
  const Step steps[] = {
      {Get("/a?x=1"), 500, "fault proxy: 500 for GET /a\n"},
      {Get("/a?x=2"), 200, "{\"path\":\"/a\"}"},
      {Get("/b"), 500, "fault proxy: 500 for GET /b\n"},
      {Get("/b"), 200, "{\"path\":\"/b\"}"},
      {"POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nbody", 500,
       "fault proxy: 500 for POST /echo\n"},
      {chunked, 200, "{\"length\":11}"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.request);
    client.Send(step.request);
    auto response = client.Response();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->first.status, step.status);
    EXPECT_EQ(response->second, step.body);
  }
  EXPECT_EQ(proxy_->CallKinds(), (std::vector<std::string>{"GET /a", "GET /b", "POST /echo"}));
  EXPECT_EQ(gateway_.CountTo("/a"), 1u);
  EXPECT_EQ(proxy_->ConnectionCount(), 1);
  EXPECT_EQ(proxy_->Actions(), (std::vector<std::string>{"connection 0: GET /a answered 500",
                                                         "connection 0: GET /b answered 500",
                                                         "connection 0: POST /echo answered 500"}));
}

TEST_F(HttpFixture, HeldAndDroppedRequestsGetNoAnswerOnceAndNamedFaultsTouchOnlyTheirKind) {
  Start({{HttpFaultKind::Hold, "GET /held"}, {HttpFaultKind::Drop, "GET /dropped"}});
  {
    RawClient client(proxy_->Port());
    client.Send(Get("/held"));
    EXPECT_FALSE(client.Response(300ms));
    EXPECT_EQ(client.buffer, "");
  }
  RawClient dropped(proxy_->Port());
  dropped.Send(Get("/dropped"));
  EXPECT_EQ(dropped.ReadUntil([](const std::string&) { return false; }), "eof");
  EXPECT_EQ(dropped.buffer, "");
  RawClient client(proxy_->Port());
  for (const char* path : {"/held", "/dropped", "/a"}) {
    SCOPED_TRACE(path);
    client.Send(Get(path));
    auto response = client.Response();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->first.status, 200);
  }
  EXPECT_EQ(gateway_.CountTo("/held") + gateway_.CountTo("/dropped"), 2u);
  EXPECT_EQ(proxy_->Actions(),
            (std::vector<std::string>{"connection 0: GET /held held without an answer",
                                      "connection 1: GET /dropped dropped the connection unanswered"}));
}

TEST_F(HttpFixture, MalformedRequestsAndAMissingUpstreamAreRecorded) {
  Start({});
  RawClient bad(proxy_->Port());
  bad.Send("GET /a\r\n\r\n");
  EXPECT_EQ(bad.ReadUntil([](const std::string&) { return false; }), "eof");
  EXPECT_NE(Joined(proxy_->Actions()).find("connection 0: refused a request head: malformed request line"),
            std::string::npos);

  // Not a stopped server's port: a test running beside this one may be given it.
  const gateway::RefusingPort refusing;
  const uint16_t port = refusing.port();
  FaultProxyOptions options;
  options.upstreamPort = port;
  FaultProxy orphan(options);
  RawClient client(orphan.Port());
  client.Send(Get("/a"));
  EXPECT_EQ(client.ReadUntil([](const std::string&) { return false; }), "eof");
  ASSERT_EQ(orphan.Actions().size(), 1u);
  EXPECT_EQ(
      orphan.Actions()[0].rfind("connection 0: upstream 127.0.0.1:" + std::to_string(port) + " refused", 0),
      0u);

  options.upstreamAddress = "localhost";
  EXPECT_THROW(FaultProxy{options}, std::invalid_argument);
}

}  // namespace
}  // namespace fault_proxy

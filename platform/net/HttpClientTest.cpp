/*
 * Checks HttpClient end to end against real sockets. Most tests script replies on a GatewayServer,
 * send a request through the client, and then compare both the returned reply or HttpError and
 * what the server recorded. The later tests use separate peers, one that writes back the request
 * body as its reply and one running nginx, to cover interim replies. Requests are built by Get,
 * and tests over plain http use PlainClient or options that allow it.
 */
#include "platform/net/HttpClient.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/PeerProcessTestSupport.h"
#include "platform/net/TlsContext.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/RefusingPort.h"
#include "tools/gateway/TestCertificate.h"

namespace platform::net {
namespace {

using gateway::GatewayServer;
using gateway::ScriptedReply;

// The default options refuse http URLs, so tests against a server without a certificate need this
// client. It depends on kPlainHttpAvailable: in a shipping build these requests would be refused.
HttpClient PlainClient() {
  HttpClientOptions options;
  options.allowPlainHttp = true;
  return HttpClient(options);
}

// The method is left as HttpRequest sets it; tests that need another one assign it afterwards. The
// timeout covers the whole exchange, not each step.
HttpRequest Get(std::string url, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  HttpRequest req;
  req.url = std::move(url);
  req.timeout = timeout;
  return req;
}

// Uses a repeated header in both directions, since a client that kept headers in a map would merge
// or reorder them.
TEST(HttpClientTest, SendsHeadersInOrderAndReturnsRawReply) {
  GatewayServer server;
  ScriptedReply reply = ScriptedReply::Json(R"({"a":1})", 201);
  reply.headers.emplace_back("X-Extra", "one");
  reply.headers.emplace_back("X-Extra", "two");
  reply.gzip = true;
  server.Script("/api/items", reply);

  // The query must arrive as %26, not as a bare ampersand, which would split x into two
  // parameters.
  HttpRequest req = Get(server.Url("/api/items?x=1%26y"));
  req.method = "POST";
  req.headers.Add("B-Second", "2");
  req.headers.Add("A-First", "1");
  req.headers.Add("A-First", "again");
  req.body = "{\"k\":\"v\"}";
  HttpResponse res = PlainClient().Send(req);

  EXPECT_EQ(res.status, 201);
  // Looked up in lower case although the server sent X-Extra, so this also covers case-insensitive
  // names.
  EXPECT_EQ(res.headers.GetAll("x-extra"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(res.headers.Get("Content-Encoding"), "gzip");
  EXPECT_EQ(res.body, gateway::GzipCompress(R"({"a":1})")) << "bodies are never inflated";

  auto seen = server.RequestsTo("/api/items");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].query, "x=1%26y");
  EXPECT_EQ(seen[0].body, "{\"k\":\"v\"}");
  // The whole list is compared, so order and extra fields count too: Host first, then the caller's
  // fields as added, then the Content-Length of the 9-byte body.
  gateway::HeaderList expected = {{"Host", "127.0.0.1:" + std::to_string(server.port())},
                                  {"B-Second", "2"},
                                  {"A-First", "1"},
                                  {"A-First", "again"},
                                  {"Content-Length", "9"}};
  EXPECT_EQ(seen[0].headers, expected);
}

// Each bad case must fail before a connection is made, with a message that names the place of the
// fault but does not repeat the value. The last case is the counterpart: tabs, spaces and UTF-8
// are legal in a value and must arrive unchanged.
TEST(HttpClientTest, HeadersThatWouldSplitTheRequestAreRefusedBeforeConnecting) {
  GatewayServer server;
  server.Script("/api", ScriptedReply::Json("{}"));
  struct Case {
    const char* name;
    std::string method;
    std::string header;
    std::string value;
    const char* named;  // how the error names the fault's place; empty: the request is sent
  };
  // Written out as it stands, this value would end the request after "tok" and start a second one
  // for /steal on the same connection.
  const std::string smuggled = "tok\r\n\r\nGET /steal HTTP/1.1\r\nHost: x";
  // The NUL case passes its length, 3 + 1 + 4 = 8, because a string built from the bare literal
  // would end at the NUL and hold no fault. The expected names show the escaped form, such as
  // \x0D\x0A for CR LF.
  const std::vector<Case> cases = {
      {"CR LF in a value", "GET", "X-Session-ID", smuggled, "header \"X-Session-ID\""},
      {"LF alone in a value", "GET", "X-Token", "a\nInjected: 1", "header \"X-Token\""},
      {"CR alone in a value", "GET", "X-Token", "a\rb", "header \"X-Token\""},
      {"NUL in a value", "GET", "X-Version", std::string("1.0\0junk", 8), "header \"X-Version\""},
      {"CR LF in a name", "GET", "X-A\r\nX-B", "v", "\"X-A\\x0D\\x0AX-B\""},
      {"space in a name", "GET", "X Token", "v", "\"X Token\""},
      {"colon in a name", "GET", "X-Token:", "v", "\"X-Token:\""},
      {"empty name", "GET", "", "v", "header name \"\""},
      {"non-ASCII name", "GET", "X-T\xC3\xA9", "v", "\"X-T\\xC3\\xA9\""},
      {"method with a line", "GET /x HTTP/1.1\r\nX:", "X-Ok", "v", "method"},
      {"empty method", "", "X-Ok", "v", "method"},
      {"tabs, spaces and UTF-8 in a value", "GET", "X-Name", "Zo\xC3\xAB \tLee", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so the check below does not depend on how many connections earlier
    // cases made.
    const std::size_t connections = server.ConnectionCount();
    HttpRequest req = Get(server.Url("/api"));
    req.method = c.method;
    // A valid header comes first, so the check has to go on past it to find the bad one.
    req.headers.Add("Authorization", "Bearer secret-token");
    req.headers.Add(c.header, c.value);
    if (std::string(c.named).empty()) {
      EXPECT_EQ(PlainClient().Send(req).status, 200);
      ASSERT_EQ(server.CountTo("/api"), 1u);
      EXPECT_EQ(server.RequestsTo("/api")[0].Header(c.header), c.value);
      continue;
    }
    try {
      PlainClient().Send(req);
      ADD_FAILURE() << "the request was sent";
    } catch (const HttpError& e) {
      const std::string text = e.what();
      EXPECT_EQ(e.failure(), HttpFailure::InvalidRequest) << text;
      EXPECT_EQ(text.rfind("InvalidRequest: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.named), std::string::npos) << text;
      // "steal" occurs only in the smuggled value, so finding it would mean that the message had
      // quoted the value.
      EXPECT_EQ(text.find("steal"), std::string::npos) << "values are never quoted: " << text;
    }
    EXPECT_EQ(server.ConnectionCount(), connections) << "nothing reached the server";
  }
  EXPECT_EQ(server.CountTo("/steal"), 0u);
}

// The Location points at the same server, so a client that followed it would show up in the
// request count for /elsewhere.
TEST(HttpClientTest, RedirectIsReportedNotFollowed) {
  GatewayServer server;
  ScriptedReply moved = ScriptedReply::Text("", 302);
  moved.headers.emplace_back("Location", server.Url("/elsewhere"));
  server.Script("/old", moved);
  HttpResponse res = PlainClient().Send(Get(server.Url("/old")));
  EXPECT_EQ(res.status, 302);
  EXPECT_TRUE(res.IsRedirect());
  EXPECT_EQ(server.CountTo("/elsewhere"), 0u);
}

// One row per kind of failure, each with its own options. The row for refused plain http uses
// default options on a URL that would otherwise give a Receive failure, so the kind shows that the
// refusal came first.
TEST(HttpClientTest, FailuresWithoutReplyNameTheirKind) {
  GatewayServer server;
  server.Script("/cut", ScriptedReply::Cut());
  ScriptedReply slow = ScriptedReply::Text("late", 200);
  // The delay is twenty times the 100 ms timeout of the request, which leaves a wide margin on a
  // slow machine.
  slow.delay = std::chrono::milliseconds(2000);
  server.Script("/slow", slow);
  server.Script("/big", ScriptedReply::Text(std::string(4096, 'x'), 200));
  const gateway::RefusingPort refusing;
  const std::string closedUrl = refusing.Url("/x");

  struct Case {
    const char* name;
    HttpRequest request;
    HttpClientOptions options;
    HttpFailure failure;
    const char* text;
  };
  HttpClientOptions plain;
  plain.allowPlainHttp = true;
  HttpClientOptions small = plain;
  // The reply of /big has 4096 bytes, four times this limit.
  small.maxBodyBytes = 1024;
  std::vector<Case> cases = {
      {"cut", Get(server.Url("/cut")), plain, HttpFailure::Receive, "ReceiveFailure"},
      {"timeout", Get(server.Url("/slow"), std::chrono::milliseconds(100)), plain,
       HttpFailure::Timeout, "timed out"},
      {"refused", Get(closedUrl), plain, HttpFailure::Connect, "ConnectFailure"},
      {"plain http not allowed", Get(server.Url("/cut")), HttpClientOptions{},
       HttpFailure::InsecureRefused, "InsecureRequestRefused"},
      {"not a url", Get("::nonsense"), plain, HttpFailure::InvalidUrl, "InvalidUrl"},
      {"other scheme", Get("ftp://127.0.0.1/x"), plain, HttpFailure::InvalidUrl, "InvalidUrl"},
      {"too large", Get(server.Url("/big")), small, HttpFailure::TooLarge, "ReplyTooLarge"},
  };
  for (const auto& c : cases) {
    try {
      HttpClient(c.options).Send(c.request);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const HttpError& e) {
      EXPECT_EQ(e.failure(), c.failure) << c.name << ": " << e.what();
      // Searches the whole text rather than its start, because "timed out" stands at the end of
      // its message.
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// The same server and certificate are used twice, so the only difference between refusal and
// success is the TLS context: the default one does not know the self-signed certificate, the
// second is created from it.
TEST(HttpClientTest, TlsRefusesUntrustedCertificateAndAcceptsTrustedOne) {
  auto cert = gateway::MakeSelfSignedCertificate();
  GatewayServer server({cert.certificatePem, cert.privateKeyPem});
  server.Script("/secure", ScriptedReply::Text("hello", 200));

  try {
    HttpClient().Send(Get(server.Url("/secure")));
    ADD_FAILURE() << "an untrusted certificate was accepted";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.failure(), HttpFailure::SecureChannel) << e.what();
  }

  HttpClientOptions trusting;
  trusting.tls = TlsContext::Create({cert.certificatePem});
  HttpClient client(trusting);
  EXPECT_EQ(client.Send(Get(server.Url("/secure"))).body, "hello");
  // The first request uses the address from server.Url and this one a name, so the certificate has
  // to match both.
  std::string byName = "https://localhost:" + std::to_string(server.port()) + "/secure";
  EXPECT_EQ(client.Send(Get(byName)).body, "hello");
  EXPECT_EQ(server.CountTo("/secure"), 2u) << "the refused handshake sent no request";
}

// The certificate is trusted here, which leaves the wrong name as the reason for the failure; an
// untrusted one would fail in any case and prove nothing about names.
TEST(HttpClientTest, TlsChecksTheHostName) {
  auto cert = gateway::MakeSelfSignedCertificate("DNS:other.example");
  GatewayServer server({cert.certificatePem, cert.privateKeyPem});
  server.Script("/secure", ScriptedReply::Text("hello", 200));
  HttpClientOptions trusting;
  trusting.tls = TlsContext::Create({cert.certificatePem});
  try {
    HttpClient(trusting).Send(Get(server.Url("/secure")));
    ADD_FAILURE() << "a certificate for another host was accepted";
  } catch (const HttpError& e) {
    EXPECT_EQ(e.failure(), HttpFailure::SecureChannel) << e.what();
  }
  // Text that holds no certificate must throw rather than give a context that trusts nothing.
  EXPECT_THROW(TlsContext::Create({"not a certificate"}), std::runtime_error);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Interim (1xx) replies before the final one are read past, whatever their
// number and headers, against a plain socket server that writes back the
// request's body as its whole reply.
TEST(HttpClientTest, InterimRepliesAreReadPastToTheFinalOne) {
  // The peer returns the body of the request as its raw reply, so each case sends the bytes it
  // wants to read back.
  test::PeerProcess peer("raw-http");
  const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
  const std::string kHints = "HTTP/1.1 103 Early Hints\r\nLink: </deck.css>; rel=preload\r\n\r\n";
  struct Case {
    const char* name;
    std::string method;
    std::string reply;  // the bytes the peer writes
    // Empty when the final reply must come through; otherwise the kind of HttpError expected, and
    // the fields below are not looked at.
    std::optional<HttpFailure> failure;
    int status = 0;
    std::string body;
    std::vector<HttpField> headers;  // of the final reply
  };
  // The cut case sends only an interim reply, so the client must go on reading and then meet the
  // closed connection. The HEAD case announces 5 bytes that never come. The last case holds 3000
  // replies of 25 bytes, 75000 in all, which passes the limit of 65536 before the valid 200 is
  // reached.
  const std::vector<Case> cases = {
      {"100 Continue",
       "POST",
       kContinue + "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfinal",
       std::nullopt,
       200,
       "final",
       {{"Content-Length", "5"}}},
      {"103 Early Hints: its headers stay its own",
       "POST",
       kHints + "HTTP/1.1 201 Created\r\nContent-Length: 5\r\nX-Final: yes\r\n\r\nfinal",
       std::nullopt,
       201,
       "final",
       {{"Content-Length", "5"}, {"X-Final", "yes"}}},
      {"many interim replies, also of unregistered codes",
       "POST",
       Repeat(kContinue, 20) + "HTTP/1.1 102 Processing\r\n\r\n" + kHints + kHints +
           "HTTP/1.1 199 Whatever\r\nX-Interim: 1\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: "
           "4\r\n\r\ngone",
       std::nullopt,
       404,
       "gone",
       {{"Content-Length", "4"}}},
      {"HEAD: the final reply has no body",
       "HEAD",
       kHints + "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n",
       std::nullopt,
       200,
       "",
       {{"Content-Length", "5"}}},
      {"cut after an interim reply", "POST", kContinue, HttpFailure::Receive, 0, "", {}},
      {"protocols switched unasked",
       "POST",
       "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
       HttpFailure::Protocol,
       0,
       "",
       {}},
      {"interim replies past the header limit",
       "POST",
       Repeat(kContinue, 3000) + "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
       HttpFailure::TooLarge,
       0,
       "",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest req = Get(peer.Url("http", "/reply"));
    req.method = c.method;
    // The HEAD case carries a body too: the client sends any body that is not empty, whatever the
    // method.
    req.body = c.reply;
    try {
      HttpResponse res = PlainClient().Send(req);
      // A failed ASSERT returns from the test, so the cases after it do not run.
      ASSERT_FALSE(c.failure) << "a reply with status " << res.status;
      EXPECT_EQ(res.status, c.status);
      EXPECT_EQ(res.body, c.body);
      // Compares every field, so a Link header carried over from the 103 reply would fail here.
      EXPECT_EQ(res.headers.fields(), c.headers);
    } catch (const HttpError& e) {
      ASSERT_TRUE(c.failure) << e.what();
      EXPECT_EQ(e.failure(), *c.failure) << e.what();
    }
  }
}

// nginx answers a request that expects "100 Continue" with one before its
// final reply, even when the body came with the request.
TEST(HttpClientTest, TheContinueOfAStandardServerIsReadPast) {
  // The client sends the body at once and does not wait for the 100, so the interim reply arrives
  // when the request may already be complete.
  test::PeerProcess nginx("nginx");
  HttpRequest req = Get(nginx.Url("http", "/api/deck"));
  req.method = "POST";
  req.headers.Add("Expect", "100-continue");
  req.headers.Add("Content-Type", "application/json");
  req.body = R"({"cards":[7,7,12]})";
  const HttpResponse res = PlainClient().Send(req);
  EXPECT_EQ(res.status, 200);
  // The body and the Content-Type belong to the final reply; a client that stopped at the 100
  // would return neither.
  EXPECT_EQ(res.body, "final reply");
  EXPECT_EQ(res.headers.Get("Content-Type"), "text/plain");
}

}  // namespace
}  // namespace platform::net

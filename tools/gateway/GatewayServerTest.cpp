/*
 * Checks that replies HTTP cannot carry, and a handler that throws, reach the client as a 500 and
 * are noted in ScriptErrors, while the server keeps answering other paths. Each case is one
 * scripted path, requested over a real connection.
 */
#include "tools/gateway/GatewayServer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

namespace gateway {
namespace {

// Opens a fresh client for each request, and the timeout turns a server that hangs into a failure
// instead of a stuck test run.
platform::net::HttpResponse Get(const GatewayServer& server, const std::string& path) {
  platform::net::HttpClientOptions options;
  options.allowPlainHttp = true;
  platform::net::HttpRequest req;
  req.url = server.Url(path);
  req.timeout = std::chrono::seconds(5);
  return platform::net::HttpClient(options).Send(req);
}

TEST(GatewayServerTest, RepliesHttpForbidsAnswer500AndAreRecorded) {
  GatewayServer server;
  server.Script("/fine", ScriptedReply::Json("{}"));
  struct Case {
    const char* name;
    std::string path;
    const char* why;
  };
  // The status is valid in these two; it is the body that a 304 or a 204 may not have, so the
  // refusal comes from prepare_payload rather than from the range check.
  server.Script("/not-modified", ScriptedReply::Text("body", 304));
  server.Script("/no-content", ScriptedReply::Json("{}", 204));
  server.Script("/two-digits", ScriptedReply::Json("{}", 42));
  ScriptedReply split = ScriptedReply::Json("{}");
  // Written out unchanged, this value would end its line and start a second header.
  split.headers.emplace_back("X-Note", "a\r\nSet-Cookie: forged=1");
  server.Script("/split", split);
  ScriptedReply badName = ScriptedReply::Json("{}");
  badName.headers.emplace_back("X Bad", "v");
  server.Script("/bad-name", badName);
  server.SetHandler("/throws", [](const RecordedRequest&) -> ScriptedReply {
    throw std::runtime_error("no such account");
  });
  const std::vector<Case> cases = {
      {"304 with a body", "/not-modified", "cannot be sent"},
      {"204 with a body", "/no-content", "cannot be sent"},
      {"status outside 100-999", "/two-digits", "status 42"},
      {"header value with a line break", "/split", "header \"X-Note\""},
      {"header name with a space", "/bad-name", "header \"X Bad\""},
      {"handler that throws", "/throws", "no such account"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Get(server, c.path).status, 500);
    const std::vector<std::string> errors = server.ScriptErrors();
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 only matches at the start, so this tests the "<method> <path>: "
    // prefix.
    EXPECT_EQ(errors.back().rfind("GET " + c.path + ": ", 0), 0u) << errors.back();
    EXPECT_NE(errors.back().find(c.why), std::string::npos) << errors.back();
    EXPECT_EQ(Get(server, "/fine").status, 200) << "the server goes on serving";
  }
  // One entry a case also shows that the requests to "/fine" in between added none.
  EXPECT_EQ(server.ScriptErrors().size(), cases.size());
  EXPECT_EQ(server.CountTo("/not-modified"), 1u) << "the request is recorded as well";
}

}  // namespace
}  // namespace gateway

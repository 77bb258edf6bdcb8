/*
 * Checks FollowRedirect on its own, without a network: one test runs a table of requests and
 * replies with the expected next request or refusal, the other covers replies that give no next
 * request. Sent and Moved build the inputs. Each request built by Sent carries an Authorization
 * header, so the result shows whether the token stayed or went.
 */
#include "platform/net/HttpRedirect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

namespace platform::net {
namespace {

// Adds Content-Type just when there is a body, which lets the table expect that header exactly
// where a body is still sent.
HttpRequest Sent(std::string method, std::string url, std::string body) {
  HttpRequest req;
  req.method = std::move(method);
  req.url = std::move(url);
  req.body = std::move(body);
  req.headers.Add("Authorization", "Bearer secret");
  if (!req.body.empty()) req.headers.Add("Content-Type", "application/json");
  return req;
}

HttpResponse Moved(int status, std::string location) {
  HttpResponse res;
  res.status = status;
  res.headers.Add("Location", std::move(location));
  return res;
}

TEST(HttpRedirectTest, FollowsWithinTheOriginAndNeverCarriesABodyOrTokenAway) {
  struct Case {
    const char* name;
    HttpRequest sent;
    HttpResponse reply;
    bool refused;
    std::string url;  // of the next request
    std::string method;
    std::string body;
    bool authorization;  // still sent
  };
  // The catch branch below searches the refusal messages for r1, so that text must not occur in
  // the origins of a refused row.
  const std::string token = "refresh_token=r1";
  // In refused rows the url, method and body stay empty: the catch branch does not read them.
  const std::vector<Case> cases = {
      {"307 POST within the origin keeps method, body and token",
       Sent("POST", "https://api.test/auth/token", token), Moved(307, "/auth/v2/token#x"), false,
       "https://api.test/auth/v2/token", "POST", token, true},
      {"same origin however written", Sent("PUT", "https://API.test:443/a", token),
       Moved(308, "https://api.TEST/b"), false, "https://api.TEST/b", "PUT", token, true},
      {"307 POST to another host is refused", Sent("POST", "https://api.test/auth/token", token),
       Moved(307, "https://elsewhere.test/collect"), true, "", "", "", false},
      {"308 PUT to another port is refused", Sent("PUT", "https://api.test/a", "{}"),
       Moved(308, "https://api.test:8443/a"), true, "", "", "", false},
      {"307 POST from http to https is another origin", Sent("POST", "http://127.0.0.1:81/a", token),
       Moved(307, "https://127.0.0.1:81/a"), true, "", "", "", false},
      {"303 after a POST to another host goes as GET without body or token",
       Sent("POST", "https://api.test/form", token), Moved(303, "https://cdn.test/done?x=1"), false,
       "https://cdn.test/done?x=1", "GET", "", false},
      {"302 of a GET to another host drops the token", Sent("GET", "https://api.test/a", ""),
       Moved(302, "https://cdn.test/a"), false, "https://cdn.test/a", "GET", "", false},
      {"https to http is refused even without a body", Sent("GET", "https://api.test/a", ""),
       Moved(301, "http://api.test/a"), true, "", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::optional<HttpRequest> next = FollowRedirect(c.sent, c.reply);
      // Reached when nothing was thrown, so a row that expects a refusal fails here. ASSERT leaves
      // the whole test, so later rows do not run then.
      ASSERT_FALSE(c.refused) << "followed to " << (next ? next->url : "nothing");
      ASSERT_TRUE(next.has_value());
      EXPECT_EQ(next->url, c.url);
      EXPECT_EQ(next->method, c.method);
      EXPECT_EQ(next->body, c.body);
      EXPECT_EQ(next->headers.Has("Authorization"), c.authorization);
      EXPECT_EQ(next->headers.Has("Content-Type"), !c.body.empty());
    } catch (const HttpError& e) {
      EXPECT_TRUE(c.refused) << e.what();
      EXPECT_EQ(e.failure(), HttpFailure::RedirectRefused);
      // With position 0, rfind can match at the start alone, so this tests the prefix.
      EXPECT_EQ(std::string(e.what()).rfind("RedirectRefused: ", 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()).find("r1"), std::string::npos) << "no body in the message";
    }
  }
}

TEST(HttpRedirectTest, AReplyWithoutAReadableLocationIsTheAnswer) {
  const HttpRequest sent = Sent("GET", "https://api.test/a", "");
  HttpResponse noLocation;
  noLocation.status = 302;
  EXPECT_FALSE(FollowRedirect(sent, noLocation));
  // The unclosed bracket makes the Location unparsable; the 200 below has a Location but is no
  // redirect status.
  EXPECT_FALSE(FollowRedirect(sent, Moved(302, "http://[bad")));
  EXPECT_FALSE(FollowRedirect(sent, Moved(200, "/b")));
}

}  // namespace
}  // namespace platform::net

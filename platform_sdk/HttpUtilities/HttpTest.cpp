/*
 * These tests run Http against a scripted local server and check both what the caller receives and
 * what the server saw. Handlers made by Sequence record arrival times on the engine's clock, which
 * is how retry counts and delays are verified. Failures are awaited as exception pointers and
 * unpacked by As. A few cases call the mapping functions directly, because such a reply could not
 * reach them through Send.
 */
#include "platform_sdk/HttpUtilities/Http.h"

#include <gtest/gtest.h>

#include "platform_sdk/Exceptions/ArgumentException.h"
#include "platform_sdk/Exceptions/HTTPException.h"
#include "platform_sdk/HttpUtilities/RequestException.h"
#include "platform_sdk/HttpUtilities/Urls.h"
#include "platform_sdk/Model/FailureMessage.h"
#include "platform_sdk/Model/Profile.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::HttpUtilities {
namespace {

using gateway::RecordedRequest;
using gateway::ScriptedReply;
using Testing::SdkTest;

// SdkTest supplies the server, the clock and the await helpers; this class adds scripted sequences
// and the record of their arrivals.
class HttpTest : public SdkTest {
 protected:
  std::string Url(const std::string& path) { return "https://" + server_->host() + path; }

  // A handler that answers with the replies in turn (the last one repeats)
  // and notes the engine time of each arrival.
  gateway::GatewayServer::Handler Sequence(std::vector<ScriptedReply> replies) {
    // Shared pointers are captured by value, so the handler does not depend on the fixture's own
    // members while server threads call it.
    auto times = arrivals_;
    auto state = std::make_shared<std::pair<std::mutex, std::size_t>>();
    return [times, state, replies, clock = clock_](const RecordedRequest&) {
      // One lock covers both the arrival list and the reply counter, so the two stay in step when
      // requests overlap.
      std::lock_guard lock(state->first);
      times->push_back(clock->Now());
      // Three replies are served as 0, 1, 2, 2 and so on. The list must not be empty: size() - 1
      // would wrap and the index would be out of range.
      const std::size_t i = std::min(state->second++, replies.size() - 1);
      return replies[i];
    };
  }
  // Read by the tests once the request has settled, when no further exchange of it can arrive.
  std::shared_ptr<std::vector<double>> arrivals_ = std::make_shared<std::vector<double>>();
};

// Rethrows the stored error to test its type and returns a copy, so the fields can be checked
// afterwards. A class derived from E matches too.
template <class E>
E As(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const E& ex) {
    return ex;
  } catch (const std::exception& other) {
    ADD_FAILURE() << "unexpected error: " << other.what();
  }
  // Reached after the failure is recorded: there is no E to return, so the test is ended by an
  // exception.
  throw std::logic_error("wrong error type");
}

// A 401 is repeated like any other status from 400 up, since the retry loop does not tell client
// errors from server errors.
TEST_F(HttpTest, FailedExchangesRepeatFourTimesOneSecondApart) {
  // A refresh answered 401 every time.
  gw().SetHandler("/auth/oauth/token", Sequence({ScriptedReply::Json(R"({"code":401,"error":"no"})", 401)}));
  auto p = Http::Request<Model::Profile>("POST", "Basic x", Url("/auth/oauth/token"));
  auto error = As<RequestException>(AwaitError(p));
  EXPECT_TRUE(error.IsHttpError);
  EXPECT_FALSE(error.IsNetworkError);
  EXPECT_EQ(error.StatusCode, 401);
  // The error arises before HandleResponse runs, so the body is kept as raw text and not parsed
  // into a platform error.
  EXPECT_EQ(error.Response, R"({"code":401,"error":"no"})");
  EXPECT_EQ(error.ServerMessage, "HTTP/1.1 401 Unauthorized");
  // One first exchange and three retries, each a second after the one before.
  EXPECT_EQ(*arrivals_, (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
}

// A 503 and a cut connection each use up one retry. The third exchange succeeds, so the fourth one
// allowed is never made.
TEST_F(HttpTest, RetriedUntilAnExchangeSucceeds) {
  gw().SetHandler("/p", Sequence({ScriptedReply::Text("down", 503), ScriptedReply::Cut(),
                                  ScriptedReply::Json(R"({"accountID":"a","personaID":"p"})")}));
  auto profile = Await(Http::Request<Model::Profile>("GET", "Bearer t", Url("/p")));
  ASSERT_TRUE(profile.has_value());
  EXPECT_EQ(profile->PersonaID, "p");
  EXPECT_EQ(*arrivals_, (std::vector<double>{0.0, 1.0, 2.0}));
}

TEST_F(HttpTest, NetworkFailureAfterTheRetriesIsARequestError) {
  gw().SetHandler("/cut", Sequence({ScriptedReply::Cut()}));
  auto error = As<RequestException>(AwaitError(Http::Request<Model::Ack>("GET", "Bearer t", Url("/cut"))));
  EXPECT_TRUE(error.IsNetworkError);
  EXPECT_FALSE(error.IsHttpError);
  // Zero stands for no status, because no reply arrived.
  EXPECT_EQ(error.StatusCode, 0);
  EXPECT_EQ(arrivals_->size(), 4u);
}

TEST_F(HttpTest, TimeOutEndsAnExchange) {
  ScriptedReply slow = ScriptedReply::Json("{}");
  // Far longer than the 100 millisecond limit below, so the reply cannot win the race.
  slow.delay = std::chrono::milliseconds(2000);
  gw().Script("/slow", slow);
  auto helper = Http::GetRequestHelper("GET", "Bearer t", Url("/slow"));
  helper.Timeout = std::chrono::milliseconds(100);
  // Leaves a single exchange, so the test sees one time-out with no retry delay.
  helper.Retries = 0;
  auto error = As<RequestException>(AwaitError(Http::Send(helper)));
  EXPECT_TRUE(error.IsNetworkError);
  EXPECT_EQ(error.ServerMessage, "The operation has timed out");
}

// A 3xx that is not followed resolves in Send and becomes an error only in HandleResponse, so its
// type is UnretriableHTTPException and not RequestException.
TEST_F(HttpTest, RepliesOfThreeHundredAndAboveBecomePlatformErrors) {
  // A 304 with a platform error body (mapped directly: a reply of 304 carries
  // no body on the wire).
  ResponseHelper notModified;
  notModified.StatusCode = 304;
  notModified.Text = R"({"code": 304, "grpcCode": 0, "error": "x"})";
  auto e304 = As<Exceptions::UnretriableHTTPException>(Http::GetPlatformHttpException(notModified));
  EXPECT_STREQ(e304.what(), "HTTP REQUEST FAILED");
  EXPECT_FALSE(e304.Retriable);
  EXPECT_EQ(e304.Details, (Model::HttpError{304, 0, "x"}));
  EXPECT_EQ(e304.CauseMessage(), R"(HTTP 304: {"code": 304, "grpcCode": 0, "error": "x"})");

  // Over the wire: a 300 that names no Location, with an error body.
  gw().Script("/300", ScriptedReply::Json(R"({"code": 300, "grpcCode": 0, "error": "choose"})", 300));
  auto e300 = As<Exceptions::UnretriableHTTPException>(
      AwaitError(Http::Request<Model::Profile>("GET", "Bearer t", Url("/300"))));
  EXPECT_EQ(e300.Details, (Model::HttpError{300, 0, "choose"}));
  EXPECT_EQ(e300.CauseMessage(), R"(HTTP 300: {"code": 300, "grpcCode": 0, "error": "choose"})");

  // A 302 that is no redirect (no Location) with a body that is not JSON.
  gw().Script("/302", ScriptedReply::Text("<html>moved</html>", 302));
  auto e302 = As<Exceptions::UnretriableHTTPException>(
      AwaitError(Http::Request<Model::Profile>("GET", "Bearer t", Url("/302"))));
  // The HTML cannot be read as an error record, so the details are the status, -1 and the status
  // line.
  EXPECT_EQ(e302.Details, (Model::HttpError{302, -1, "HTTP/1.1 302 Found"}));

  // 500 and above are retriable when mapped.
  ResponseHelper reply;
  // Mapped directly, because over the wire Send would retry a 503 and then reject with a
  // RequestException before any mapping.
  reply.StatusCode = 503;
  reply.Text = R"({"code":503,"grpcCode":14,"error":"busy"})";
  auto e503 = As<Exceptions::RetriableHTTPException>(Http::GetPlatformHttpException(reply));
  EXPECT_TRUE(e503.Retriable);
  EXPECT_EQ(e503.Details.error, "busy");
}

TEST_F(HttpTest, RepliesAreReadWithoutRegardToCaseAndBadJsonRejects) {
  gw().Script("/case", ScriptedReply::Json(R"({"AccountId":"a","PERSONAID":"p","extra":1})"));
  gw().Script("/empty", ScriptedReply::Json(""));
  // A number where the record has a string, so the JSON is well formed but does not fit the
  // record.
  gw().Script("/bad", ScriptedReply::Json(R"({"accountID": 5})"));
  auto p = Await(Http::Request<Model::Profile>("GET", "Bearer t", Url("/case")));
  EXPECT_EQ(p->AccountID, "a");
  EXPECT_EQ(p->PersonaID, "p");
  // An empty text is success without a record, and is never given to the JSON reader.
  EXPECT_FALSE(Await(Http::Request<Model::Profile>("GET", "Bearer t", Url("/empty"))).has_value());
  // Reading happens in the continuation, after Send has resolved, so the JsonError reaches the
  // caller as it is and causes no retry.
  auto bad = AwaitError(Http::Request<Model::Profile>("GET", "Bearer t", Url("/bad")));
  EXPECT_THROW(std::rethrow_exception(bad), platform::json::JsonError);
}

// A DELETE must keep its body, and members left empty must still be written as empty strings.
TEST_F(HttpTest, RequestCarriesAuthorizationJsonBodyAndDeleteBodies) {
  gw().Script("/del", ScriptedReply::Json(""));
  Model::Profile body;
  body.AccountID = "a1";
  Await(Http::RequestWithBody(body, "DELETE", "Bearer tok", Url("/del")));
  auto seen = gw().RequestsTo("/del");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "DELETE");
  EXPECT_EQ(seen[0].Header("Authorization"), "Bearer tok");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].body, R"({"accountID":"a1","personaID":"","displayName":"","gameID":""})");
}

// Text that is not UTF-8, in a body or (percent-encoded) in the URL, is
// refused before any exchange; UTF-8 text goes out.
TEST_F(HttpTest, TextThatIsNotUtf8IsRefusedBeforeSending) {
  gw().Script("/p", ScriptedReply::Json(""));
  // An empty error means the request is expected to go out.
  struct Case {
    std::string accountID, segment, error;
  };
  // In order: a byte that never occurs in UTF-8, a three-byte character cut after two, a lone 0xEB
  // hidden by percent-encoding, a stray percent sign, and valid two-byte and four-byte characters.
  const Case cases[] = {
      {"a\xFF", "ok", "Request not sent: its body is not valid UTF-8"},
      {"\xE2\x82", "ok", "Request not sent: its body is not valid UTF-8"},
      {"ok", Http::EscapeDataString("Zo\xEB"), "Request not sent: its URL is not valid UTF-8"},
      {"ok", "50%", "Request not sent: its URL is not valid UTF-8"},
      {"Zo\xC3\xAB \xF0\x9F\x83\x8F", Http::EscapeDataString("Zo\xC3\xAB"), ""},
  };
  // Counts over all cases: it stays 0 through the four refusals and becomes 1 with the last case.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.empty() ? "UTF-8" : c.error);
    Model::Profile body;
    body.AccountID = c.accountID;
    auto reply = Http::RequestWithBody(body, "POST", "Bearer tok", Url("/p?name=" + c.segment));
    if (c.error.empty()) {
      Await(reply);
      ++sent;
    } else {
      auto error = AwaitError(reply);
      // The JSON writer may refuse a bad body itself, with its own error.
      if (c.accountID == "ok") {
        EXPECT_EQ(Testing::What(error), c.error);
        // As throws when the type differs, so the absence of an exception proves the type.
        EXPECT_NO_THROW(As<Exceptions::ArgumentException>(error));
      }
    }
    // Checked after every case, so a refused request that still reached the server shows up at
    // once.
    EXPECT_EQ(gw().Requests().size(), sent);
  }
}

// Two hops in one request: the first stays on the origin and keeps the header, the second changes
// the host and loses it.
TEST_F(HttpTest, RedirectToAnotherHostDropsAuthorization) {
  // The same server reached as "localhost" is another host to the client.
  auto& other = *server_;
  ScriptedReply sameHost = ScriptedReply::Json("", 307);
  // A relative Location resolves against the URL just requested, so the origin stays the same.
  sameHost.headers.emplace_back("Location", "/hop");
  gw().Script("/start", sameHost);
  ScriptedReply otherHost = ScriptedReply::Json("", 302);
  otherHost.headers.emplace_back("Location", "https://" + other.localhostHost() + "/end?x=1");
  gw().Script("/hop", otherHost);
  gw().Script("/end", ScriptedReply::Json(R"({"accountID":"done","personaID":"p"})"));

  auto p = Await(Http::Request<Model::Profile>("GET", "Bearer secret-jwt", Url("/start")));
  EXPECT_EQ(p->AccountID, "done");
  ASSERT_EQ(gw().CountTo("/hop"), 1u);
  EXPECT_EQ(gw().RequestsTo("/hop")[0].Header("Authorization"), "Bearer secret-jwt") << "same origin keeps it";
  auto end = gw().RequestsTo("/end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_FALSE(end[0].Header("Authorization").has_value());
  // The Host header must name the new target and not be carried over from the first request.
  EXPECT_EQ(end[0].Header("Host"), other.localhostHost());
}

TEST_F(HttpTest, RedirectFromHttpsToHttpIsRefused) {
  gateway::GatewayServer plain;  // plain http
  plain.Script("/leak", ScriptedReply::Json("{}"));
  ScriptedReply down = ScriptedReply::Json("", 301);
  down.headers.emplace_back("Location", plain.Url("/leak"));
  gw().SetHandler("/down", Sequence({down}));
  // Request sends no body, so the rule about carrying a body to another origin cannot be what
  // refuses this redirect.
  auto error = As<RequestException>(AwaitError(Http::Request<Model::Ack>("POST", "Bearer jwt", Url("/down"))));
  EXPECT_NE(std::string(error.what()).find("refused"), std::string::npos) << error.what();
  EXPECT_EQ(plain.CountTo("/leak"), 0u);
  EXPECT_EQ(arrivals_->size(), 1u) << "a refused redirect is not retried";
}

TEST_F(HttpTest, RedirectThatWouldCarryTheBodyToAnotherOriginFailsTheRequest) {
  auto& other = *server_;
  // A 307 keeps the method and the body, so following it would send the record again to the other
  // host.
  ScriptedReply away = ScriptedReply::Json("", 307);
  away.headers.emplace_back("Location", "https://" + other.localhostHost() + "/collect");
  gw().SetHandler("/token", Sequence({away}));
  gw().Script("/collect", ScriptedReply::Json("{}"));
  Model::Profile body;
  body.AccountID = "refresh-secret";
  auto error = As<RequestException>(
      AwaitError(Http::RequestWithBody(body, "POST", "Basic creds", Url("/token"))));
  EXPECT_NE(std::string(error.what()).find("body"), std::string::npos) << error.what();
  EXPECT_EQ(gw().CountTo("/collect"), 0u) << "the body was sent again";
  EXPECT_EQ(arrivals_->size(), 1u) << "a refused redirect is not retried";
}

TEST_F(HttpTest, RedirectLimitReturnsTheLastRedirect) {
  ScriptedReply loop = ScriptedReply::Json("", 302);
  loop.headers.emplace_back("Location", "/loop");
  gw().Script("/loop", loop);
  auto helper = Http::GetRequestHelper("GET", "Bearer t", Url("/loop"));
  // Three redirects followed plus the first request make the four arrivals expected below.
  helper.Redirects = 3;
  auto reply = Await(Http::Send(helper));
  EXPECT_EQ(reply.StatusCode, 302);
  EXPECT_EQ(gw().CountTo("/loop"), 4u);
  // Reaching the limit is no failure for Send; the 302 becomes an error only when the reply is
  // handled.
  EXPECT_THROW(Http::HandleResponse(reply), Exceptions::UnretriableHTTPException);
}

// The two encodings differ in the space: "%20" in a path segment, "+" in a form.
TEST(HttpEncodingTest, PathSegmentsAndFormsAreEscaped) {
  EXPECT_EQ(Http::EscapeDataString("a/b c?d=e&f#%~._-"), "a%2Fb%20c%3Fd%3De%26f%23%25~._-");
  EXPECT_EQ(Http::UrlEncode("Ann Lee"), "Ann+Lee");
  // A literal plus must become "%2B", since a bare one would be read back as a space.
  EXPECT_EQ(Http::UrlEncode("Zo\xC3\xAB+1/2"), "Zo%C3%AB%2B1%2F2");
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::HttpUtilities

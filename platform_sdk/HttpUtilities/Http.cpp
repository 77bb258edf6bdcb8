/*
 * Send refuses text that is not UTF-8, then hands the request to a background task that settles
 * the returned promise. That task repeats whole exchanges, and each exchange follows its own
 * redirects, so a retry starts again from the first URL. A resolved reply can still be a 3xx:
 * HandleResponse turns it into an exception later, in the promise's continuation. The shared state
 * is one client pointer behind a mutex, read once per request.
 */
#include "platform_sdk/HttpUtilities/Http.h"

#include <cctype>
#include <mutex>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "platform/json/JsonError.h"
#include "platform/net/HttpRedirect.h"
#include "platform/net/PercentEncoding.h"
#include "platform_sdk/Exceptions/HTTPException.h"
#include "platform_sdk/HttpUtilities/Redaction.h"
#include "platform_sdk/Exceptions/ArgumentException.h"
#include "platform_sdk/HttpUtilities/RequestException.h"
#include "platform_sdk/HttpUtilities/Utf8.h"
#include "platform_sdk/Tasks/Background.h"

namespace Brennic::Platform::Sdk::HttpUtilities {
namespace {

using platform::net::HttpClient;
using platform::net::HttpClientOptions;
using platform::net::HttpRequest;
using platform::net::HttpResponse;

// The mutex guards the pointer alone. The client is const, and running requests use it without the
// lock. The pointer stays null until the first request or SetClientOptions.
struct ClientSlot {
  std::mutex mu;
  std::shared_ptr<const HttpClient> client;
};

ClientSlot& Slot() {
  // Never deleted, so a background thread still running while the process exits does not meet a
  // destroyed mutex.
  static ClientSlot* slot = new ClientSlot();
  return *slot;
}

std::shared_ptr<const HttpClient> CurrentClient() {
  ClientSlot& s = Slot();
  std::lock_guard lock(s.mu);
  // Created under the lock, so two simultaneous first requests share one default client.
  if (!s.client) s.client = std::make_shared<const HttpClient>();
  return s.client;
}

void LogLine(const std::string& line) { engine::Debug::Log(Redact(line), engine::LogContext("Http")); }

std::string StatusLine(const HttpResponse& res) {
  std::string line = "HTTP/1.1 " + std::to_string(res.status);
  if (!res.reason.empty()) line += " " + res.reason;
  return line;
}

// One exchange with its redirects. Returns the final reply (a 3xx when the
// redirect limit is reached); throws platform::net::HttpError without a reply
// or for a redirect that may not be followed (HttpFailure::RedirectRefused).
HttpResponse Exchange(const HttpClient& client, const RequestHelper& settings, std::string& finalUrl) {
  HttpRequest req;
  req.method = settings.Method;
  req.url = settings.Uri;
  req.timeout = settings.Timeout;
  req.headers = settings.Headers;
  if (!settings.ContentType.empty()) req.headers.Set("Content-Type", settings.ContentType);
  if (settings.BodyString) req.body = *settings.BodyString;

  // The counter holds redirects already followed, so up to Redirects + 1 requests go out: with a
  // limit of 3, the fourth reply is returned whatever it is.
  for (int redirects = 0;; ++redirects) {
    if (settings.EnableDebug) {
      std::string line = "Request " + req.method + " " + req.url + "\n" + req.headers.ToString();
      if (!req.body.empty()) line += req.body;
      LogLine(line);
    }
    HttpResponse res = client.Send(req);
    if (settings.EnableDebug) LogLine("Reply " + StatusLine(res) + " from " + req.url + "\n" + res.body);
    finalUrl = req.url;
    // Tested before FollowRedirect, so a redirect at the limit is returned as a reply even if
    // following it would have been refused.
    if (redirects >= settings.Redirects) return res;
    std::optional<HttpRequest> next = platform::net::FollowRedirect(req, res);
    if (!next) return res;
    req = std::move(*next);
  }
}

// Waits on the engine's clock, the same one the tests read to check the retry times.
void SleepSeconds(double seconds) {
  auto clock = engine::Clock::Current();
  clock->SleepUntil(clock->Now() + seconds);
}

ResponseHelper ToHelper(HttpResponse&& res, std::string url) {
  ResponseHelper out;
  out.StatusCode = res.status;
  out.Text = std::move(res.body);
  out.Headers = std::move(res.headers);
  out.Url = std::move(url);
  // Set from 300 up, although only 400 and above fail an exchange: GetPlatformHttpException needs
  // this text for a 3xx whose body is no error record.
  if (res.status >= 300) out.Error = StatusLine(res);
  return out;
}

// Runs the request on the calling (background) thread and settles promise.
void RunRequest(const RequestHelper& settings, const Promise<ResponseHelper>& promise) {
  // Held for all attempts, so SetClientOptions during a retry delay does not change this request.
  auto client = CurrentClient();
  std::exception_ptr last;
  // Counts from 0, so Retries = 3 gives attempts 0 to 3, four exchanges in all.
  for (int attempt = 0;; ++attempt) {
    try {
      std::string url;
      HttpResponse res = Exchange(*client, settings, url);
      // With IgnoreHttpException even a 503 resolves on the first attempt; only network errors are
      // then repeated.
      if (res.status < 400 || settings.IgnoreHttpException) {
        promise.Resolve(ToHelper(std::move(res), std::move(url)));
        return;
      }
      const std::string line = StatusLine(res);
      last = std::make_exception_ptr(
          RequestException(true, false, res.status, line, std::move(res.body), "Request failed: " + line));
    } catch (const platform::net::HttpError& e) {
      // The redirect is refused by rule and not by chance, so the request fails without using its
      // retries.
      if (e.failure() == platform::net::HttpFailure::RedirectRefused) {
        promise.Reject(RequestException(false, true, 0, e.what(), "", e.what()));
        return;
      }
      last = std::make_exception_ptr(RequestException(false, true, 0, e.what(), "", std::string("Request failed: ") + e.what()));
    } catch (const std::exception& e) {
      // Any other standard exception is final too. It must reject here, or the promise would stay
      // unsettled.
      promise.Reject(RequestException(false, true, 0, e.what(), "", std::string("Request failed: ") + e.what()));
      return;
    }
    // Each failed attempt overwrites the stored error, so a 503 followed by a lost connection is
    // reported as the network error.
    if (attempt >= settings.Retries) {
      promise.Reject(last);
      return;
    }
    SleepSeconds(static_cast<double>(settings.RetryDelay.count()) / 1000.0);
  }
}

}  // namespace

RequestHelper Http::GetRequestHelper(const std::string& httpMethod, const std::string& authorization,
                                     const std::string& url) {
  RequestHelper helper;
  helper.Uri = url;
  helper.Method = httpMethod;
  helper.Headers.Add("Authorization", authorization);
  // Read once per helper; changing the flag later does not affect a request already prepared.
  helper.EnableDebug = EnableVerboseLogs.load();
  return helper;
}

Promise<ResponseHelper> Http::Send(RequestHelper request) {
  // Text that is not UTF-8 would go out as malformed JSON or a URL the
  // platform reads as something else: refused here, before any exchange.
  if (request.BodyString && !IsValidUtf8(*request.BodyString)) {
    return Promise<ResponseHelper>::Rejected(
        Exceptions::ArgumentException("Request not sent: its body is not valid UTF-8", "body"));
  }
  // The decoded bytes are checked because "%EB" is plain ASCII as written but decodes to a byte
  // that is not UTF-8 on its own.
  if (!IsValidUtf8AfterPercentDecoding(request.Uri)) {
    return Promise<ResponseHelper>::Rejected(
        Exceptions::ArgumentException("Request not sent: its URL is not valid UTF-8", "url"));
  }
  Promise<ResponseHelper> promise;
  // The task owns the settings, so the caller's objects may go away. The copied promise shares its
  // state with the returned one.
  Tasks::RunInBackground([request = std::move(request), promise] { RunRequest(request, promise); });
  return promise;
}

void Http::ThrowEmptyReply(const char* what) {
  throw Exceptions::PlatformException(false, std::string("empty reply to ") + what);
}

void Http::HandleResponse(const ResponseHelper& reply) {
  if (reply.StatusCode >= 300) std::rethrow_exception(GetPlatformHttpException(reply));
}

std::exception_ptr Http::GetPlatformHttpException(const ResponseHelper& reply) {
  using namespace Exceptions;
  Model::HttpError error;
  try {
    error = platform::json::Read<Model::HttpError>(reply.Text, ReadOptions());
  } catch (const std::exception&) {
    // The body is no error record, so the details come from the status line, with -1 marking the
    // absent gRPC code. The parse error becomes the cause.
    Model::HttpError details;
    details.code = static_cast<int32_t>(reply.StatusCode);
    details.error = reply.Error;
    details.grpcCode = -1;
    return std::make_exception_ptr(UnretriableHTTPException(std::current_exception(), details));
  }
  auto cause = std::make_exception_ptr(
      std::runtime_error("HTTP " + std::to_string(reply.StatusCode) + ": " + reply.Text));
  if (reply.StatusCode < 500) return std::make_exception_ptr(UnretriableHTTPException(cause, error));
  return std::make_exception_ptr(RetriableHTTPException(cause, error));
}

platform::json::ReadOptions Http::ReadOptions() {
  platform::json::ReadOptions options;
  options.caseInsensitiveMembers = true;
  return options;
}

std::string Http::EscapeDataString(std::string_view text) { return platform::net::PercentEncode(text); }
std::string Http::UrlEncode(std::string_view text) {
  return platform::net::PercentEncode(text, {.spaceAsPlus = true});
}

void Http::SetClientOptions(platform::net::HttpClientOptions options) {
  // Overrides the caller's value, and must come before the options are moved into the client.
  options.allowPlainHttp = false;
  // Built before the lock is taken, so other threads wait only for the pointer swap.
  auto client = std::make_shared<const HttpClient>(std::move(options));
  ClientSlot& s = Slot();
  std::lock_guard lock(s.mu);
  s.client = std::move(client);
}

}  // namespace Brennic::Platform::Sdk::HttpUtilities

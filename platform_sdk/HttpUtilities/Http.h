#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/promise/Promise.h"
#include "platform_sdk/HttpUtilities/RequestHelper.h"

namespace Brennic::Platform::Sdk::HttpUtilities {

using platform::promise::Promise;

// Every REST call of the SDK goes through here. Each request runs its
// exchanges on a background thread: an exchange succeeds when it ends without
// a network error and with a status below 400; otherwise it is repeated after
// RetryDelay, at most Retries more times, and then the request fails with a
// RequestException. Redirects are followed (at most Redirects) as
// platform::net::FollowRedirect says: one from https to http, or one that
// would carry the request's body to another origin, fails the request at
// once; "Authorization" is dropped when a redirect changes scheme, host or
// port. Results reach the promise's
// continuations through the promise dispatcher.
class Http {
 public:
  // The HTTP client's own request and reply logging (redacted). Nothing in
  // the SDK sets it.
  static inline std::atomic<bool> EnableVerboseLogs{false};

  // Request settings: the URL, the method, time-out 10 seconds, the
  // "Authorization" header, JSON content type, 3 retries 1 second apart, at
  // most 32 redirects, logging as EnableVerboseLogs says.
  static RequestHelper GetRequestHelper(const std::string& httpMethod, const std::string& authorization,
                                        const std::string& url);

  // Runs one request as the class comment says. A body that is not UTF-8,
  // or a URL whose percent-decoded bytes are not, is refused before anything
  // is sent: the promise rejects with an ArgumentException.
  static Promise<ResponseHelper> Send(RequestHelper request);

  // A request without a body; the reply read as T (nothing for an empty
  // reply).
  template <class T>
  static Promise<std::optional<T>> Request(const std::string& httpMethod, const std::string& authorization,
                                           const std::string& url) {
    return Send(GetRequestHelper(httpMethod, authorization, url)).Then([](const ResponseHelper& reply) {
      return HandleResponse<T>(reply);
    });
  }

  template <class TRequest>
  static Promise<void> RequestWithBody(const TRequest& request, const std::string& httpMethod,
                                       const std::string& authorization, const std::string& url) {
    return SendBody(request, GetRequestHelper(httpMethod, authorization, url)).Then([](const ResponseHelper& reply) {
      HandleResponse(reply);
    });
  }

  template <class TRequest, class TResponse>
  static Promise<std::optional<TResponse>> RequestWithBody(const TRequest& request, const std::string& httpMethod,
                                                           const std::string& authorization, const std::string& url) {
    return SendBody(request, GetRequestHelper(httpMethod, authorization, url)).Then([](const ResponseHelper& reply) {
      return HandleResponse<TResponse>(reply);
    });
  }

  // The reply's record: a status of 300 and above raises
  // GetPlatformHttpException; an empty text gives no record; text that is not
  // the record's JSON raises the reader's JsonError.
  template <class T>
  static std::optional<T> HandleResponse(const ResponseHelper& reply) {
    HandleResponse(reply);
    if (reply.Text.empty()) return std::nullopt;
    return platform::json::Read<T>(reply.Text, ReadOptions());
  }
  static void HandleResponse(const ResponseHelper& reply);

  // The record of a reply that must have one; a not-retriable
  // PlatformException "empty reply to <what>" otherwise.
  template <class T>
  static T RequireReply(const std::optional<T>& reply, const char* what) {
    if (!reply) ThrowEmptyReply(what);
    return *reply;
  }
  [[noreturn]] static void ThrowEmptyReply(const char* what);

  // The HTTPException for a reply (retriable for 500 and above).
  static std::exception_ptr GetPlatformHttpException(const ResponseHelper& reply);

  // Send with the record as the body; a record that cannot be written
  // rejects the promise (nothing is sent).
  template <class TRequest>
  static Promise<ResponseHelper> SendBody(const TRequest& request, RequestHelper helper) {
    try {
      helper.BodyString = WriteBody(request);
    } catch (...) {
      return Promise<ResponseHelper>::Rejected(std::current_exception());
    }
    return Send(std::move(helper));
  }

  // A request record as JSON: every member, nulls included.
  template <class TRequest>
  static std::string WriteBody(const TRequest& request) {
    return platform::json::Write(request);
  }
  // Platform replies match member names without regard to case.
  static platform::json::ReadOptions ReadOptions();

  // Percent-encoding of one path segment or query value (RFC 3986 unreserved
  // characters kept).
  static std::string EscapeDataString(std::string_view text);
  // Form encoding: space as "+", unreserved characters kept, the rest as "%"
  // and two hexadecimal digits.
  static std::string UrlEncode(std::string_view text);

  // The client that runs the exchanges (TLS trust, body limit). Plain http is
  // never allowed. Safe from any thread; requests already running keep the
  // client they started with.
  static void SetClientOptions(platform::net::HttpClientOptions options);
};

}  // namespace Brennic::Platform::Sdk::HttpUtilities

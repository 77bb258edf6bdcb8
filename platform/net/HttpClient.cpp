/*
 * Runs one blocking HTTP exchange from URL to parsed reply. Send checks the request first, then
 * resolves, connects, does the TLS handshake for https, and hands the open stream to WriteAndRead.
 * Every network operation goes through Exchange::Step, so all of them share one io_context and one
 * deadline. A step that fails is turned into an HttpError whose kind tells which stage was
 * reached. The connection is closed after the reply and not used again.
 */
#include "platform/net/HttpClient.h"

#include <chrono>
#include <functional>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/url/parse.hpp>

#include "platform/net/TlsContext.h"

namespace platform::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

struct Target {
  bool secure = false;
  std::string host;  // name or address, without brackets
  std::string port;
  std::string hostHeader;  // as written in the URL
  std::string target;      // path and query, escaped
};

// Path and query are copied in their escaped form, so %26 in a query does not turn into a
// separator. A fragment is left out of the target.
Target ParseHttpUrl(const std::string& url) {
  auto parsed = boost::urls::parse_uri(url);
  if (!parsed) throw HttpError(HttpFailure::InvalidUrl, "InvalidUrl: cannot parse the URL");
  Target t;
  if (parsed->scheme_id() == boost::urls::scheme::https) {
    t.secure = true;
  } else if (parsed->scheme_id() != boost::urls::scheme::http) {
    throw HttpError(HttpFailure::InvalidUrl, "InvalidUrl: only http and https are supported");
  }
  t.host = parsed->host_address();
  if (t.host.empty()) throw HttpError(HttpFailure::InvalidUrl, "InvalidUrl: the URL has no host");
  t.port = parsed->has_port() ? std::string(parsed->port()) : (t.secure ? "443" : "80");
  t.hostHeader = std::string(parsed->encoded_host_and_port());
  t.target = std::string(parsed->encoded_path());
  if (t.target.empty()) t.target = "/";
  if (parsed->has_query()) {
    t.target += "?";
    t.target += std::string(parsed->encoded_query());
  }
  return t;
}

// Runs one asynchronous step at a time on a private io_context, bounded by
// the exchange's deadline.
class Exchange {
 public:
  // The deadline is fixed once, not per step. With a timeout of 5 s, a name lookup that takes 2 s
  // leaves 3 s for everything after it.
  explicit Exchange(std::chrono::milliseconds timeout)
      : deadline_(std::chrono::steady_clock::now() + timeout) {}

  asio::io_context& ioc() { return ioc_; }

  // start(handler) begins the operation; cancel() aborts it on time-out.
  template <class Start>
  error_code Step(Start&& start, const std::function<void()>& cancel) {
    // The handler writes to these locals by reference, so Step must not leave before the handler
    // has run.
    bool done = false;
    error_code result;
    start([&](error_code ec) {
      result = ec;
      done = true;
    });
    // The previous step ended with the io_context out of work and therefore stopped; without
    // restart, run_until would return at once.
    ioc_.restart();
    ioc_.run_until(deadline_);
    // On time-out the operation is still pending. Cancelling makes it complete with an error, and
    // the second run delivers that completion while done and result still exist; only then may the
    // exception unwind them.
    if (!done) {
      cancel();
      ioc_.restart();
      ioc_.run();
      throw HttpError(HttpFailure::Timeout, "The operation has timed out");
    }
    return result;
  }

 private:
  asio::io_context ioc_;
  std::chrono::steady_clock::time_point deadline_;
};

bool IsCut(const error_code& ec) {
  return ec == http::error::end_of_stream || ec == http::error::partial_message || ec == asio::error::eof ||
         ec == asio::error::connection_reset || ec == asio::error::connection_aborted ||
         ec == asio::error::broken_pipe || ec == asio::ssl::error::stream_truncated;
}

// Fields are added one at a time, so repeated names such as Set-Cookie stay separate entries.
HttpResponse Convert(http::response<http::string_body>&& res) {
  HttpResponse out;
  out.status = static_cast<int>(res.result_int());
  out.reason = std::string(res.reason());
  for (const auto& field : res) {
    out.headers.Add(std::string(field.name_string()), std::string(field.value()));
  }
  out.body = std::move(res.body());
  return out;
}

// The largest header block of one reply, and of all its interim replies
// together.
constexpr std::size_t kHeaderLimit = 64 * 1024;

// Sorts read errors from the most specific to the most general. The limit errors and two of the
// errors in IsCut belong to Beast's HTTP category as well, so both tests have to come before the
// category test, or they would be reported as malformed replies.
void ThrowIfReadFailed(const error_code& ec) {
  if (ec == http::error::body_limit || ec == http::error::header_limit) {
    throw HttpError(HttpFailure::TooLarge, "ReplyTooLarge: the reply exceeds the size limit");
  }
  if (ec && IsCut(ec)) {
    throw HttpError(
        HttpFailure::Receive,
        "ReceiveFailure: the connection was closed before a complete reply (" + ec.message() + ")");
  }
  // end_of_stream serves only to get hold of Beast's HTTP error category; what matches here is any
  // parse error not handled above.
  if (ec && ec.category() == http::make_error_code(http::error::end_of_stream).category()) {
    throw HttpError(HttpFailure::Protocol, "ServerProtocolViolation: malformed reply (" + ec.message() + ")");
  }
  if (ec) {
    throw HttpError(HttpFailure::Receive, "ReceiveFailure: reading the reply failed (" + ec.message() + ")");
  }
}

// Works on a connected tcp::socket or on a TLS stream after its handshake. cancel must end a
// pending operation on that stream, since Step waits for its completion after a time-out.
template <class Stream>
HttpResponse WriteAndRead(Exchange& ex, Stream& stream, const std::function<void()>& cancel,
                          const Target& target, const HttpRequest& request, std::size_t maxBodyBytes) {
  http::request<http::string_body> req;
  req.version(11);
  req.method_string(request.method);
  req.target(target.target);
  // Host is set before the caller's fields, so it comes first. The loop uses insert rather than
  // set because set would replace an earlier field of the same name.
  if (!request.headers.Has("Host")) req.set(http::field::host, target.hostHeader);
  for (const auto& field : request.headers) req.insert(field.name, field.value);
  req.body() = request.body;
  // prepare_payload sets the Content-Length. An empty POST or PUT still announces a length of 0,
  // while a GET without a body gets no such header.
  if (!request.body.empty() || request.method == "POST" || request.method == "PUT" ||
      request.method == "PATCH") {
    req.prepare_payload();
  }

  error_code ec = ex.Step(
      [&](auto handler) {
        http::async_write(stream, req, [handler](error_code e, std::size_t) { handler(e); });
      },
      cancel);
  if (ec) {
    throw HttpError(HttpFailure::Send,
                    "SendFailure: the connection was lost while sending (" + ec.message() + ")");
  }

  // Interim (1xx) replies may come before the final one, any number of them;
  // each is dropped, and together they may take as many bytes as one header.
  beast::flat_buffer buffer;
  std::size_t interimBytes = 0;
  for (;;) {
    // A parser takes a single message, so each round needs a new one. The buffer lives outside the
    // loop because one read may bring in the start of the next reply, which the next parser must
    // find there.
    http::response_parser<http::string_body> parser;
    parser.body_limit(maxBodyBytes);
    parser.header_limit(kHeaderLimit);
    // A reply to HEAD may announce a Content-Length with no body behind it; without skip the
    // parser would wait for those bytes.
    if (request.method == "HEAD") parser.skip(true);
    std::size_t consumed = 0;
    ec = ex.Step(
        [&](auto handler) {
          http::async_read(stream, buffer, parser, [handler, &consumed](error_code e, std::size_t n) {
            consumed = n;
            handler(e);
          });
        },
        cancel);
    ThrowIfReadFailed(ec);
    const unsigned status = parser.get().result_int();
    if (status < 100 || status > 199) return Convert(parser.release());
    if (status == 101) {
      // The connection now speaks another protocol: a reply only to a request
      // that asked for one.
      if (request.headers.Has("Upgrade")) return Convert(parser.release());
      throw HttpError(
          HttpFailure::Protocol,
          "ServerProtocolViolation: the server switched protocols, which the request did not ask for");
    }
    // A plain "100 Continue" reply takes 25 bytes, so 2621 of them (65525 bytes) pass and the next
    // one goes over 65536. Without this sum a server could keep the loop busy until the deadline.
    interimBytes += consumed;
    if (interimBytes > kHeaderLimit) {
      throw HttpError(HttpFailure::TooLarge, "ReplyTooLarge: the interim replies exceed the size limit");
    }
  }
}

}  // namespace

// Filling in the default here lets Send use options_.tls without testing for null.
HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
  if (!options_.tls) options_.tls = TlsContext::Default();
}

HttpResponse HttpClient::Send(const HttpRequest& request) const {
  const Target target = ParseHttpUrl(request.url);
  // The first problem ends the loop. All of these checks come before the name lookup, so a refused
  // request causes no network traffic.
  std::string problem = MethodProblem(request.method);
  for (auto field = request.headers.begin(); problem.empty() && field != request.headers.end(); ++field) {
    problem = HeaderProblem(field->name, field->value);
  }
  if (!problem.empty()) throw HttpError(HttpFailure::InvalidRequest, "InvalidRequest: " + problem);
  if (!target.secure && !(options_.allowPlainHttp && kPlainHttpAvailable)) {
    throw HttpError(HttpFailure::InsecureRefused,
                    "InsecureRequestRefused: plain http is not allowed to " + target.host);
  }

  // The clock starts here. The resolver and the sockets below use the io_context inside ex, so ex
  // is declared first and destroyed last.
  Exchange ex(request.timeout);
  tcp::resolver resolver(ex.ioc());
  tcp::resolver::results_type endpoints;
  error_code ec = ex.Step(
      [&](auto handler) {
        resolver.async_resolve(target.host, target.port,
                               [&endpoints, handler](error_code e, tcp::resolver::results_type r) {
                                 endpoints = std::move(r);
                                 handler(e);
                               });
      },
      [&] { resolver.cancel(); });
  if (ec) {
    throw HttpError(HttpFailure::NameResolution,
                    "NameResolutionFailure: the host name could not be resolved: " + target.host);
  }

  if (!target.secure) {
    tcp::socket socket(ex.ioc());
    // Closing the socket makes a pending connect, write or read complete with an error, as Step
    // requires; the same lambda closes the connection after a good reply.
    auto cancel = [&] {
      error_code ignored;
      socket.close(ignored);
    };
    ec = ex.Step(
        [&](auto handler) {
          asio::async_connect(socket, endpoints,
                              [handler](error_code e, const tcp::endpoint&) { handler(e); });
        },
        cancel);
    if (ec) {
      throw HttpError(HttpFailure::Connect, "ConnectFailure: unable to connect to " + target.hostHeader +
                                                " (" + ec.message() + ")");
    }
    HttpResponse response = WriteAndRead(ex, socket, cancel, target, request, options_.maxBodyBytes);
    cancel();
    return response;
  }

  asio::ssl::stream<tcp::socket> stream(ex.ioc(), options_.tls->native());
  auto cancel = [&] {
    error_code ignored;
    stream.lowest_layer().close(ignored);
  };
  ec = ex.Step(
      [&](auto handler) {
        asio::async_connect(stream.lowest_layer(), endpoints,
                            [handler](error_code e, const tcp::endpoint&) { handler(e); });
      },
      cancel);
  if (ec) {
    throw HttpError(HttpFailure::Connect,
                    "ConnectFailure: unable to connect to " + target.hostHeader + " (" + ec.message() + ")");
  }
  // The session gets the host name after the connect and before the handshake. Exceptions are
  // converted so that a failure here looks to callers like any other TLS failure.
  try {
    TlsContext::PrepareSession(stream.native_handle(), target.host);
  } catch (const std::exception& e) {
    throw HttpError(HttpFailure::SecureChannel, std::string("SecureChannelFailure: ") + e.what());
  }
  ec =
      ex.Step([&](auto handler) { stream.async_handshake(asio::ssl::stream_base::client, handler); }, cancel);
  if (ec) {
    // A verification error says more than the general handshake error, which is used only when
    // there is no such text.
    std::string why = TlsContext::VerifyErrorText(stream.native_handle());
    if (why.empty()) why = ec.message();
    throw HttpError(HttpFailure::SecureChannel,
                    "SecureChannelFailure: TLS handshake with " + target.host + " failed: " + why);
  }
  HttpResponse response = WriteAndRead(ex, stream, cancel, target, request, options_.maxBodyBytes);
  cancel();
  return response;
}

}  // namespace platform::net

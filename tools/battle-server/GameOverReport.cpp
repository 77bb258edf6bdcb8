/*
 * Builds the JSON report of a finished match and delivers it over a blocking HTTP POST to a
 * service on the loopback address. The URL is taken apart and checked piece by piece before a
 * socket exists, so a refused URL causes no network traffic. Failures come back as text instead of
 * exceptions once the request is under way, and the empty string is reserved for a 2xx answer.
 */
#include "tools/battle-server/GameOverReport.h"

#include <chrono>
#include <string_view>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>

namespace battle_server {

std::string GameOverReportBody(const std::string& matchId, const std::vector<int32_t>& winnerIds) {
  boost::json::array winners;
  for (int32_t id : winnerIds) winners.push_back(id);
  return boost::json::serialize(boost::json::object{{"matchId", matchId}, {"winnerIds", std::move(winners)}});
}

std::string PostGameOverReport(const std::string& url, const std::string& body) {
  namespace beast = boost::beast;
  namespace http = beast::http;
  std::string_view rest = url;
  constexpr std::string_view kScheme = "http://";
  if (rest.substr(0, kScheme.size()) != kScheme) return "not an http URL: " + url;
  rest.remove_prefix(kScheme.size());
  const std::size_t slash = rest.find('/');
  const std::string_view hostPort = rest.substr(0, slash);
  const std::string target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  const std::size_t colon = hostPort.rfind(':');
  if (colon == std::string_view::npos) return "no port in " + url;
  const std::string host(hostPort.substr(0, colon));
  const std::string port(hostPort.substr(colon + 1));
  if (host != "127.0.0.1" && host != "localhost") return "not this machine: " + url;
  // Digits only, 1..65535: the port is never handed to a resolver.
  unsigned portNumber = 0;
  // The length and digit checks must run before stoul, which throws on text without digits and is
  // outside the try block. "99999" passes both and is stopped by the range check.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      (portNumber = static_cast<unsigned>(std::stoul(port))) == 0 || portNumber > 65535)
    return "not a port in " + url;
  try {
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(5));
    // Both names mean the loopback address; "localhost" is not looked up,
    // so a hosts file that maps it elsewhere cannot send the report away.
    stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(),
                                                  static_cast<unsigned short>(portNumber)));
    http::request<http::string_body> request(http::verb::post, target, 11);
    request.set(http::field::host, std::string(hostPort));
    request.set(http::field::content_type, "application/json");
    request.body() = body;
    // Sets Content-Length from the body, so it has to follow the body's assignment.
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    // The answer is already read, so an error while shutting down does not turn a delivered report
    // into a failure.
    beast::error_code ignored;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    const unsigned status = response.result_int();
    if (status < 200 || status >= 300) return "answered " + std::to_string(status) + ": " + response.body();
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace battle_server

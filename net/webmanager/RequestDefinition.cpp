#include "net/webmanager/RequestDefinition.h"

#include "platform/net/PercentEncoding.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

namespace Tolvar::WebManager {

const char* MethodName(Method m) {
  switch (m) {
    case Method::GET: return "GET";
    case Method::PUT: return "PUT";
    case Method::POST: return "POST";
    case Method::DELETE: return "DELETE";
  }
  return "GET";
}

std::string EscapeUrlPart(std::string_view text, bool pathSegment) {
  return platform::net::PercentEncode(text, {.dotSegmentsEncoded = pathSegment});
}

std::string BuildUrl(const std::string& base, const std::vector<std::string>& segments,
                     const std::vector<std::pair<std::string, std::string>>& query) {
  auto parsed = boost::urls::parse_uri_reference(base);
  if (!parsed) throw std::invalid_argument("not a URL: the base address cannot be parsed");
  boost::urls::url url(*parsed);
  if (!segments.empty()) {
    std::string path(url.encoded_path());
    if (path.empty() || path.back() != '/') path += '/';
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) path += '/';
      path += EscapeUrlPart(segments[i], true);
    }
    url.set_encoded_path(path);
  }
  if (!query.empty()) {
    std::string q;
    for (std::size_t i = 0; i < query.size(); ++i) {
      if (i > 0) q += '&';
      q += EscapeUrlPart(query[i].first, false);
      q += '=';
      q += EscapeUrlPart(query[i].second, false);
    }
    url.set_encoded_query(q);
  }
  return std::string(url.buffer());
}

std::string NewRequestId() {
  // Straight from the kernel: the ids are made on attempt threads, and the
  // TLS library's generator keeps state per thread that a detached attempt
  // still running at exit never gives back.
  unsigned char b[16];
  std::size_t got = 0;
  while (got < sizeof b) {
    const ssize_t n = ::getrandom(b + got, sizeof b - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("no random bytes for a request id");
    got += static_cast<std::size_t>(n);
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[b[i] >> 4];
    out += hex[b[i] & 15];
  }
  return out;
}

WebRequest BaseRequestDefinition::BuildRequest() {
  WebRequest request;
  request.url = UriBuilder ? UriBuilder() : std::string();
  for (auto& action : RequestBuilder) action(request);
  return request;
}

}  // namespace Tolvar::WebManager

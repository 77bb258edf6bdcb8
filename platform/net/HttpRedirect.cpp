/*
 * Turns a redirect reply into the next request in three stages: it resolves the Location against
 * the URL that was asked, rewrites method and body by status, then compares the origins of both
 * URLs. The origin checks come last, so they judge the body that would really be sent. A POST
 * answered by 303 has lost its body by then and may change host, while one answered by 307 still
 * has it and is refused.
 */
#include "platform/net/HttpRedirect.h"

#include <string>

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include "platform/net/HttpClient.h"

namespace platform::net {

namespace {

struct Origin {
  std::string scheme, host, port;
  friend bool operator==(const Origin&, const Origin&) = default;

  std::string Text() const { return scheme + "://" + host + ":" + port; }
};

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

Origin OriginOf(const boost::urls::url_view& u) {
  Origin o;
  o.scheme = Lower(std::string(u.scheme()));
  o.host = Lower(std::string(u.encoded_host()));
  if (u.has_port()) {
    o.port = std::string(u.port());
  } else {
    o.port = o.scheme == "https" ? "443" : o.scheme == "http" ? "80" : "";
  }
  return o;
}

[[noreturn]] void Refuse(const Origin& from, const Origin& to, const char* why) {
  throw HttpError(HttpFailure::RedirectRefused, "RedirectRefused: the redirect from " + from.Text() + " to " +
                                                    to.Text() + " is refused: it " + why);
}

}  // namespace

std::optional<HttpRequest> FollowRedirect(const HttpRequest& sent, const HttpResponse& reply) {
  if (!reply.IsRedirect()) return std::nullopt;
  const std::string location = reply.headers.Get("Location").value_or("");
  auto base = boost::urls::parse_uri(sent.url);
  auto ref = boost::urls::parse_uri_reference(location);
  if (!base || !ref) return std::nullopt;
  boost::urls::url target;
  if (!boost::urls::resolve(*base, *ref, target)) return std::nullopt;
  target.remove_fragment();

  HttpRequest next = sent;
  next.url = std::string(target.buffer());
  if (reply.status == 303 || ((reply.status == 301 || reply.status == 302) && sent.method == "POST")) {
    if (next.method != "HEAD") next.method = "GET";
    next.body.clear();
    next.headers.Remove("Content-Type");
  }

  const Origin from = OriginOf(*base);
  const Origin to = OriginOf(target);
  // Stands apart from the origin test because it holds even without a body. A step from http to
  // https goes on to the checks below.
  if (from.scheme == "https" && to.scheme != "https") Refuse(from, to, "would leave https");
  if (!(from == to)) {
    if (!next.body.empty()) Refuse(from, to, "would send the request's body to another origin");
    next.headers.Remove("Authorization");
  }
  return next;
}

}  // namespace platform::net

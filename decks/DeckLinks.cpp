#include "decks/DeckLinks.h"

#include <boost/url/grammar/ci_string.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/pct_string_view.hpp>
#include <boost/url/url_view.hpp>

#include "net/ServerPreferences.h"

namespace Corvane {
namespace {

// True when a segment of the path is "." or "..", written plainly or with
// escapes ("%2e%2E"), or would become one on the far side: where a server or
// proxy decodes an escaped separator ("%2F", "%5C") or decodes twice
// ("%252e"), drops a segment's parameters ("..;x") or stops at a NUL
// ("..%00") before it resolves the path. The request goes out as the link is
// written, so a dot segment there climbs out of the deck-link path whatever
// the link's prefix says. A parsed link's path is valid percent-encoding.
bool HasDotSegment(std::string_view encodedPath) {
  std::string path = boost::urls::make_pct_string_view(encodedPath)->decode();
  // Decoded again while escapes remain (bounded: each round shortens it).
  for (int round = 0; round < 3 && path.find('%') != std::string::npos; ++round) {
    const auto again = boost::urls::make_pct_string_view(path);
    if (!again) break;  // a '%' that escapes nothing: no further decoding hides a dot
    path = again->decode();
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    std::string_view segment = std::string_view(path).substr(start, end - start);
    segment = segment.substr(0, segment.find_first_of(std::string_view(";\0", 2)));
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::vector<std::string>& DeckLinks::Hosts() {
  static std::vector<std::string> hosts = {"decks.corvane.game", "decks.internal.corvane.game"};
  return hosts;
}

bool DeckLinks::IsDeckLink(std::string_view url, const std::vector<std::string>& hosts,
                           bool localEnvironment) {
  if (url.empty()) return false;
  const auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed) return false;
  const boost::urls::url_view& link = *parsed;
  const std::string_view required = localEnvironment ? "http" : "https";
  if (!boost::urls::grammar::ci_is_equal(link.scheme(), required)) return false;
  if (link.has_userinfo()) return false;  // "user@host" hides the real host from a reader
  std::string host = link.host();
  if (link.has_port()) host += ":" + std::string(link.port());
  bool known = false;
  for (const std::string& candidate : hosts)
    known = known || boost::urls::grammar::ci_is_equal(host, candidate);
  if (!known) return false;
  const std::string_view path = link.encoded_path();
  return path.starts_with(SubPath) && !HasDotSegment(path);
}

bool DeckLinks::IsDeckLink(std::string_view url) {
  return IsDeckLink(url, Hosts(), ServerPreferences::Current()->Env == Tolvar::Environment::local);
}

}  // namespace Corvane

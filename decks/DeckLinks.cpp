#include "decks/DeckLinks.h"

#include <boost/url/grammar/ci_string.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include "net/ServerPreferences.h"

namespace Corvane {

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
  return std::string_view(link.encoded_path()).starts_with(SubPath);
}

bool DeckLinks::IsDeckLink(std::string_view url) {
  return IsDeckLink(url, Hosts(), ServerPreferences::Current()->Env == Tolvar::Environment::local);
}

}  // namespace Corvane

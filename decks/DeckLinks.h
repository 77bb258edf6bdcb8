#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

// Which web addresses are deck links: absolute, with the scheme "https"
// ("http" only in the local environment), a host that is one of the
// configured deck-link hosts (ASCII case ignored) and a path that begins
// with "/deck/link" and holds no dot segment ("." or "..", plain or escaped
// as "%2e", nor one an escaped "/" or "\" would make): the link is fetched as
// it is written, and the far side resolves those segments out of the path.
// Anything else, however it is written, is no deck link.
struct DeckLinks {
  static constexpr std::string_view SubPath = "/deck/link";

  // The configured deck-link hosts, production first; host names without
  // scheme (a port may follow after ':'). Deployment settings.
  static std::vector<std::string>& Hosts();

  static bool IsDeckLink(std::string_view url, const std::vector<std::string>& hosts, bool localEnvironment);
  // With the configured hosts and the environment in force.
  static bool IsDeckLink(std::string_view url);
};

}  // namespace Corvane

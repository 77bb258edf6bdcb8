#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/CardColors.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// One hero of the roster. RequiredLeague names the league that unlocks the
// hero (empty: none). The signature cards and the store offer are kept as
// the gateway sent them, for the collection and store views that read them.
struct WayriderResponse {
  std::string WayriderId;
  std::optional<std::vector<SharedConstants::Color>> Colors;
  std::optional<std::vector<boost::json::value>> SignatureCards;
  bool Enabled = false;
  bool Owned = false;
  std::string RequiredLeague;
  boost::json::value StoreSku;
};
BOOST_DESCRIBE_STRUCT(WayriderResponse, (),
                      (WayriderId, Colors, SignatureCards, Enabled, Owned, RequiredLeague, StoreSku))
CORVANE_JSON(WayriderResponse, CamelCase | CaseInsensitive, (WayriderId, Name("id")), (Colors, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::WayriderResponse);

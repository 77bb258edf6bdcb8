#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane {

// Two-letter short ids of heroes, used in deck codes. Keys are lower-case
// hyphenated hero GUID texts and match exactly (case-sensitive); heroes
// without a short id travel under their full id.
class WayriderMapper {
 public:
  // Hero id to short id, in table order.
  static const std::vector<std::pair<std::string, std::string>>& IdToShortMap();

  // None gives ""; a hero of the table its short id; any other id itself.
  static std::string MapToShortId(const std::optional<std::string>& wayriderId);
  // "" gives none; a short id of the table its hero id; any other text itself.
  static std::optional<std::string> MapFromShortId(std::string_view shortId);
};

}  // namespace Corvane

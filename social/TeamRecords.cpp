/*
 * Extracts the number part of a team's unique name and instantiates the JSON code that the header
 * declares extern for its records.
 */
#include "social/TeamRecords.h"
#include "platform/json/Json.h"

namespace Corvane::Net {

std::string TeamSummary::TeamNumber() const {
  // An absent name has to return here, before the optional is dereferenced.
  if (!UniqueName) return {};
  const std::size_t hash = UniqueName->find('#');
  return hash == std::string::npos ? std::string() : UniqueName->substr(hash);
}

}  // namespace Corvane::Net

PLATFORM_JSON_INSTANTIATE(Corvane::Net::InviteStatus);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamHeaderInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamRosterEntry);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamInfo);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamRoster);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::TeamSummary);

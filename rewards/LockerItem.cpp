/*
 * Names locker types for the wire and instantiates the JSON code of the locker records.
 */
#include "rewards/LockerItem.h"
#include "platform/json/Json.h"

#include <boost/describe/enum_to_string.hpp>

namespace Corvane {

std::string LockerTypeName(GameConstants::LockerType type) {
  const char* name = boost::describe::enum_to_string(type, nullptr);
  // A value without a described enumerator has no name, so its decimal number is returned.
  return name ? name : std::to_string(static_cast<int32_t>(type));
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::LockerItem);
PLATFORM_JSON_INSTANTIATE(Corvane::GetLockersByTypeRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::IdRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::ClaimLockerItemsRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::ClaimLockerResponse);

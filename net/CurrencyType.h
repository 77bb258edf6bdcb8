#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>
#include "platform/json/JsonExtern.h"

namespace Corvane {

// The game currencies an item can grant or a price can ask for. 4 is
// reserved: no item uses it. Travels as a number unless a field says it goes
// by member name.
enum class CurrencyType : int32_t { Gold = 0, Gems = 1, Aether = 2, XP = 3, WRBucks = 5 };
BOOST_DESCRIBE_ENUM(CurrencyType, Gold, Gems, Aether, XP, WRBucks)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CurrencyType);

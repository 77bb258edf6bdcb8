#include "rewards/LockerItem.h"

#include <boost/describe/enum_to_string.hpp>

namespace Corvane {

std::string LockerTypeName(GameConstants::LockerType type) {
  const char* name = boost::describe::enum_to_string(type, nullptr);
  return name ? name : std::to_string(static_cast<int32_t>(type));
}

}  // namespace Corvane

#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Corvane {

// The screen's shape as the screen monitor reports it (Any until it has
// measured the screen) and as tuning assets and card graphs name it.
enum class ScreenOrientation : int32_t { Any = 0, Landscape = 1, Portrait = 2 };
BOOST_DESCRIBE_ENUM(ScreenOrientation, Any, Landscape, Portrait)

}  // namespace Corvane

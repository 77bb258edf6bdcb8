#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/math/AnimationCurve.h"

namespace Corvane {

// A move of a projectile's end point by a share of the screen.
enum class OffsetDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
BOOST_DESCRIBE_ENUM(OffsetDirection, Left, Right, Up, Down)

struct VFXOffset {
  OffsetDirection Direction = OffsetDirection::Left;
  float PercentageOfScreen = 0.0f;  // percent
};
BOOST_DESCRIBE_STRUCT(VFXOffset, (), (Direction, PercentageOfScreen))

using VFXOffsetList = std::shared_ptr<std::vector<VFXOffset>>;

// How a stop task ends the looping effects of its list.
enum class VFXKillType : int32_t {
  StopAndMoveToNextNode = 0,
  KillImmediately = 1,
  StopKillAndHoldUpNode = 2
};
BOOST_DESCRIBE_ENUM(VFXKillType, StopAndMoveToNextNode, KillImmediately, StopKillAndHoldUpNode)

// A curve parameter of a graph: none until the graph gives one (written as
// null; a curve as a list of [time, value, in tangent, out tangent]).
struct GraphCurve {
  std::optional<engine::AnimationCurve> curve;
};

}  // namespace Corvane

/*
 * Evaluates a float comparison picked at run time, judging equality by the distance between the
 * operands and order by the operands themselves.
 */
#include "common/MathUtils.h"

#include "engine/math/Mathf.h"

namespace Corvane {

bool MathUtils::Compare(SharedConstants::LogicSigns operation, float value, float toCompare) {
  using L = SharedConstants::LogicSigns;
  // A NaN operand makes the difference NaN, so EqualTo and NotEqual both come out false.
  const float difference = std::fabs(value - toCompare);
  switch (operation) {
    case L::EqualTo: return difference < engine::Mathf::Epsilon;
    case L::NotEqual: return difference > engine::Mathf::Epsilon;
    case L::LessThanEqualTo: return value <= toCompare;
    case L::LessThan: return value < toCompare;
    case L::GreaterThanEqualTo: return value >= toCompare;
    case L::GreaterThan: return value > toCompare;
  }
  return false;
}

}  // namespace Corvane

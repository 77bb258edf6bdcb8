/*
 * Does integer arithmetic in float, rounds the result and saturates it to the int32_t range. An
 * unknown operation leaves the number unchanged for the rounding step.
 */
#include "common/UtilityFunctions.h"

#include <cmath>
#include <limits>

#include "common/Log.h"

namespace Corvane {

int32_t UtilityFunctions::ToInt(float value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return std::numeric_limits<int32_t>::min();
  // The largest int32_t has no exact float, so the test uses 2^31 with >=; -2^31 is exact and
  // still converts, hence the strict < below.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t UtilityFunctions::PerformOperation(int32_t number, int32_t modifier,
                                           SharedConstants::OperationType operationType,
                                           SharedConstants::RoundOffType roundType) {
  using Op = SharedConstants::OperationType;
  using Round = SharedConstants::RoundOffType;
  // A float holds 24 significant bits, so large operands lose their low digits: 16,777,217 becomes
  // 16,777,216 before the operation.
  float x = static_cast<float>(number);
  const float m = static_cast<float>(modifier);
  switch (operationType) {
    case Op::Add: x = x + m; break;
    case Op::Subtract: x = x - m; break;
    case Op::Multiply: x = x * m; break;
    case Op::Divide:
      Tolvar::Log::Assert(modifier != 0, "Denominator value cannot be 0");
      x = x / m;
      break;
    case Op::ClampMin: x = x < m ? m : x; break;
    case Op::ClampMax: x = x > m ? m : x; break;
  }
  switch (roundType) {
    case Round::RoundUp: return ToInt(std::ceil(x));
    case Round::RoundDown: return ToInt(std::floor(x));
  }
  return number;
}

}  // namespace Corvane

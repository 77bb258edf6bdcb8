#pragma once

#include <cstdint>

#include "common/BattleEnums.h"

namespace Corvane {

// The integer operation of the card behaviour graphs.
class UtilityFunctions {
 public:
  // number (op) modifier in single precision, then rounded up or down to an
  // int. Divide by 0 asserts "Denominator value cannot be 0" and still
  // answers. Out-of-range results: infinities give INT32_MIN, NaN gives 0,
  // other values the nearest int bound. An unknown rounding returns number.
  static int32_t PerformOperation(int32_t number, int32_t modifier, SharedConstants::OperationType operationType,
                                  SharedConstants::RoundOffType roundType);
  // The float-to-int conversion described above.
  static int32_t ToInt(float value);
};

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/SharedConstants.h"

namespace Corvane {

// The tutorial battle controller's class-wide gating, written by the tutorial
// steps and read by the battle rules (who may attack, block or cast). Main
// thread only. Outside a tutorial battle (InNueMode off) nothing is gated.
class GameplayNue {
 public:
  static inline bool InNueMode = false;
  static inline bool AllEnabled = false;
  // The tutorial has lifted its restrictions.
  static inline bool OffRails = false;
  static inline bool CanAttackAll = false;
  static inline std::vector<int32_t> PawnCanAttackLivingIDs;
  static inline std::vector<int32_t> CardCanCastLivingIDs;
  // Its keys are the living ids of the pawns allowed to block.
  static inline std::map<int32_t, bool> PawnCanBlockLivingIDs;
  static inline SharedConstants::MatchType GameMode = SharedConstants::MatchType::Default;
};

}  // namespace Corvane

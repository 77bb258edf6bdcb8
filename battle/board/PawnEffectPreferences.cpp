#include "battle/board/PawnEffectPreferences.h"

#include <cstdint>

#include "engine/TypeRegistration.h"

namespace Corvane {

engine::Color PawnEffectPreferences::GetPrimaryColorColor(SharedConstants::Color color) const {
  using C = SharedConstants::Color;
  const auto has = [color](C c) { return (static_cast<int32_t>(color) & static_cast<int32_t>(c)) != 0; };
  if (has(C::White)) return EffectWhite;
  if (has(C::Blue)) return EffectBlue;
  if (has(C::Black)) return EffectBlack;
  if (has(C::Red)) return EffectRed;
  if (has(C::Green)) return EffectGreen;
  return EffectNone;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnEffectPreferences, Tolvar::PrefScriptableObject);

#pragma once

#include <boost/describe/class.hpp>

#include "app/PrefScriptableObject.h"
#include "app/SharedConstants.h"
#include "engine/math/Color.h"

namespace Corvane {

// Effect tuning of the pawns: the tint of effects by card colour.
class PawnEffectPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(PawnEffectPreferences)
 public:
  engine::Color EffectBlack = engine::Color::white();
  engine::Color EffectBlue = engine::Color::white();
  engine::Color EffectRed = engine::Color::white();
  engine::Color EffectGreen = engine::Color::white();
  engine::Color EffectWhite = engine::Color::white();
  engine::Color EffectNone = engine::Color::white();

  // The tint of the first colour of the set in the order white, blue, black,
  // red, green; EffectNone for a colourless set.
  engine::Color GetPrimaryColorColor(SharedConstants::Color color) const;

  BOOST_DESCRIBE_CLASS(PawnEffectPreferences, (Tolvar::PrefScriptableObject),
                       (EffectBlack, EffectBlue, EffectRed, EffectGreen, EffectWhite, EffectNone), (), ())
};

}  // namespace Corvane

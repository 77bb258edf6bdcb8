#pragma once

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Corvane {

// The coin flight's preferences (seconds), overridable per build by a JSON
// file named after the asset.
class RewardsPreferences : public Tolvar::PrefScriptableObject {
 public:
  engine::AnimationCurve CoinScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve CoinMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float FadeInTime = 1.0f;
  float FadeOutTime = 3.0f;
  float DelayToFadeOut = 1.0f;
  float DelayToFadein = 1.0f;
  float CoinMoveTime = 1.0f;
  float RotationsPerSec = 1.0f;
  float DelayBetweenCoins = 0.05f;
  float RandomCoinOffsetMult = 1.5f;
  BOOST_DESCRIBE_CLASS(RewardsPreferences, (Tolvar::PrefScriptableObject),
                       (CoinScaleCurve, CoinMoveCurve, FadeInTime, FadeOutTime, DelayToFadeOut, DelayToFadein,
                        CoinMoveTime, RotationsPerSec, DelayBetweenCoins, RandomCoinOffsetMult),
                       (), ())
};

// A coin that flies to its target while it shrinks and spins about its up
// axis; the flight ends after the first frame past CoinMoveTime (a coin
// without preferences or a move time of 0 or less lands on the next frame).
class RewardsCoin : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;
  engine::Ref<RewardsPreferences> Prefs;

  engine::Routine MoveFadeScale();

 private:
  engine::Ref<engine::RectTransform> rect;

  BOOST_DESCRIBE_CLASS(RewardsCoin, (engine::Behaviour), (Target, Prefs), (), ())
};

}  // namespace Corvane

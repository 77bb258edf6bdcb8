/*
 * Holds the tunable timings, curves and sizes of the outro as one preference asset. OutroScreen
 * reads them when an outro starts and uses the defaults given here when no asset is found. The
 * describe list at the end names each field, so a new field needs an entry there as well.
 */
#pragma once

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/math/AnimationCurve.h"

namespace Corvane {

// Timings of the post-match outro, in seconds. A TotalTimeToWait above 0
// replaces the wait for the winner's animation by a fixed wait.
class OutroPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(OutroPreferences)
 public:
  float BannerFadeInTime = 2.5f;
  float BannerDelayTime = 0.5f;
  float BannerFadeOutTime = 0.5f;
  // Makes the outro wait for a banner fade that outlasts the timeline; otherwise the fade runs on
  // beside the next steps.
  bool WaitOnBanner = false;
  float VignetteFadeInTime = 1.5f;
  float VignetteEndAlpha = 1;
  // Without keys the vignette rises linearly to VignetteEndAlpha.
  engine::AnimationCurve VignetteCurve{};
  float DelayAfterAnimation = 0.15f;
  float DelayDisplayName = 0.5f;
  float DelayQuestToast = 1;
  float DelayAfterWayriderAnimation = 1.5f;
  float TotalTimeToWait = 0;
  float ScreenFadeIn = 0.25f;
  float ScreenFadeOut = 1.5f;
  float LeagueProgressTime = 3;
  // LeagueProgressMultipliers is passed to the league bar only while this is set.
  bool UseMultipliersPerLeague = false;
  engine::AnimationCurve LeagueProgressMultipliers{};
  float DelayTillPromotionText = 2;
  float PromotionLeagueTextSize = 100;
  float TrophyAnimationSequenceTime = 1.5f;

  BOOST_DESCRIBE_CLASS(OutroPreferences, (Tolvar::PrefScriptableObject),
                       (BannerFadeInTime, BannerDelayTime, BannerFadeOutTime, WaitOnBanner,
                        VignetteFadeInTime, VignetteEndAlpha, VignetteCurve, DelayAfterAnimation,
                        DelayDisplayName, DelayQuestToast, DelayAfterWayriderAnimation, TotalTimeToWait,
                        ScreenFadeIn, ScreenFadeOut, LeagueProgressTime, UseMultipliersPerLeague,
                        LeagueProgressMultipliers, DelayTillPromotionText, PromotionLeagueTextSize,
                        TrophyAnimationSequenceTime),
                       (), ())
};

}  // namespace Corvane

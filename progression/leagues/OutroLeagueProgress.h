#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/SceneRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/ui/TextGraphic.h"
#include "progression/leagues/League.h"
#include "progression/quests/PostMatchProgress.h"

namespace Corvane {

// One run of the bar: from startValue to endValue out of maxValue, with the
// fill sound's pitch going from pitchStart to pitchEnd.
struct LeagueBarFill {
  float startValue = 0, endValue = 0, maxValue = 0;
  float pitchStart = 0, pitchEnd = 0;
};

// What the outro's league bar plays for one match: the gain text and one
// fill, or two across a promotion (the old league filled to the top, then
// the new league from empty). Full: the bar is set full at once, without a
// sound. None when a league of the record is not in the table.
struct LeagueBarPlan {
  std::string GainText;
  std::vector<LeagueBarFill> Fills;
  bool Full = false;
};

// The league bar of the battle's outro screen: after a won match it fills
// from the points before the match to the points after, across a league
// boundary when the player was promoted, with a looping fill sound whose
// pitch follows the fill. A span or target of 0 shows a full bar and a
// duration of 0 fills at once: nothing that is not a number reaches the
// animator or the audio parameter. Main thread only; its routine runs on
// whoever waits for it.
class OutroLeagueProgress : public engine::Behaviour {
 public:
  static constexpr const char* StartProgressFillSound = "UI_ProgressBarLoop_play";
  static constexpr const char* StopProgressFillSound = "UI_ProgressBarLoop_stop";
  static constexpr const char* PitchParameter = "UI_ProgressBarPitch";

  engine::Ref<engine::TextGraphic> _addingText;
  engine::Ref<engine::Animator> _progressAnimator;
  std::string _progressAnimatorKey = "Progress";

  // The first league of that key; with hasPromotedLeague the one after it
  // when there is one; none when no key matches.
  static std::optional<League> GetLeague(const std::string& leagueId, const std::vector<League>& leagues,
                                         bool hasPromotedLeague);
  static std::optional<LeagueBarPlan> Plan(const TrackProgress::LeagueProgress& progress,
                                           const std::vector<League>& leagues);
  // The bar's value at a ratio of the fill (0 to 1 and beyond, not clamped),
  // and the pitch there (the ratio clamped to 0..1).
  static float BarValue(const LeagueBarFill& fill, float ratio);
  static float Pitch(const LeagueBarFill& fill, float ratio);

  engine::Routine RunLeagueProgress(TrackProgress::LeagueProgress progress, std::vector<League> leagues,
                                    float time, std::optional<engine::AnimationCurve> speedMultiplier);
  engine::Routine FillBar(LeagueBarFill fill, std::optional<engine::AnimationCurve> speedMultiplier,
                          float time);

  bool SoundRunning() const { return _soundEffectRunning; }

 protected:
  void OnDestroy() override;

 private:
  void SetProgress(float value);

  bool _soundEffectRunning = false;
  // Looked up every frame by the scripted player of the road.
  engine::SceneRegistry<OutroLeagueProgress> _registered{this};

  BOOST_DESCRIBE_CLASS(OutroLeagueProgress, (engine::Behaviour), (), (),
                       (_addingText, _progressAnimator, _progressAnimatorKey))
};

}  // namespace Corvane

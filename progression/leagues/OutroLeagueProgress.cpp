/*
 * Turns one match's league record into a plan of bar fills and plays it through an animator value
 * and a looping sound. RunLeagueProgress gets the numbers from Plan, shows the object and awaits
 * FillBar once per fill, so a second fill starts after the first has stopped its sound. The
 * arithmetic sits in static functions that touch no scene object. FillBar and OnDestroy share
 * _soundEffectRunning, so a loop cut short by destruction is still stopped.
 */
#include "progression/leagues/OutroLeagueProgress.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"

ENGINE_TYPE(Corvane::OutroLeagueProgress, engine::Behaviour);

namespace Corvane {

namespace {

// A share of a whole; a whole of 0 or less (or a share that is not a number)
// is a full bar.
float Share(double part, double whole) {
  // Written as a negated comparison so that a whole that is not a number also ends here, since
  // every ordered comparison with NaN is false.
  if (!(whole > 0.0)) return 1.0f;
  const double share = part / whole;
  return std::isfinite(share) ? static_cast<float>(share) : 1.0f;
}

}  // namespace

std::optional<League> OutroLeagueProgress::GetLeague(const std::string& leagueId,
                                                     const std::vector<League>& leagues,
                                                     bool hasPromotedLeague) {
  const auto it = std::ranges::find(leagues, leagueId, &League::LeagueName);
  if (it == leagues.end()) return std::nullopt;
  // The last league stands in for its own successor, which is how Plan ends up with n == c after a
  // promotion into the top league.
  if (hasPromotedLeague && it + 1 != leagues.end()) return *(it + 1);
  return *it;
}

std::optional<LeagueBarPlan> OutroLeagueProgress::Plan(const TrackProgress::LeagueProgress& progress,
                                                       const std::vector<League>& leagues) {
  // Reaching the target exactly already counts as a promotion.
  const bool promoted = progress.FinalLeaguePoints >= progress.NextLeaguePoints;
  const std::optional<League> start = GetLeague(progress.StartId, leagues, false);
  const std::optional<League> current = GetLeague(progress.CurrentId, leagues, false);
  // After a promotion the lookup goes one league past NextId: with "gold" there and mythic above
  // it, next is mythic and the new league's span is 600 - 300.
  const std::optional<League> next = GetLeague(progress.NextId, leagues, promoted);
  if (!current) {
    Tolvar::Log::Assert(false, "Current league is null, read console above for reason");
    return std::nullopt;
  }
  if (!start || !next) {
    Tolvar::Log::Error("OutroLeagueProgress",
                       "The league progress names a league that is not in the table: " +
                           (start ? progress.NextId : progress.StartId));
    return std::nullopt;
  }
  const double s = start->LeaguePointCeiling, c = current->LeaguePointCeiling, n = next->LeaguePointCeiling;
  const double startPoints = progress.StartLeaguePoints, finalPoints = progress.FinalLeaguePoints;
  const double scaledFinal = finalPoints - s;
  const double scaledNext = n - c;
  LeagueBarPlan plan;
  // Widened to 64 bits before subtracting, so that two extreme 32-bit counts cannot overflow.
  plan.GainText =
      "+" + std::to_string(static_cast<int64_t>(progress.FinalLeaguePoints) - progress.StartLeaguePoints);
  // Silver at 100 and gold at 300: going from 120 to 180 gives end 80 and max 200, a bar from
  // 20/200 to 80/200. A promotion from 250 gives 200 for both, so the first fill ends at the top.
  const double end = promoted ? c - s : scaledFinal;
  const double max = promoted ? c - s : scaledNext;
  // Caught before any fill is built; the gain text is already set, so a full bar still shows it.
  if (end == 0.0 || max == 0.0) {
    plan.Full = true;
    return plan;
  }
  LeagueBarFill first;
  first.startValue = static_cast<float>(startPoints - s);
  first.endValue = static_cast<float>(end);
  first.maxValue = static_cast<float>(max);
  first.pitchStart = 0.0f;
  first.pitchEnd = Share(startPoints - s, end);
  plan.Fills.push_back(first);
  if (!promoted || s == n) return plan;
  LeagueBarFill second;
  second.startValue = 0.0f;
  second.endValue = static_cast<float>(finalPoints - c);
  // In the top league there is no span left, so the points gained inside it become the whole: 320
  // in a league from 300 fills 20 of 20.
  second.maxValue = static_cast<float>(n != c ? n - c : finalPoints - c);
  second.pitchStart = Share(scaledFinal, scaledNext);
  second.pitchEnd = 1.0f;
  plan.Fills.push_back(second);
  return plan;
}

float OutroLeagueProgress::BarValue(const LeagueBarFill& fill, float ratio) {
  return Share(fill.startValue + static_cast<double>(ratio) * (fill.endValue - fill.startValue),
               fill.maxValue);
}

float OutroLeagueProgress::Pitch(const LeagueBarFill& fill, float ratio) {
  // std::clamp hands a NaN ratio back unchanged, so the finite check below is still needed.
  const float t = std::clamp(ratio, 0.0f, 1.0f);
  const float pitch = fill.pitchStart + (fill.pitchEnd - fill.pitchStart) * t;
  if (std::isfinite(pitch)) return pitch;
  return std::isfinite(fill.pitchEnd) ? fill.pitchEnd : 1.0f;
}

void OutroLeagueProgress::SetProgress(float value) {
  if (_progressAnimator) _progressAnimator->SetFloat(_progressAnimatorKey, value);
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle after the first suspension.
engine::Routine OutroLeagueProgress::RunLeagueProgress(
    TrackProgress::LeagueProgress progress, std::vector<League> leagues, float time,
    std::optional<engine::AnimationCurve> speedMultiplier) {
  const std::optional<LeagueBarPlan> plan = Plan(progress, leagues);
  // Leaves before the object is activated, so a record without a plan does not make the bar
  // appear.
  if (!plan) co_return;
  gameObject().SetActive(true);
  if (_addingText) _addingText->SetText(plan->GainText);
  if (plan->Full) {
    SetProgress(1.0f);
    co_return;
  }
  for (const LeagueBarFill& fill : plan->Fills) co_await FillBar(fill, speedMultiplier, time);
}

engine::Routine OutroLeagueProgress::FillBar(LeagueBarFill fill,
                                             std::optional<engine::AnimationCurve> speedMultiplier,
                                             float time) {
  engine::AudioMiddleware::PostEvent(StartProgressFillSound, engine::Ref<engine::GameObject>(&gameObject()));
  _soundEffectRunning = true;
  const float startTime = engine::Time::time;
  // The curve is read once, at the fill's end value, so the speed stays constant for the whole
  // fill.
  const float speed = speedMultiplier ? speedMultiplier->Evaluate(fill.endValue) : 1.0f;
  float ratio = 0.0f;
  // The body runs at least once, so even a duration of 0 sets the bar and the pitch and waits a
  // frame before the sound is stopped.
  do {
    // A duration or speed that never advances fills at once.
    const float elapsed = (engine::Time::time - startTime) * speed;
    ratio = time > 0.0f && speed > 0.0f ? elapsed / time : 1.0f;
    if (!std::isfinite(ratio)) ratio = 1.0f;
    SetProgress(BarValue(fill, ratio));
    engine::AudioMiddleware::SetRTPCValue(PitchParameter, Pitch(fill, ratio),
                                          engine::Ref<engine::GameObject>(&gameObject()));
    co_await engine::NextFrame{};
  } while (ratio < 1.0f);
  // The last step usually overshoots: 0.52 s into a fill of 0.5 s is a ratio of 1.04. This puts
  // the bar exactly on its end value.
  SetProgress(BarValue(fill, 1.0f));
  engine::AudioMiddleware::PostEvent(StopProgressFillSound, engine::Ref<engine::GameObject>(&gameObject()));
  _soundEffectRunning = false;
}

// A fill interrupted halfway does not get to post its own stop, so the loop is ended here.
void OutroLeagueProgress::OnDestroy() {
  if (_soundEffectRunning)
    engine::AudioMiddleware::PostEvent(StopProgressFillSound, engine::Ref<engine::GameObject>(&gameObject()));
  _soundEffectRunning = false;
}

}  // namespace Corvane

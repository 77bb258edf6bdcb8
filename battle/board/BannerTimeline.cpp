/*
 * Moves a banner's play head on by the frame's time and decides at Duration whether it stops or
 * holds there.
 */
#include "battle/board/BannerTimeline.h"

#include "engine/Time.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void BannerTimeline::Play() {
  // The time stays as it is: after a natural end the next Update ends it again unless Stop or
  // SetTime came first.
  _playing = true;
  _paused = false;
}

void BannerTimeline::Stop() {
  _playing = false;
  _paused = false;
  _time = 0.0f;
}

void BannerTimeline::Update() {
  if (!_playing || _paused) return;
  _time += engine::Time::deltaTime;
  if (_time < Duration) return;
  _time = Duration;
  if (!HoldAtEnd) _playing = false;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::BannerTimeline, engine::Behaviour);

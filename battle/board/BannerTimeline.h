#pragma once

#include "engine/Behaviour.h"

namespace Corvane {

// A banner animation's play head: a length in seconds advanced on the scaled
// game clock once a frame while playing. At the end it stops, or holds its
// last frame when HoldAtEnd is set. The banner reads and drives only the
// play state and the time; the animation's content is the template's.
// Main thread only.
class BannerTimeline : public engine::Behaviour {
 public:
  float Duration = 1.0f;  // seconds, at least 0
  bool HoldAtEnd = false;

  void Play();
  void Pause() { _paused = true; }
  void Resume() { _paused = false; }
  void Stop();
  void SetTime(float t) { _time = t; }
  float Time() const { return _time; }
  bool IsPlaying() const { return _playing; }
  bool IsPaused() const { return _playing && _paused; }

 protected:
  void Update() override;

 private:
  float _time = 0.0f;
  bool _playing = false;
  bool _paused = false;
};

}  // namespace Corvane

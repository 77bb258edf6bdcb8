#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/ScreenOrientation.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
}

namespace Corvane {

// The single authority on the shape of the usable screen: the orientation
// (portrait when the trimmed area is higher than wide, else landscape) and,
// in forced-landscape mode, the trim to one wanted aspect ratio by black bars
// drawn by a background camera ("BackgroundCam", depth int32 min, clears to
// black, renders nothing).
//
// Rules:
// - Ratios are compared truncated to two decimals (1.7777 and 1.779 are both
//   1.77); the bars use the untruncated ratios.
// - The first computation (at creation) raises no event; each size
//   notification recomputes and raises OnDimensionsChanged one frame later,
//   whether or not the orientation flipped. Handlers run in subscription
//   order on the main thread.
// - A screen without area (a side below one pixel) is refused with one log
//   line: the values of the last good computation stay.
// - After the application quits, notifications are ignored.
class ResolutionMonitor : public engine::Behaviour {
 public:
  using Orientation = ScreenOrientation;

  // True once the screen values were computed (the orientation is not Any).
  bool Initialized = false;
  engine::Event<> OnDimensionsChanged;
  // Width / height that forced-landscape mode trims to.
  float _wantedAspectRatio = 1.7777778f;

  Orientation CurrentOrientation() const { return _currentOrientation; }
  void SetCurrentOrientation(Orientation o);

  // The part of the screen the game lays its UI out in, in pixels: the set
  // area, or the whole screen while none is set (zero size).
  engine::Rect TrimmedRect() const;
  void SetTrimmedRect(engine::Rect rect) { _trimmedRect = rect; }
  // The same area as a viewport rectangle (0..1).
  engine::Rect ClipRect() const { return _clipRect; }
  const engine::Ref<engine::Camera>& backgroundCam() const { return _backgroundCam; }

  engine::Routine UpdateValues(bool sendMessages);
  // One computation without waiting for the application (the routine's body).
  void ComputeValues();
  // The same for a screen of width x height pixels; a screen without area
  // (either side below 1) is refused with one log line and changes nothing.
  void ComputeValues(int32_t width, int32_t height);

 protected:
  // The first computation starts as the monitor is first enabled (right
  // after it wakes: a routine cannot start on a host not yet enabled).
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override;
  void OnApplicationQuit() override { _applicationQuit = true; }
  void OnDestroy() override;

 private:
  void EnsureBackgroundCamera();

  Orientation _currentOrientation = Orientation::Any;
  engine::Rect _trimmedRect;
  engine::Rect _clipRect{0.0f, 0.0f, 1.0f, 1.0f};
  bool _applicationQuit = false;
  bool _firstComputationStarted = false;
  engine::Ref<engine::Camera> _backgroundCam;

  BOOST_DESCRIBE_CLASS(ResolutionMonitor, (engine::Behaviour), (Initialized, _wantedAspectRatio), (), ())
};

}  // namespace Corvane

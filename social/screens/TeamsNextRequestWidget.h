#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane::UI::Teams {

class TeamsChatMenu;

// The chat's jump to the nearest open request above the visible rows. It
// fades in on Show and out on Hide (hidden, without input, at start); at
// most one fade runs, and a Show while fading in (or a Hide while fading
// out) changes nothing but the count badge. A fade takes _fadeAnimationTime
// for the whole way, less for the part already done. Main thread only.
class TeamsNextRequestWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _requestCountBadge, _requestBadgeVfx, _duelRequestGraphic,
      _otherRequestGraphic;
  engine::Ref<engine::TextGraphic> _requestCount;
  engine::Ref<engine::CanvasGroup> _canvas;
  // The chat it jumps in, and the button that jumps (OnNextRequest).
  engine::Ref<TeamsChatMenu> _chatMenu;
  engine::Ref<engine::Button> _button;
  float _fadeAnimationTime = 0.25f;

  void Show(int32_t requestCount, bool isDuelRequest);
  void Hide();
  void OnNextRequest();
  bool Fading() const { return _fadeRoutine.running(); }
  bool FadingIn() const { return _currentlyFadingIn; }

 protected:
  void Awake() override;

 private:
  engine::Routine Fade(bool fadeIn);
  void StartFade(bool fadeIn);

  engine::RoutineHandle _fadeRoutine;
  bool _currentlyFadingIn = false;

  BOOST_DESCRIBE_CLASS(TeamsNextRequestWidget, (engine::Behaviour),
                       (_requestCountBadge, _requestBadgeVfx, _duelRequestGraphic, _otherRequestGraphic,
                        _requestCount, _canvas, _chatMenu, _button, _fadeAnimationTime),
                       (), ())
};

}  // namespace Corvane::UI::Teams

#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class Image;
class Light;
class Renderer;
class Sprite;
class Texture2D;
}  // namespace engine

// Small scripts of effect templates and menu decorations: a flickering
// light, a looping sprite bar, a still of the screen, a frame-time brake.
namespace Corvane {

class LightFlicker : public engine::Behaviour {
 public:
  bool flicker = true;
  float flickerIntensity = 0.5f;
  float baseIntensity = 0;
  engine::Ref<engine::Light> lightComp;

 protected:
  void Awake() override;
  void Update() override;
  BOOST_DESCRIBE_CLASS(LightFlicker, (engine::Behaviour), (flicker, flickerIntensity), (), ())
};

// Cycles the bar through its sprites, one every 0.3 s, while enabled.
class ProgressBarAnimator : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 0.3f;
  std::vector<engine::Ref<engine::Sprite>> _sprites;
  engine::Ref<engine::Image> _progressBar;
  int32_t _curr = 0;
  engine::RoutineHandle _coroutine;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animate();
  BOOST_DESCRIBE_CLASS(ProgressBarAnimator, (engine::Behaviour), (_sprites, _progressBar), (), ())
};

// Once per wake, a still of the screen after _cam renders, shown on _freezeRenderer.
class TextureFreeze : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> _freezeRenderer;
  engine::Ref<engine::Texture2D> _renderTexture;
  engine::Ref<engine::Camera> _cam;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AfterRender(engine::Camera& cam);
  engine::EventToken _token{};
  bool _hooked = false;
  BOOST_DESCRIBE_CLASS(TextureFreeze, (engine::Behaviour), (_freezeRenderer, _cam), (), ())
};

// A development aid: lengthens every frame by _millis milliseconds while on.
class SlowDown : public engine::Behaviour {
 public:
  bool _slowDown = false;
  float _millis = 0;

 protected:
  void Update() override;
  BOOST_DESCRIBE_CLASS(SlowDown, (engine::Behaviour), (_slowDown, _millis), (), ())
};

}  // namespace Corvane

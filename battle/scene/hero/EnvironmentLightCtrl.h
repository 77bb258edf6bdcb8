#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace Corvane {

// Dims or brightens an environment with one number: at start it records
// each listed renderer's "_Color" (of its first shared material; white when
// that material has none), each listed light's intensity and the scene's
// ambient light; whenever LightLevel changes (checked each frame, or at
// once through SetLightLevel) every shared material of those renderers gets
// recorded colour x level in "_Color" (or else "_darken_color"), each light
// recorded intensity x level, and the ambient light recorded ambient x
// level. All four colour channels scale. Materials are shared, so every
// object using them changes too. Main thread only.
class EnvironmentLightCtrl : public engine::Behaviour {
 public:
  float LightLevel = 1.0f;
  std::vector<engine::Ref<engine::MeshRenderer>> Renderers;
  std::vector<engine::Ref<engine::Light>> EnvLights;

  void SetLightLevel(float level);

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateLightLevel();

  bool _started = false;
  float _prevVal = 1.0f;
  engine::Color _origAmbientColor;
  std::vector<engine::Color> _origColors;
  std::vector<float> _origLightIntensities;

  BOOST_DESCRIBE_CLASS(EnvironmentLightCtrl, (engine::Behaviour), (LightLevel, Renderers, EnvLights), (), ())
};

}  // namespace Corvane

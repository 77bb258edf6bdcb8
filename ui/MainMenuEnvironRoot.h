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

// The main-menu island's 3D environment: its own lights, the renderers a
// hero model's light controller darkens, and the scene's ambient light as it
// was when the environment woke. Main thread only.
class MainMenuEnvironRoot : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Light>> _environmentLights;
  std::vector<engine::Ref<engine::MeshRenderer>> EnvironmentRenderers;

  // Puts the scene's ambient light back to the one taken on waking.
  void ResetAmbientLight();
  // Switches the object of every environment light on or off.
  void SetLightsActive(bool set);
  engine::Color OriginalAmbientLight() const { return _originalAmbientLight; }

 protected:
  void Awake() override;

 private:
  engine::Color _originalAmbientLight;

  BOOST_DESCRIBE_CLASS(MainMenuEnvironRoot, (engine::Behaviour), (_environmentLights, EnvironmentRenderers),
                       (), ())
};

}  // namespace Corvane

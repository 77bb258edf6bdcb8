#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace Corvane {

// On a camera that shows the battle vignette: while shown, draws a quad that
// exactly covers that camera's view at _distanceFromCamera with the
// vignette material. Main thread only.
class HighlightVignetteCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> _camera;
  float _distanceFromCamera = 1.0f;
  engine::Ref<engine::Material> _vignetteMaterial;
  engine::Ref<engine::Mesh> _quad;
  bool _showing = false;

  // Hooks DrawVignette before every camera culls, once; false unhooks it.
  void Show(bool shouldShow);
  void SetVignetteMaterial(engine::Ref<engine::Material> mat) { _vignetteMaterial = std::move(mat); }
  // Draws for _camera only.
  void DrawVignette(engine::Camera& cam);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::EventToken _drawToken{};

  BOOST_DESCRIBE_CLASS(HighlightVignetteCamera, (engine::Behaviour), (_camera, _distanceFromCamera), (), ())
};

}  // namespace Corvane

#pragma once

#include "engine/Object.h"

namespace engine {

class RenderTexture;

// Implemented by a behaviour on a camera's object to process each image the
// camera renders: source is the rendered image, destination where the result
// goes (the camera's target texture, or the screen when empty).
class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
};

}  // namespace engine

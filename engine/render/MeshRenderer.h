#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Shows the mesh of the MeshFilter on its object; its bounds are that mesh's.
class MeshRenderer : public Renderer {
 public:
  Bounds localBounds() const override;

  BOOST_DESCRIBE_CLASS(MeshRenderer, (Renderer), (), (), ())
};

}  // namespace engine

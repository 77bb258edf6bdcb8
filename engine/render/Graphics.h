#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;

// One mesh queued with Graphics::DrawMesh.
struct DrawMeshCall {
  Ref<Mesh> mesh;
  Matrix4x4 matrix;
  Ref<Material> material;
  int32_t layer = 0;
  Ref<Camera> camera;  // empty: every camera
};

// One copy through a material with Graphics::Blit.
struct BlitCall {
  Ref<Texture> source;
  Ref<RenderTexture> destination;  // empty: the screen
  Ref<Material> material;          // empty: a plain copy
};

// Immediate drawing, recorded: meshes queued for this frame's rendering and
// image copies. What a frame's render phase drew can be read after it, until
// the next render phase ends. Calls after a frame's render phase count for
// the next frame. Main thread only.
class Graphics {
 public:
  static void DrawMesh(Ref<Mesh> mesh, const Matrix4x4& matrix, Ref<Material> material, int32_t layer,
                       Ref<Camera> camera = {});
  static void Blit(Ref<Texture> source, Ref<RenderTexture> destination, Ref<Material> material = {});

  static const std::vector<DrawMeshCall>& lastFrameDraws();
  static const std::vector<BlitCall>& lastFrameBlits();

  // The render phase's end: what was queued becomes the last frame's.
  static void EndFrame();
};

}  // namespace engine

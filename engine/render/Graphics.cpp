/*
 * Collects mesh draws and image copies while a frame runs; EndFrame then moves them into the lists
 * that the lastFrame getters return. Queueing also attaches the render phase, whose last step is
 * EndFrame.
 */
#include "engine/render/Graphics.h"

#include "engine/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
struct Frame {
  std::vector<DrawMeshCall> draws, lastDraws;
  std::vector<BlitCall> blits, lastBlits;
};
Frame& F() {
  static Frame f;
  return f;
}
}  // namespace

void CameraRenderingAttach();  // CameraRendering.cpp

void Graphics::DrawMesh(Ref<Mesh> mesh, const Matrix4x4& matrix, Ref<Material> material, int32_t layer,
                        Ref<Camera> camera) {
  if (!mesh || !material) return;  // nothing to draw
  CameraRenderingAttach();
  F().draws.push_back({std::move(mesh), matrix, std::move(material), layer, std::move(camera)});
}

void Graphics::Blit(Ref<Texture> source, Ref<RenderTexture> destination, Ref<Material> material) {
  CameraRenderingAttach();
  F().blits.push_back({std::move(source), std::move(destination), std::move(material)});
}

const std::vector<DrawMeshCall>& Graphics::lastFrameDraws() { return F().lastDraws; }
const std::vector<BlitCall>& Graphics::lastFrameBlits() { return F().lastBlits; }

// Replaces the contents of the lists handed out by reference, so elements a caller still points to
// are gone afterwards.
void Graphics::EndFrame() {
  Frame& f = F();
  f.lastDraws = std::move(f.draws);
  f.lastBlits = std::move(f.blits);
  // A moved-from vector is valid but its contents are not specified, so clear makes sure the next
  // frame starts empty.
  f.draws.clear();
  f.blits.clear();
}

}  // namespace engine

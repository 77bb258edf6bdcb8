/*
 * Stores the meshes to draw and derives world bounds from a copy of the particles held by the
 * system on the same object.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleSystemRenderer::SetMeshes(const std::vector<Ref<Mesh>>& meshes, int32_t size) {
  const std::size_t n = size < 0 ? meshes.size() : std::min(meshes.size(), static_cast<std::size_t>(size));
  meshes_.assign(meshes.begin(), meshes.begin() + static_cast<std::ptrdiff_t>(n));
}

Bounds ParticleSystemRenderer::bounds() const {
  std::vector<Particle> particles;
  if (auto ps = GetComponent<ParticleSystem>()) ps->GetParticles(particles);
  if (particles.empty()) return Bounds(transform().position(), Vector3());
  // Starting at a particle's position, not at a default box, keeps the world origin out of the
  // result. The loop then widens the box by half of startSize on each side.
  Bounds b(particles.front().position, Vector3());
  for (const Particle& p : particles) b.Encapsulate(Bounds(p.position, Vector3(p.startSize, p.startSize, p.startSize)));
  return b;
}

}  // namespace engine

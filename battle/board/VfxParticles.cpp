/*
 * Edits live particles by copying them out of a particle system into a buffer, changing positions
 * and writing them back. The buffers are sized once from the system's maximum during setup, so
 * setup must come before any emit or update. The attractors share one Update loop and differ in
 * ApplyMotion, which maps a position, its neighbour's position and a step to a new position.
 */
#include "battle/board/VfxParticles.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"

namespace Corvane {
namespace {
size_t Capacity(const engine::Ref<engine::ParticleSystem>& ps) {
  // A negative maximum is raised to 0 before the cast, which would otherwise wrap it to a huge
  // size.
  return ps ? static_cast<size_t>(std::max(0, ps->main().maxParticles)) : 0;
}
}  // namespace

void GenerateParticles::Awake() {
  _system = gameObject().GetComponent<engine::ParticleSystem>();
  _particles.resize(Capacity(_system));
  Emit();
}

int32_t GenerateParticles::Emit() {
  if (!_system) return 0;
  const float now = engine::Time::time;
  if (now - lastMoveTime < howOftenEmit) return 0;
  // The time is stored before the room is checked, so a call that finds the system full still
  // starts a new waiting period.
  lastMoveTime = now;
  const int32_t live = _system->particleCount();
  const int32_t max = _system->main().maxParticles;
  // Range's upper end is exclusive: 1 to maxPerEmit - 1.
  int32_t n = maxPerEmit > 1 ? engine::Random::Range(1, maxPerEmit) : 0;
  // Limits the draw to the free room: with a maximum of 100 and 97 live, a draw of 5 becomes 3. A
  // full system gives 0.
  n = std::max(0, std::min(n, max - live));
  if (n == 0) return 0;
  _system->Emit(n);
  const int32_t count = _system->GetParticles(_particles);
  const engine::Vector3 origin = transform().position();
  // Counts on new particles following the live ones in the buffer, so only entries from the old
  // count on are scattered around this object.
  for (int32_t i = live; i < count; ++i)
    _particles[static_cast<size_t>(i)].position = origin + engine::Random::insideUnitSphere() * maxDistance;
  _system->SetParticles(_particles, count);
  return n;
}

void particleAttractorBase::Start() {
  ps = gameObject().GetComponent<engine::ParticleSystem>();
  m_Particles.resize(Capacity(ps));
}

void particleAttractorBase::Update() {
  if (!ps) return;
  const int32_t count = ps->GetParticles(m_Particles);
  const float step = speed * engine::Time::deltaTime;
  for (int32_t i = 0; i < count; ++i) {
    engine::Particle& p = m_Particles[static_cast<size_t>(i)];
    // The last particle takes the first as its neighbour, at the position it was already moved to
    // in this pass; a lone particle is its own neighbour.
    const engine::Vector3 next = m_Particles[static_cast<size_t>((i + 1) % count)].position;
    p.position = ApplyMotion(p.position, next, step);
  }
  ps->SetParticles(m_Particles, count);
}

engine::Vector3 particleAttractorLinear::ApplyMotion(engine::Vector3 initial, engine::Vector3, float step) {
  if (!target) return initial;
  // Covers a fraction of the remaining distance, so particles slow down as they near the target: a
  // step of 0.04 at 10 units moves 0.4.
  return initial + (target->position() - initial) * step;
}

engine::Vector3 particleAttractorMove::ApplyMotion(engine::Vector3 initial, engine::Vector3, float step) {
  if (!target) return initial;
  // Here the step is a distance in units, so the pace is constant and stops at the target.
  return engine::Vector3::MoveTowards(initial, target->position(), step);
}

engine::Vector3 particleAttractorSpherical::ApplyMotion(engine::Vector3 initial, engine::Vector3,
                                                        float step) {
  if (!target) return initial;
  // Spherical interpolation turns the position vector about the coordinate origin, so the path is
  // generally curved; unclamped, a step above 1 carries past the target.
  return engine::Vector3::SlerpUnclamped(initial, target->position(), step);
}

engine::Vector3 particleAttractorSelf::ApplyMotion(engine::Vector3 initial, engine::Vector3 next,
                                                   float step) {
  return engine::Vector3::SlerpUnclamped(initial, next, step);
}

void ParticleSystemMutator::MutateParticles(engine::Ref<engine::Material> mat) {
  // Without a system or its renderer the call changes nothing.
  if (!ParticlesToMutate) return;
  if (engine::Ref<engine::ParticleSystemRenderer> r =
          ParticlesToMutate->gameObject().GetComponent<engine::ParticleSystemRenderer>())
    r->SetSharedMaterial(std::move(mat));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::GenerateParticles, engine::Behaviour);
ENGINE_TYPE(Corvane::particleAttractorBase, engine::Behaviour);
ENGINE_TYPE(Corvane::particleAttractorLinear, Corvane::particleAttractorBase);
ENGINE_TYPE(Corvane::particleAttractorMove, Corvane::particleAttractorBase);
ENGINE_TYPE(Corvane::particleAttractorSpherical, Corvane::particleAttractorBase);
ENGINE_TYPE(Corvane::particleAttractorSelf, Corvane::particleAttractorBase);
ENGINE_TYPE(Corvane::ParticleSystemMutator, engine::Behaviour);

#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

// Small scripts of effect templates that make or steer particles.
namespace Corvane {

// Every howOftenEmit seconds emits a random number of particles (below
// maxPerEmit, never past the system's maximum) scattered in a sphere.
class GenerateParticles : public engine::Behaviour {
 public:
  float maxDistance = 100;
  float howOftenEmit = 0.1f;
  int32_t maxPerEmit = 150;
  engine::Ref<engine::ParticleSystem> _system;
  std::vector<engine::Particle> _particles;
  float lastMoveTime = 0;

  // One emission step; the number emitted (0 when it is not time yet).
  int32_t Emit();

 protected:
  void Awake() override;
  void Update() override { Emit(); }

  BOOST_DESCRIBE_CLASS(GenerateParticles, (engine::Behaviour), (maxDistance, howOftenEmit, maxPerEmit), (),
                       ())
};

// Moves the live particles of the system on its object every frame.
class particleAttractorBase : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  std::vector<engine::Particle> m_Particles;
  float speed = 5;

  // The new position of a particle at initial; next is the following
  // particle's position (the first one's, already moved, for the last).
  virtual engine::Vector3 ApplyMotion(engine::Vector3 initial, engine::Vector3 nextParticlePos,
                                      float step) = 0;

 protected:
  void Start() override;
  void Update() override;
  BOOST_DESCRIBE_CLASS(particleAttractorBase, (engine::Behaviour), (speed), (), ())
};

// Toward the target, a fraction step of the way each frame.
class particleAttractorLinear : public particleAttractorBase {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 ApplyMotion(engine::Vector3 initial, engine::Vector3 next, float step) override;
  BOOST_DESCRIBE_CLASS(particleAttractorLinear, (particleAttractorBase), (target), (), ())
};

// Toward the target, at most step units each frame.
class particleAttractorMove : public particleAttractorBase {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 ApplyMotion(engine::Vector3 initial, engine::Vector3 next, float step) override;
  BOOST_DESCRIBE_CLASS(particleAttractorMove, (particleAttractorBase), (target), (), ())
};

// Toward the target along a spherical path.
class particleAttractorSpherical : public particleAttractorBase {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 ApplyMotion(engine::Vector3 initial, engine::Vector3 next, float step) override;
  BOOST_DESCRIBE_CLASS(particleAttractorSpherical, (particleAttractorBase), (target), (), ())
};

// Each particle chases the next one.
class particleAttractorSelf : public particleAttractorBase {
 public:
  engine::Vector3 ApplyMotion(engine::Vector3 initial, engine::Vector3 next, float step) override;
  BOOST_DESCRIBE_CLASS(particleAttractorSelf, (particleAttractorBase), (), (), ())
};

// Swaps the material of a particle system's renderer (status trigger effects).
class ParticleSystemMutator : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ParticlesToMutate;
  void MutateParticles(engine::Ref<engine::Material> mat);
  BOOST_DESCRIBE_CLASS(ParticleSystemMutator, (engine::Behaviour), (ParticlesToMutate), (), ())
};

}  // namespace Corvane

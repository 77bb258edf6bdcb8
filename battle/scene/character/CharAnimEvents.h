#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine {
class ParticleSystem;
}

namespace Corvane {

// Lets animation clips of a character or prop switch objects and particle
// effects on and off through animation events (called by name). An index
// that is negative or past the end of its list does nothing.
class CharAnimEvents : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Targets;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleTargets;

  void AE_ActivateTarget(int32_t index);
  void AE_DeactivateTarget(int32_t index);
  // Plays the particle system, children included.
  void AE_ActivateTargetParticle(int32_t index);
  // Stops emitting, children included; emitted particles live out their time.
  void AE_DeactivateTargetParticle(int32_t index);

  BOOST_DESCRIBE_CLASS(CharAnimEvents, (engine::Behaviour),
                       (Targets, ParticleTargets, AE_ActivateTarget, AE_DeactivateTarget,
                        AE_ActivateTargetParticle, AE_DeactivateTargetParticle),
                       (), ())
};

}  // namespace Corvane

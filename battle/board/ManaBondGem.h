#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace Corvane {

// One mana gem: full, temporary (fragile), reserved, empty or hidden, with
// a one-shot effect when it turns full, fragile or reserved. Main thread only.
class ManaBondGem : public engine::Behaviour {
 public:
  enum class ManaType : int32_t { Disabled = 0, Empty = 1, Standard = 2, Fragile = 3, Reserved = 4 };

  engine::Ref<engine::Image> _gemImage;
  engine::Ref<engine::ParticleSystem> _onEnableVFX;
  engine::Ref<engine::Image> _tempGemImage;
  engine::Ref<engine::ParticleSystem> _onEnableTempGemVFX;
  engine::Ref<engine::ParticleSystem> _TempGemPersistentVFX;
  engine::Ref<engine::Image> _reservedGemImage;
  engine::Ref<engine::ParticleSystem> _onEnableReservedGemVFX;

  void SetMana(ManaType manaType);
  ManaType Shown() const { return _manaType; }

 private:
  ManaType _manaType = ManaType::Disabled;

 public:
  BOOST_DESCRIBE_CLASS(ManaBondGem, (engine::Behaviour),
                       (_gemImage, _onEnableVFX, _tempGemImage, _onEnableTempGemVFX, _TempGemPersistentVFX,
                        _reservedGemImage, _onEnableReservedGemVFX),
                       (), ())
};

// Plays an effect once and switches its object off when it has died out.
// The routine runs on host.
void PlayParticlesAndDisable(engine::Behaviour& host, const engine::Ref<engine::ParticleSystem>& effect);

}  // namespace Corvane

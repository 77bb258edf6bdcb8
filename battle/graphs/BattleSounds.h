#pragma once

#include <cstdint>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Corvane {

class VOPairings;

// The sounds the battle's graph tasks post: named events, the stat-change
// and weapon sounds, and the real-time parameters of combat. The audio
// player implements it, and the application provides it with the dynamic
// references, so a task finds it with DynamicRef<>::FindByType<BattleSounds>()
// (none without an audio player: nothing is played). Main thread only.
class BattleSounds : public engine::Behaviour {
 public:
  // Posts on go, or on the application object when go is absent; silent
  // without an application, while the battle scene is hidden, or for an
  // empty name.
  virtual void PlaySound(std::string_view eventName, const engine::Ref<engine::GameObject>& go = {}) = 0;
  virtual void PlayBuffOrDebuffSound(int32_t powerChange, int32_t healthChange) = 0;
  virtual void PlayCombatWeaponStartSound(const engine::Ref<engine::GameObject>& go) = 0;
  virtual void SetRTPCValueDamageReceived(int32_t damageTaken,
                                          const engine::Ref<engine::GameObject>& receiver) = 0;
  virtual void SetRTPCValueDamageDealt(int32_t damageDealt,
                                       const engine::Ref<engine::GameObject>& provider) = 0;
  virtual void SetRTPCValueAttackProjectileTimeTravelled(const engine::Ref<engine::GameObject>& go,
                                                         float timeTravelled) = 0;
  // The heroes' paired opening lines; null when none are set.
  virtual const VOPairings* OpeningLinePairings() const = 0;

  BOOST_DESCRIBE_CLASS(BattleSounds, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane

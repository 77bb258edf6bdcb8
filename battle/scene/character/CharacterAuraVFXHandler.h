#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/scene/character/CharacterMood.h"
#include "engine/Behaviour.h"

namespace engine {
class AnimationClip;
}

namespace Corvane {

// The events an aura override matches, by the member's name.
enum class AuraVFXEnum {
  EV_AURA_001 = 0,
  EV_AURA_002 = 1,
  EV_AURA_003 = 2,
  EV_AURA_004 = 3,
  EV_AURA_005 = 4,
  EV_MIRROR_MATCH_01 = 5,
  EV_MIRROR_MATCH_02 = 6,
};
BOOST_DESCRIBE_ENUM(AuraVFXEnum, EV_AURA_001, EV_AURA_002, EV_AURA_003, EV_AURA_004, EV_AURA_005,
                    EV_MIRROR_MATCH_01, EV_MIRROR_MATCH_02)

// One aura override entry; only `auraVFX` is read, the rest is carried data.
struct AuraVFXToggle {
  AuraVFXEnum auraVFX = AuraVFXEnum::EV_AURA_001;
  CharacterMood targetMood = CharacterMood::None;
  int32_t magicLevel = 0;
  bool transition = false;
  bool forceCurrentGesture = false;
  engine::Ref<engine::AnimationClip> animationClipOverride;
};

// Marks a character whose matching events also fire the aura override trigger.
class CharacterAuraVFXHandler : public engine::Behaviour {
 public:
  static constexpr std::string_view EV_AURA_GLOBAL_TOGGLE = "EV_AURA_VFX_OVERRIDE";

  std::vector<AuraVFXToggle> _auraVFXOptions;
  const std::vector<AuraVFXToggle>& AuraVFXOptions() const { return _auraVFXOptions; }
  // The first entry whose member name equals `eventName`, or null.
  const AuraVFXToggle* Find(std::string_view eventName) const;
};

}  // namespace Corvane

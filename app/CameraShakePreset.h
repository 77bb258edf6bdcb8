#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"

namespace Corvane {

// One camera shake preset of the player preferences: how long and how far
// the cameras shake for a preset name.
struct CameraShakePreset {
  float Duration = 0.0f;   // seconds
  float Intensity = 0.0f;  // world units: the largest offset along x and along y
  GameConstants::ShakeType ShakePresetName = GameConstants::ShakeType::Small;

  // The first preset of the list with the name, or none.
  static const CameraShakePreset* Find(const std::vector<CameraShakePreset>& presets,
                                       GameConstants::ShakeType type) {
    for (const CameraShakePreset& p : presets)
      if (p.ShakePresetName == type) return &p;
    return nullptr;
  }
};

BOOST_DESCRIBE_STRUCT(CameraShakePreset, (), (Duration, Intensity, ShakePresetName))

}  // namespace Corvane

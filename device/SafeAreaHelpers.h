#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace Corvane {

// Scales listed objects down with the safe area on screens with cut-outs:
// each time a safe area is applied, every transform of ObjectsToScale gets
// x and y scale s = safe width / screen width (its z scale kept). A screen of
// no width changes nothing.
class HarrowfenSafeArea : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> ObjectsToScale;

  void ApplySafeArea(engine::Rect safePixels);
};

BOOST_DESCRIBE_STRUCT(HarrowfenSafeArea, (engine::Behaviour), (ObjectsToScale))

// A development aid that simulates a safe area: key C sets the custom area
// from pixel offsets at the four edges, key V puts back the reset area. The
// simulated area (normalised to the screen) is what the safe-area helper
// applies while simulating.
class SafeAreaSimulationController : public engine::Behaviour {
 public:
  static constexpr engine::Rect kResetSafeArea{0.09264305f, 0.04187192f, 0.81866664f, 0.9039409f};

  engine::Vector2 CustomOffsetBottomLeft;  // pixels: left, bottom
  engine::Vector2 CustomOffsetTopRight;    // pixels: right, top
  engine::KeyCode UpdateCustomSafeAreaKey = engine::KeyCode::C;
  engine::KeyCode ResetCustomSafeAreaKey = engine::KeyCode::V;

  // The simulated safe area, normalised; the reset area until a key changes it.
  engine::Rect CustomSafeArea = kResetSafeArea;
  bool SimulatingCustomDevice = false;

  // The normalised rectangle in pixels of a width x height screen.
  [[nodiscard]] static engine::Rect GetSafeAreaInPixels(engine::Rect normalised, float width, float height);
  // The normalised area left inside the offsets of a width x height screen.
  [[nodiscard]] static engine::Rect AreaInsideOffsets(engine::Vector2 bottomLeft, engine::Vector2 topRight,
                                                      float width, float height);

  void Update() override;
};

BOOST_DESCRIBE_STRUCT(SafeAreaSimulationController, (engine::Behaviour),
                      (CustomOffsetBottomLeft, CustomOffsetTopRight, UpdateCustomSafeAreaKey,
                       ResetCustomSafeAreaKey))

// Scales the shop down on one tablet family: when the device model names an
// iPad, the transform's scale becomes iPadScaleOffset on all three axes.
class iPadShopScaler : public engine::Behaviour {  // NOLINT(readability-identifier-naming): the scene's name
 public:
  float iPadScaleOffset = 0.75f;
  void Start() override;
};

BOOST_DESCRIBE_STRUCT(iPadShopScaler, (engine::Behaviour), (iPadScaleOffset))

}  // namespace Corvane

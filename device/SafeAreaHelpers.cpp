/*
 * Three independent scene components: one scales listed objects by the safe area's share of the
 * screen width, one builds a simulated safe area from pixel offsets when a key goes down, and one
 * sets a scale once at start on a device family. The simulation's two static conversions are
 * opposites: one divides by the screen size and the other multiplies by it. Update only stores the
 * simulated area and its flag.
 */
#include "device/SafeAreaHelpers.h"

#include <fmt/format.h>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"

ENGINE_TYPE(Corvane::HarrowfenSafeArea, engine::Behaviour);
ENGINE_TYPE(Corvane::SafeAreaSimulationController, engine::Behaviour);
ENGINE_TYPE(Corvane::iPadShopScaler, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kSafeAreaTag = "SafeArea";

std::string RectText(engine::Rect r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

}  // namespace

void HarrowfenSafeArea::ApplySafeArea(engine::Rect safePixels) {
  const float screenWidth = static_cast<float>(engine::Screen::width());
  if (!(screenWidth > 0.0f)) return;
  // A safe width of 1800 on a screen of 2000 gives s = 0.9. The scale is set, not multiplied in,
  // so applying the same area twice changes nothing more.
  const float s = safePixels.width / screenWidth;
  for (const engine::Ref<engine::Transform>& t : ObjectsToScale) {
    if (!t) continue;
    t->SetLocalScale({s, s, t->localScale().z});
  }
}

engine::Rect SafeAreaSimulationController::GetSafeAreaInPixels(engine::Rect n, float width, float height) {
  return {n.x * width, n.y * height, n.width * width, n.height * height};
}

engine::Rect SafeAreaSimulationController::AreaInsideOffsets(engine::Vector2 bottomLeft,
                                                             engine::Vector2 topRight, float width,
                                                             float height) {
  // The negated tests turn away NaN as well as zero and negative sizes, before anything is divided
  // by them.
  if (!(width > 0.0f) || !(height > 0.0f)) return {};
  const float left = bottomLeft.x, bottom = bottomLeft.y, right = topRight.x, top = topRight.y;
  // Offsets of (100, 50) and (100, 30) on a 2000 x 1000 screen give x 0.05, y 0.05, width 0.9 and
  // height 0.92.
  return {left / width, bottom / height, (width - (left + right)) / width,
          (height - (bottom + top)) / height};
}

void SafeAreaSimulationController::Update() {
  if (engine::Input::GetKeyDown(UpdateCustomSafeAreaKey)) {
    CustomSafeArea = AreaInsideOffsets(CustomOffsetBottomLeft, CustomOffsetTopRight,
                                       static_cast<float>(engine::Screen::width()),
                                       static_cast<float>(engine::Screen::height()));
    SimulatingCustomDevice = true;
    Tolvar::Log::Info(kSafeAreaTag,
                      "Custom safe area updated by pressing C. New Safe Area: " + RectText(CustomSafeArea));
  }
  if (engine::Input::GetKeyDown(ResetCustomSafeAreaKey)) {
    CustomSafeArea = kResetSafeArea;
    // A reset restores the area but leaves the simulation on. When both keys go down in one frame,
    // this block runs second and the reset area stays.
    SimulatingCustomDevice = true;
    Tolvar::Log::Info(kSafeAreaTag,
                      "Custom safe area reset by pressing V. Reset to: " + RectText(CustomSafeArea));
  }
}

void iPadShopScaler::Start() {
  if (engine::SystemInfo::deviceModel().find("iPad") == std::string::npos) return;
  transform().SetLocalScale({iPadScaleOffset, iPadScaleOffset, iPadScaleOffset});
}

}  // namespace Corvane

/*
 * Works out which part of the screen the game uses and whether the layout is portrait or
 * landscape. Enabling the component starts the first computation and later size changes start
 * further ones, each waiting until the application and its preferences exist. In landscape mode a
 * screen of another aspect ratio gets a centred viewport and a black camera behind it.
 */
#include "app/ResolutionMonitor.h"

#include <string>

#include "common/App.h"
#include "common/Log.h"
#include "common/OrientationTweaker.h"
#include "common/SceneOverrides.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::ResolutionMonitor, engine::Behaviour);

namespace Corvane {
namespace {

constexpr const char* kResolutionTag = "resolution";

// Toward zero, to two decimals: 1.779 becomes 1.77.
float Truncate2(float value) { return static_cast<float>(static_cast<int64_t>(value * 100.0f)) / 100.0f; }

}  // namespace

// Any means that no orientation is known yet, so setting it also clears Initialized.
void ResolutionMonitor::SetCurrentOrientation(Orientation o) {
  _currentOrientation = o;
  Initialized = o != Orientation::Any;
  Drovask::Tweaker::OrientationTweaker::SetActiveOrientation(o);
}

// Falls back to the full screen while the trimmed rectangle has no area, so callers do not get an
// empty one before the first computation.
engine::Rect ResolutionMonitor::TrimmedRect() const {
  if (_trimmedRect.width > 0 && _trimmedRect.height > 0) return _trimmedRect;
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The flag keeps a later disable and enable from starting the first computation again.
void ResolutionMonitor::OnEnable() {
  if (_firstComputationStarted) return;
  _firstComputationStarted = true;
  StartCoroutine(UpdateValues(false));
}

void ResolutionMonitor::OnRectTransformDimensionsChange() {
  if (_applicationQuit || !isActiveAndEnabled()) return;
  StartCoroutine(UpdateValues(true));
}

void ResolutionMonitor::OnDestroy() {
  if (_backgroundCam) engine::Destroy(engine::Ref<engine::Object>(&_backgroundCam->gameObject()));
}

// With sendMessages the notice goes out a frame after the new values are stored, so its receivers
// read the updated rectangles.
engine::Routine ResolutionMonitor::UpdateValues(bool sendMessages) {
  while (!Tolvar::App::Instance() || !Tolvar::App::Instance()->Preferences) co_await engine::NextFrame{};
  ComputeValues();
  if (sendMessages) {
    co_await engine::NextFrame{};
    OnDimensionsChanged();
  }
}

void ResolutionMonitor::ComputeValues() { ComputeValues(engine::Screen::width(), engine::Screen::height()); }

void ResolutionMonitor::ComputeValues(int32_t screenWidth, int32_t screenHeight) {
  // Returns before the divisions below, which need a height and a ratio above zero.
  if (screenWidth < 1 || screenHeight < 1) {
    Tolvar::Log::Warn(kResolutionTag, "screen of " + std::to_string(screenWidth) + " x " +
                                          std::to_string(screenHeight) +
                                          " has no area; the layout stays as it was");
    return;
  }
  const float width = static_cast<float>(screenWidth);
  const float height = static_cast<float>(screenHeight);
  engine::Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  if (Tolvar::SceneOverrides::IsLandscapeMode()) {
    const float current = width / height;
    const float wanted = _wantedAspectRatio;
    // Ratios that agree after truncation count as equal: 1.771 and 1.779 both become 1.77 and keep
    // the full viewport.
    if (Truncate2(current) != Truncate2(wanted)) {
      if (wanted >= current)
        viewport = {0.0f, (1.0f - current / wanted) / 2.0f, 1.0f, current / wanted};
      else
        viewport = {(1.0f - wanted / current) / 2.0f, 0.0f, wanted / current, 1.0f};
      EnsureBackgroundCamera();
    } else if (_backgroundCam) {
      engine::Destroy(engine::Ref<engine::Object>(&_backgroundCam->gameObject()));
      // Cleared so that EnsureBackgroundCamera creates a new camera when the ratio differs again.
      _backgroundCam = {};
    }
  }
  // The viewport is in fractions of the screen, this rectangle in pixels. A wanted ratio of 2 on
  // 1000 x 1000 gives the viewport {0, 0.25, 1, 0.5} and the rectangle {0, 250, 1000, 500}.
  _trimmedRect = {viewport.x * width, viewport.y * height, viewport.width * width, viewport.height * height};
  _clipRect = viewport;
  // The comparison is strict, so a square area counts as landscape.
  SetCurrentOrientation(_trimmedRect.height > _trimmedRect.width ? Orientation::Portrait
                                                                 : Orientation::Landscape);
}

// Does nothing if the camera exists, so repeated computations share one.
void ResolutionMonitor::EnsureBackgroundCamera() {
  if (_backgroundCam) return;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("BackgroundCam");
  object->SetTag("DebugCanvas");
  object->transform().SetParent(&transform(), false);
  _backgroundCam = object->AddComponent<engine::Camera>();
  // The lowest depth puts it behind the other cameras; with an empty culling mask it draws no
  // objects, only the black fill.
  _backgroundCam->SetDepth(static_cast<float>(INT32_MIN));
  _backgroundCam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  _backgroundCam->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  _backgroundCam->SetCullingMask(0);
}

}  // namespace Corvane

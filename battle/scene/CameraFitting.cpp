/*
 * Fits cameras to the screen and switches between camera sets. SquareFOV, LimitCameraAspect and
 * VirtualCameraAdjust look up the shared ResolutionMonitor, apply its current values once, follow
 * OnDimensionsChanged and unsubscribe when destroyed. The first two subscribe from a coroutine
 * that waits for the application, so they record in a flag whether that point was reached.
 * CameraFOVAdjuster makes a single correction for listed devices, and CameraBrainManager picks a
 * camera set from a timeline's name.
 */
#include "battle/scene/CameraFitting.h"

#include <cmath>
#include <numbers>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/StartUpPreferences.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::SquareFOV, engine::Behaviour);
ENGINE_TYPE(Corvane::LimitCameraAspect, engine::Behaviour);
ENGINE_TYPE(Corvane::CameraFOVAdjuster, engine::Behaviour);
ENGINE_TYPE(Corvane::VirtualCameraAdjust, engine::Behaviour);
ENGINE_TYPE(Corvane::VirtualCameraAdjustFOV, Corvane::VirtualCameraAdjust);
ENGINE_TYPE(Corvane::CameraBrainManager, engine::Behaviour);
ENGINE_TYPE(Corvane::RotateCameraDown, engine::Behaviour);

namespace Corvane {
namespace {

constexpr const char* kCameraTag = "camera";
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// A camera on the object itself wins over one in its children.
engine::Ref<engine::Camera> LensCamera(const engine::GameObject& g) {
  if (auto cam = g.GetComponent<engine::Camera>()) return cam;
  return g.GetComponentInChildren<engine::Camera>(true);
}

engine::Ref<ResolutionMonitor> AppResolutionMonitor() {
  return DynamicRef<>::FindByType<ResolutionMonitor>();
}

// ---- SquareFOV ----

float SquareFOV::FittedFov(float portraitFov, ResolutionMonitor::Orientation orientation, Mode mode,
                           float portraitAspect, engine::Rect trimmed) {
  // Only landscape changes the angle. KeepWidth takes its factor from the trimmed area, and the
  // other case uses portraitAspect as given.
  if (orientation != ResolutionMonitor::Orientation::Landscape) return portraitFov;
  float k = portraitAspect;
  if (mode == Mode::KeepWidth) {
    // A trimmed area without width has no shape to keep.
    if (!(trimmed.width > 0.0f)) return portraitFov;
    k = trimmed.height / trimmed.width;
  }
  // The factor scales the tangent of the half angle, since the visible extent grows with the
  // tangent and not with the angle. For 60 degrees and a 1920 by 1080 area, k is 0.5625, t is
  // about 0.577, and the result is about 36 degrees.
  const float t = std::tan(portraitFov / 2.0f * kDegToRad);
  return 2.0f * std::atan(t * k) / kDegToRad;
}

void SquareFOV::Start() { StartCoroutine(StartUp()); }

engine::Routine SquareFOV::StartUp() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _camera = LensCamera(gameObject());
  if (!_camera) co_return;
  // Read before the first fit, because every later fit starts from this value. Starting from the
  // camera's current angle would compound: 60 would become 36, then about 20.7 on the next change.
  _portraitFOV = _camera->fieldOfView();
  if (!_resolutionMonitor) _resolutionMonitor = AppResolutionMonitor();
  if (!_resolutionMonitor) co_return;
  _resolutionMonitor->OnDimensionsChanged.Add(this, &SquareFOV::OnDimensionsChanged);
  _subscribed = true;
  OnDimensionsChanged();
}

void SquareFOV::OnDimensionsChanged() {
  if (!_camera || !_resolutionMonitor) return;
  _camera->SetFieldOfView(FittedFov(_portraitFOV, _resolutionMonitor->CurrentOrientation(), KeepMode,
                                    portraitAspect, _resolutionMonitor->TrimmedRect()));
}

void SquareFOV::OnDestroy() {
  // The object can be destroyed while StartUp is still waiting, and then there is no handler to
  // remove.
  if (_subscribed && _resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &SquareFOV::OnDimensionsChanged);
}

// ---- LimitCameraAspect ----

void LimitCameraAspect::Awake() {
  cam = gameObject().GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::main();
  if (!cam) {
    Tolvar::Log::Error(kCameraTag, "No camera available");
  }
}

void LimitCameraAspect::OnEnable() {
  // A start-up that ended without a subscription, for example because no monitor was found, is
  // tried again on the next enable. The two tests keep a second routine or a second handler from
  // being added.
  if (cam && !_subscribed && !_startUp.running()) _startUp = StartCoroutine(StartUp());
}

engine::Routine LimitCameraAspect::StartUp() {
  while (!cam || !Tolvar::App::Instance()) co_await engine::NextFrame{};
  if (!_resolutionMonitor) _resolutionMonitor = AppResolutionMonitor();
  if (!_resolutionMonitor) co_return;
  _resolutionMonitor->OnDimensionsChanged.Add(this, &LimitCameraAspect::SetCamera);
  _subscribed = true;
  // Applies the current clip rectangle at once instead of waiting for the next change.
  SetCamera();
}

void LimitCameraAspect::SetCamera() {
  if (cam && _resolutionMonitor) cam->SetRect(_resolutionMonitor->ClipRect());
}

void LimitCameraAspect::OnDestroy() {
  if (_subscribed && _resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &LimitCameraAspect::SetCamera);
}

// ---- CameraFOVAdjuster ----

void CameraFOVAdjuster::Awake() {
  _camera = gameObject().GetComponent<engine::Camera>();
  if (_camera) _idealFOV = _camera->fieldOfView();
}

void CameraFOVAdjuster::OnEnable() {
  if (!_adjusted && !_adjust.running()) _adjust = StartCoroutine(AdjustFOV());
}

engine::Routine CameraFOVAdjuster::AdjustFOV() {
  co_await Tolvar::App::IsReady();
  // Set before the checks below, so a device that is not listed or a missing preference is not
  // tried again. A routine that never got past the wait leaves it false, and the next enable
  // starts over.
  _adjusted = true;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app || !app->Preferences || !_camera) co_return;
  auto prefs = app->Preferences->GetPreference<StartUpPreferences>();
  if (!prefs || !prefs->UseFOVAdjuster) co_return;
  const auto& list = prefs->FOVAdjusterDeviceList;
  if (std::find(list.begin(), list.end(), engine::SystemInfo::deviceModel()) == list.end()) co_return;
  // The camera's aspect relative to the ideal one. With an aspect of 2.0 and an ideal of 16 by 9
  // the ratio is 1.125, so an angle of 60 becomes about 53.3; a camera narrower than the ideal
  // gets a wider angle.
  const float ratio = _camera->aspect() * prefs->IdealAspectRatio.y / prefs->IdealAspectRatio.x;
  // A degenerate ideal ratio or camera gives no correction.
  if (!(ratio > 0.0f) || !std::isfinite(ratio)) co_return;
  _camera->SetFieldOfView(_idealFOV / ratio);
}

// ---- VirtualCameraAdjust ----

void VirtualCameraAdjust::Start() {
  _resolutionMonitor = AppResolutionMonitor();
  if (!_resolutionMonitor) {
    Tolvar::Log::Warn(kCameraTag, "Unable to get ResolutionMonitor");
    return;
  }
  OnDisplayChange();
  _resolutionMonitor->OnDimensionsChanged.Add(this, &VirtualCameraAdjust::OnDisplayChange);
}

void VirtualCameraAdjust::OnDestroy() {
  // Start sets the monitor and subscribes in the same call, so a monitor held here means there is
  // a handler to remove and no flag is needed.
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &VirtualCameraAdjust::OnDisplayChange);
}

// An exact orientation wins over Any, wherever each stands in the list: with Any first and
// Landscape second, landscape picks the second. Failing both, the first entry serves, and an empty
// list gives null. The result points into settings, so it is valid only while that vector is
// unchanged.
const VirtualCameraAdjustFOV::Entry* VirtualCameraAdjustFOV::Pick(const std::vector<Entry>& settings,
                                                                  ResolutionMonitor::Orientation current) {
  for (const Entry& e : settings)
    if (e.Orientation == current) return &e;
  for (const Entry& e : settings)
    if (e.Orientation == ResolutionMonitor::Orientation::Any) return &e;
  return settings.empty() ? nullptr : &settings.front();
}

void VirtualCameraAdjustFOV::OnDisplayChange() {
  auto lens = LensCamera(gameObject());
  if (!lens || !_resolutionMonitor) return;
  if (const Entry* e = Pick(Settings, _resolutionMonitor->CurrentOrientation())) lens->SetFieldOfView(e->FOV);
}

// ---- CameraBrainManager ----

void CameraBrainManager::Start() {
  if (characterEventReciever)
    characterEventReciever->cameraBrainManager = RigRef<ICameraSets>(engine::Ref<engine::Component>(this));
}

// The tests are case-sensitive and run in this order, so a name holding both "Win" and "Intro"
// picks the winning cameras. A name with none of the three words leaves the cameras as they are.
void CameraBrainManager::ToggleCameras(const std::string& timelineName) {
  if (timelineName.find("Win") != std::string::npos)
    ToggleTargetCameras(&winningCameras);
  else if (timelineName.find("Intro") != std::string::npos)
    ToggleTargetCameras(&introductionCameras);
  else if (timelineName.find("Menu") != std::string::npos)
    ToggleTargetCameras(&mainMenuVirtualCameras);
}

// The whole group is switched off before the set is switched on, because the set's cameras may
// themselves be children of the group. A null set goes back to vCam, while an empty one still
// turns vCam off.
void CameraBrainManager::ToggleTargetCameras(const std::vector<engine::Ref<engine::GameObject>>* set) {
  if (virtualCameraGroup) {
    engine::Transform& group = virtualCameraGroup->transform();
    for (int32_t i = 0; i < group.childCount(); ++i) group.GetChild(i).gameObject().SetActive(false);
  }
  if (set) {
    for (const auto& cam : *set)
      if (cam) cam->SetActive(true);
    if (vCam) vCam->SetActive(false);
  } else if (vCam) {
    vCam->SetActive(true);
  }
}

void RotateCameraDown::Awake() { transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f)); }

}  // namespace Corvane

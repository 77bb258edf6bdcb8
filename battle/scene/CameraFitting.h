#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "app/ResolutionMonitor.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/character/CharacterRigs.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Corvane {

// The small components that make camera framing follow the screen. Fields of
// view are vertical, in degrees.
//
// The lens they write is the engine camera's field of view. Virtual cameras
// (blended by a camera brain) come with the engine's virtual-camera facility;
// until then the camera on the component's object (or below it) stands in
// for the lens, through LensCamera().

// Keeps a camera's horizontal coverage (KeepWidth: the landscape width covers
// the angle the portrait height covered, k = trimmed height / width) or a
// fixed portrait aspect (KeepHeight, k = portraitAspect) when the screen
// turns to landscape: fov = 2 atan(tan(portraitFov / 2) k). Portrait (or
// Any) puts the authored field of view back.
class SquareFOV : public engine::Behaviour {
 public:
  enum class Mode : int32_t { KeepWidth = 0, KeepHeight = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(Mode, KeepWidth, KeepHeight)

  float portraitAspect = 0.5625f;
  Mode KeepMode = Mode::KeepWidth;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  void OnDimensionsChanged();
  // The field of view for the orientation and trimmed area.
  static float FittedFov(float portraitFov, ResolutionMonitor::Orientation orientation, Mode mode,
                         float portraitAspect, engine::Rect trimmed);
  float PortraitFov() const { return _portraitFOV; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();

  engine::Ref<engine::Camera> _camera;
  float _portraitFOV = 0.0f;
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(SquareFOV, (engine::Behaviour), (portraitAspect, KeepMode), (), ())
};

// Confines a camera (its own, else the main one) to the trimmed screen area.
// The camera is taken when the component is created; the wait for the
// application runs once it is enabled (a routine needs an active host), and
// again at a later enabling when it was cut short before it subscribed.
class LimitCameraAspect : public engine::Behaviour {
 public:
  engine::Ref<ResolutionMonitor> _resolutionMonitor;
  engine::Ref<engine::Camera> cam;

  void SetCamera();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();

  engine::RoutineHandle _startUp;
  bool _subscribed = false;
};

// Corrects the field of view once on listed device models:
// fov = idealFov / (aspect * idealAspect.y / idealAspect.x). The ideal field
// of view is taken when the component is created; the correction starts once
// it is enabled (a routine needs an active host), again at a later enabling
// when it was cut short before the application existed.
class CameraFOVAdjuster : public engine::Behaviour {
 public:
  engine::Routine AdjustFOV();
  float IdealFov() const { return _idealFOV; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::Camera> _camera;
  float _idealFOV = 0.0f;
  engine::RoutineHandle _adjust;
  bool _adjusted = false;
};

// Reacts to the screen: the subclass's OnDisplayChange runs once at start and
// on every change of the monitor.
class VirtualCameraAdjust : public engine::Behaviour {
 public:
  virtual void OnDisplayChange() = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

  engine::Ref<ResolutionMonitor> _resolutionMonitor;
};

// A field of view per orientation: the entry of the current orientation,
// else the first Any entry, else the first entry; none: unchanged.
class VirtualCameraAdjustFOV : public VirtualCameraAdjust {
 public:
  struct Entry {
    ResolutionMonitor::Orientation Orientation = ResolutionMonitor::Orientation::Any;
    float FOV = 45.0f;
  };
  std::vector<Entry> Settings;

  void OnDisplayChange() override;
  static const Entry* Pick(const std::vector<Entry>& settings, ResolutionMonitor::Orientation current);
};

// Switches whole sets of cameras for the intro, victory and menu timelines.
class CameraBrainManager : public engine::Behaviour, public ICameraSets {
 public:
  engine::Ref<engine::GameObject> virtualCameraGroup;
  std::vector<engine::Ref<engine::GameObject>> introductionCameras;
  std::vector<engine::Ref<engine::GameObject>> winningCameras;
  std::vector<engine::Ref<engine::GameObject>> mainMenuVirtualCameras;
  engine::Ref<engine::GameObject> vCam;
  // The hero's event receiver: it switches the sets by each timeline it
  // starts, once this manager has registered with it (at its start).
  engine::Ref<CharacterEventReciever> characterEventReciever;

  // "Win" before "Intro" before "Menu"; another name changes nothing.
  void ToggleCameras(const std::string& timelineName) override;
  void ToggleTargetCameras(const std::vector<engine::Ref<engine::GameObject>>* set);

  BOOST_DESCRIBE_CLASS(CameraBrainManager, (engine::Behaviour),
                       (virtualCameraGroup, introductionCameras, winningCameras, mainMenuVirtualCameras, vCam,
                        characterEventReciever),
                       (), ())

 protected:
  void Start() override;
};

// Points its object straight down (90 degrees about x).
class RotateCameraDown : public engine::Behaviour {
 protected:
  void Awake() override;
};

// The camera standing in for a lens: on the object, else below it.
engine::Ref<engine::Camera> LensCamera(const engine::GameObject& g);
// The application's monitor, or none.
engine::Ref<ResolutionMonitor> AppResolutionMonitor();

}  // namespace Corvane

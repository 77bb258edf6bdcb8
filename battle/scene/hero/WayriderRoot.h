#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class Component;
class EventTrigger;
class Light;
class Material;
class RuntimeAnimatorController;
class TextColorGradient;
class VirtualCamera;
}  // namespace engine

namespace Corvane {

class EnvironmentLightCtrl;
class IHeroEventReceiver;
class QualitySettingsDetector;

// A hero's colours on the end-of-game texts.
struct UIAssets {
  engine::Color TagColor;
  engine::Ref<engine::TextColorGradient> ColorGradient;
};

// One material pair swapped by graphics quality.
struct MaterialSwapDefinition {
  engine::Ref<engine::Material> _originalMaterial;
  engine::Ref<engine::Material> _swappedMaterial;
};

// An object shown for one side only: enableForWhom is a bit set of
// Friendly = 1 and Enemy = 2.
struct SideToggle {
  engine::Ref<engine::GameObject> obj;
  int32_t enableForWhom = 0;
};

// Records holding handles inside a list or a record (side toggles, material
// pairs, UI assets) have no JSON form in the field tables: code sets them.
//
// Where a hero's portrait camera stands before its side's board model, which
// stays where its template put it, at the world's origin: level with its
// chest, looking at it.
inline constexpr engine::Vector3 kPortraitCameraAt{0.0f, 1.2f, -3.0f};

// The top of a hero model template: its lights per side, the objects that
// differ per side, the face animator (whose object carries the character
// event receiver), side placement, the animator controllers for arena and
// menu, and the material swaps that follow the graphics quality.
//
// When it starts it waits (frame by frame) for the application's quality
// detector, swaps materials once and again on every quality change, until
// it goes. Main thread only.
class WayriderRoot : public engine::Behaviour {
 public:
  enum PlayerType : int32_t { None = 0, Friendly = 1, Enemy = 2 };

  std::vector<engine::Ref<engine::Light>> LightsNeedingLayerSet;  // carried; nothing reads it
  std::vector<SideToggle> ObjectsToToggle;
  std::vector<engine::Ref<engine::Light>> LocalLights;
  std::vector<engine::Ref<engine::Light>> RemoteLights;
  std::vector<engine::Ref<engine::Light>> MenuLights;
  bool ReplaceMainMenuLights = false;
  engine::Ref<EnvironmentLightCtrl> EnvLightController;
  engine::Ref<engine::VirtualCamera> MainMenuVCam;
  int32_t MainMenuVCamPriorityIncrease = 90;
  engine::CameraBlendDefinition MainMenuBlend;  // carried; nothing reads it
  engine::Ref<engine::Animator> FaceAnimator;
  engine::Ref<engine::Camera> Camera;
  bool Found = false;
  engine::Ref<engine::EventTrigger> CharacterEventTrigger;
  UIAssets uiAssets;

  // The receiver on the face animator's object (cached once found); null
  // without a face animator or a receiver there.
  IHeroEventReceiver* EventReciever();
  engine::Vector3 MenuOffset() const { return _menuOffset; }
  const engine::Ref<engine::CapsuleCollider>& Collider() const { return _collider; }
  const engine::Ref<engine::RuntimeAnimatorController>& ArenaAnimatorCtrl() const {
    return _arenaAnimatorCtrl;
  }
  const engine::Ref<engine::RuntimeAnimatorController>& MenuAnimatorCtrl() const { return _menuAnimatorCtrl; }

  // Moves and turns the face animator for the side, then the shadows.
  void AdjustForBattlescene(bool friendly);
  void AdjustLightSettings();
  static void AdjustLightShadowSettings(engine::Light& light);
  void SetRotationActive(bool active);
  void PerformCharacterMaterialSwaps();
  void SetMaterialSwaps(std::vector<MaterialSwapDefinition> swaps) {
    _subsurfaceShaderMaterialSwaps = std::move(swaps);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForQualityDetector();

  engine::Ref<engine::CapsuleCollider> _collider;
  engine::Ref<engine::Component> _eventReciever;
  float _friendlyRotation = 0.0f;
  engine::Vector3 _friendlyAdjustment;
  float _enemyRotation = 0.0f;
  engine::Vector3 _enemyAdjustment;
  engine::Vector3 _menuOffset;
  engine::Ref<engine::RuntimeAnimatorController> _arenaAnimatorCtrl;
  engine::Ref<engine::RuntimeAnimatorController> _menuAnimatorCtrl;
  std::vector<MaterialSwapDefinition> _subsurfaceShaderMaterialSwaps;
  engine::Ref<QualitySettingsDetector> _detector;  // subscribed to

  BOOST_DESCRIBE_CLASS(WayriderRoot, (engine::Behaviour),
                       (LightsNeedingLayerSet, LocalLights, RemoteLights, MenuLights, ReplaceMainMenuLights,
                        EnvLightController, MainMenuVCam, MainMenuVCamPriorityIncrease, MainMenuBlend,
                        FaceAnimator, Camera, Found, CharacterEventTrigger),
                       (),
                       (_collider, _friendlyRotation, _friendlyAdjustment, _enemyRotation, _enemyAdjustment,
                        _menuOffset, _arenaAnimatorCtrl, _menuAnimatorCtrl))
};

}  // namespace Corvane

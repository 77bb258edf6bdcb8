/*
 * Runs the parts of a hero model that depend on its side or on graphics quality: placement, shadow
 * settings and material swaps. Start launches a coroutine that waits for the quality detector,
 * swaps materials once and then subscribes, so later quality changes call the same swap method.
 * OnDestroy ends the subscription through the detector kept in _detector. Work on the model itself
 * goes through FaceAnimator, and without one those methods do nothing.
 */
#include "battle/scene/hero/WayriderRoot.h"

#include "battle/scene/hero/EnvironmentLightCtrl.h"
#include "battle/scene/hero/HeroEventReceiver.h"
#include "common/DynamicRef.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/TextColorGradient.h"
#include "ui/QualitySettingsDetector.h"

ENGINE_TYPE(Corvane::WayriderRoot, engine::Behaviour);

namespace Corvane {

IHeroEventReceiver* WayriderRoot::EventReciever() {
  // A failed search isn't cached, so a receiver added later is still found by the next call.
  if (!_eventReciever && FaceAnimator)
    for (const auto& c : FaceAnimator->gameObject().GetComponents<engine::Component>())
      if (dynamic_cast<IHeroEventReceiver*>(c.get())) {
        _eventReciever = c;
        break;
      }
  return _eventReciever ? dynamic_cast<IHeroEventReceiver*>(_eventReciever.get()) : nullptr;
}

void WayriderRoot::AdjustForBattlescene(bool friendly) {
  if (!FaceAnimator) return;
  engine::Transform& t = FaceAnimator->transform();
  // The offset is added to the current position and the turn to the current rotation, so a second
  // call moves and turns the body again.
  t.SetPosition(t.position() + (friendly ? _friendlyAdjustment : _enemyAdjustment));
  t.Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), friendly ? _friendlyRotation : _enemyRotation,
           engine::Space::Self);
  AdjustLightSettings();
}

void WayriderRoot::AdjustLightSettings() {
  for (const auto& l : LocalLights)
    if (l) AdjustLightShadowSettings(*l);
  for (const auto& l : RemoteLights)
    if (l) AdjustLightShadowSettings(*l);
}

void WayriderRoot::AdjustLightShadowSettings(engine::Light& light) {
  // A light without shadows must leave here, or the next line would give it hard ones.
  if (light.shadows() == engine::LightShadows::None) return;
  light.SetShadows(engine::LightShadows::Hard);
  light.SetShadowResolution(engine::LightShadowResolution::Medium);
}

void WayriderRoot::SetRotationActive(bool active) {
  if (_collider) _collider->SetEnabled(active);
}

void WayriderRoot::PerformCharacterMaterialSwaps() {
  if (!FaceAnimator) return;
  if (!DynamicRef<>::FindByType<QualitySettingsDetector>()) return;
  const bool useSubsurface = QualitySettingsDetector::SwitchToUseSubSurfaceShaderMaterials();
  if (_subsurfaceShaderMaterialSwaps.empty()) return;
  for (const auto& renderer :
       FaceAnimator->gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    // Works on a local list and hands it back below only if a slot changed.
    std::vector<engine::Ref<engine::Material>> materials = renderer->sharedMaterials();
    bool changed = false;
    for (auto& slot : materials) {
      if (!slot) continue;
      for (const MaterialSwapDefinition& d : _subsurfaceShaderMaterialSwaps) {
        // The direction follows the quality: with subsurface on, a slot holding the original gets
        // the swapped material; with it off, the reverse. A slot already on the wanted side
        // matches nothing and stays, so repeated calls are harmless.
        const auto& from = useSubsurface ? d._originalMaterial : d._swappedMaterial;
        const auto& to = useSubsurface ? d._swappedMaterial : d._originalMaterial;
        if (from == slot) {
          if (to != slot) {
            slot = to;
            changed = true;
          }
          break;
        }
      }
    }
    if (changed) renderer->SetSharedMaterials(std::move(materials));
  }
}

void WayriderRoot::Start() { StartCoroutine(WaitForQualityDetector()); }

engine::Routine WayriderRoot::WaitForQualityDetector() {
  engine::Ref<QualitySettingsDetector> detector;
  while (!(detector = DynamicRef<>::FindByType<QualitySettingsDetector>())) co_await engine::NextFrame{};
  PerformCharacterMaterialSwaps();
  _detector = detector;
  _detector->OnQualitySettingsUpdated.Add(this, &WayriderRoot::PerformCharacterMaterialSwaps);
}

void WayriderRoot::OnDestroy() {
  // Empty if the hero goes while still waiting for a detector; nothing was subscribed then.
  if (_detector)
    _detector->OnQualitySettingsUpdated.Remove(this, &WayriderRoot::PerformCharacterMaterialSwaps);
}

}  // namespace Corvane

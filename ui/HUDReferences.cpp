/*
 * Carries out the shared part of an island's enter and exit: the section tracker is switched first
 * and the event raised after it, so handlers run with the section already in its new state.
 */
#include "ui/HUDReferences.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "ui/HierarchyVisible.h"

ENGINE_TYPE(Corvane::HUDReferences, engine::Behaviour);

namespace Corvane {

void HUDReferences::Awake() { engine::Input::SetMultiTouchEnabled(false); }

// The setting found by Awake is not kept; this turns multi-touch on in any case.
void HUDReferences::OnDestroy() { engine::Input::SetMultiTouchEnabled(true); }

void HUDReferences::OnEnterScene() {
  if (_sectionVisible) _sectionVisible->SetIsVisible(true);
  OnEnterSceneEvent();
}

void HUDReferences::OnExitScene() {
  if (_sectionVisible) _sectionVisible->SetIsVisible(false);
  OnExitSceneEvent();
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::HUDReferences);

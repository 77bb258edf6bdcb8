/*
 * Notes the ambient light on waking so that ResetAmbientLight can put it back later, and switches
 * the listed lights together.
 */
#include "ui/MainMenuEnvironRoot.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

ENGINE_TYPE(Corvane::MainMenuEnvironRoot, engine::Behaviour);

namespace Corvane {

void MainMenuEnvironRoot::Awake() { _originalAmbientLight = engine::RenderSettings::ambientLight; }

void MainMenuEnvironRoot::ResetAmbientLight() {
  engine::RenderSettings::ambientLight = _originalAmbientLight;
}

// Switches each light's whole game object, not just the light component; empty entries are
// skipped.
void MainMenuEnvironRoot::SetLightsActive(bool set) {
  for (const engine::Ref<engine::Light>& light : _environmentLights)
    if (light) light->gameObject().SetActive(set);
}

}  // namespace Corvane

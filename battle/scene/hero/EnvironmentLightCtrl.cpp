/*
 * Scales materials, lights and ambient light from values recorded in Start, never from the current
 * ones, so repeated changes do not compound and level 1 restores the recorded light values. Update
 * and SetLightLevel both end in UpdateLightLevel.
 */
#include "battle/scene/hero/EnvironmentLightCtrl.h"

#include <cmath>
#include <limits>

#include "engine/TypeRegistration.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

ENGINE_TYPE(Corvane::EnvironmentLightCtrl, engine::Behaviour);

namespace Corvane {

namespace {
constexpr const char* kColor = "_Color";
constexpr const char* kDarkenColor = "_darken_color";
}  // namespace

void EnvironmentLightCtrl::Start() {
  // Sized to match Renderers, so one index serves both lists; an empty slot keeps the white
  // filler.
  _origColors.assign(Renderers.size(), engine::Color::white());
  for (std::size_t i = 0; i < Renderers.size(); ++i) {
    if (!Renderers[i]) continue;
    engine::Ref<engine::Material> first = Renderers[i]->sharedMaterial();
    if (first && first->HasProperty(kColor)) _origColors[i] = first->GetColor(kColor);
  }
  _origLightIntensities.assign(EnvLights.size(), 0.0f);
  for (std::size_t i = 0; i < EnvLights.size(); ++i)
    if (EnvLights[i]) _origLightIntensities[i] = EnvLights[i]->intensity();
  _origAmbientColor = engine::RenderSettings::ambientLight;
  _prevVal = LightLevel;
  _started = true;
}

void EnvironmentLightCtrl::SetLightLevel(float level) {
  LightLevel = level;
  UpdateLightLevel();
}

void EnvironmentLightCtrl::UpdateLightLevel() {
  // Before Start nothing has been recorded to scale from, so only the level is stored.
  if (!_started) return;
  // The second bound skips renderers added after Start, which have no recorded colour.
  for (std::size_t i = 0; i < Renderers.size() && i < _origColors.size(); ++i) {
    if (!Renderers[i]) continue;
    const engine::Color scaled = _origColors[i] * LightLevel;
    for (const auto& m : Renderers[i]->sharedMaterials()) {
      if (!m) continue;
      if (m->HasProperty(kColor)) {
        m->SetColor(kColor, scaled);
      } else if (m->HasProperty(kDarkenColor)) {
        m->SetColor(kDarkenColor, scaled);
      }
    }
  }
  for (std::size_t i = 0; i < EnvLights.size() && i < _origLightIntensities.size(); ++i)
    if (EnvLights[i]) EnvLights[i]->SetIntensity(LightLevel * _origLightIntensities[i]);
  engine::RenderSettings::ambientLight = _origAmbientColor * LightLevel;
}

void EnvironmentLightCtrl::Update() {
  // The threshold is the smallest positive float, so practically any change passes. SetLightLevel
  // leaves _prevVal alone, so the next Update applies the level again with the same result.
  if (std::fabs(LightLevel - _prevVal) <= std::numeric_limits<float>::denorm_min()) return;
  UpdateLightLevel();
  _prevVal = LightLevel;
}

}  // namespace Corvane

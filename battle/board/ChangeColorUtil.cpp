/*
 * Looks up the effect colour for a card colour in the preferences and pushes it to mesh renderers,
 * particle renderers, weapon trails and trail renderers in turn. Without preferences it warns and
 * changes nothing.
 */
#include "battle/board/ChangeColorUtil.h"

#include "battle/board/PawnEffectPreferences.h"
#include "battle/board/WeaponTrail.h"
#include "common/App.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"

namespace Corvane {
namespace {
template <class R>
void Tint(const std::vector<engine::Ref<R>>& renderers, int32_t id, engine::Color c) {
  for (const engine::Ref<R>& r : renderers)
    if (r)
      if (engine::Ref<engine::Material> m = r->material()) m->SetColor(id, c);
}
}  // namespace

// The property name is resolved to its id once here, so tinting many renderers needs no further
// name lookups.
ChangeColorUtil::ChangeColorUtil() : _colorChangePropertyId(engine::Shader::PropertyToID(kTintProperty)) {}

void ChangeColorUtil::ChangePropertyColor(SharedConstants::Color color) {
  // Fetched on first use and then kept. While the app or its preferences are absent the lookup is
  // tried again on each call.
  if (!_prefs)
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
      _prefs = app->Preferences->GetPreference<PawnEffectPreferences>();
  if (!_prefs) {
    Tolvar::Log::Warn("ChangeColorUtil", "No PawnEffectPreferences: the effect keeps its colours");
    return;
  }
  const engine::Color c = _prefs->GetPrimaryColorColor(color);
  Tint(_colorMeshRenderers, _colorChangePropertyId, c);
  Tint(_colorParticleRenderers, _colorChangePropertyId, c);
  // Weapon trails take the colour through their own setter, not through the material property.
  for (const engine::Ref<WeaponTrail>& trail : _trails)
    if (trail) trail->SetColor(c);
  Tint(_trailRenderers, _colorChangePropertyId, c);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ChangeColorUtil, engine::Behaviour);

ENGINE_TYPE_INSTANTIATE(Corvane::ChangeColorUtil);

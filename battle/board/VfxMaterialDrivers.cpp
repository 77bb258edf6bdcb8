/*
 * Feeds animated numbers and colours into materials so that effects change on screen. Setup in
 * Start, Awake or OnEnable finds or creates a material and keeps it in a member; the per-frame
 * methods then write the current field values to it by property name. An empty material member
 * means that setup found a part missing, and those methods test it before writing. The water class
 * stands apart: it runs once and writes property blocks on renderers.
 */
#include "battle/board/VfxMaterialDrivers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Corvane {
namespace {
constexpr const char* kVfxTag = "VFX";

// The renderer's own copy of material, or none with the message logged.
template <class R>
engine::Ref<engine::Material> OwnCopy(const engine::Ref<engine::Material>& material,
                                      const engine::Ref<R>& renderer) {
  if (!material) {
    Tolvar::Log::Warn(kVfxTag, "Material Missing.");
    return {};
  }
  if (!renderer) {
    Tolvar::Log::Warn(kVfxTag, "Mesh Renderer Missing.");
    return {};
  }
  // The blowout drivers write to this material each frame, so they need a copy; writing to the
  // source would also change other objects that use it.
  engine::Ref<engine::Material> copy = engine::Material::Create(*material);
  renderer->SetSharedMaterial(copy);
  return copy;
}
}  // namespace

void SpectralVFXBlowout::Start() { _matInstance = OwnCopy(_materialToUse, _targetRenderer); }

void SpectralVFXBlowout::Update() {
  if (!_matInstance) return;
  _matInstance->SetFloat(_matBlowoutAmountName, _blowoutAmount);
  _matInstance->SetColor(_matBlowoutColorName, _blowoutColor);
  _matInstance->SetFloat(_matIntensityName, _intensity);
}

void UnlitBlowout::Start() { _matInstance = OwnCopy(_materialToUse, _targetRenderer); }

void UnlitBlowout::Update() {
  if (!_matInstance) return;
  _matInstance->SetColor(_matBlowoutAmountName, _blowoutAmount);
  _matInstance->SetColor(_matBlowoutColorName, _blowoutColor);
  _matInstance->SetFloat(_matIntensityName, _intensity);
  _matInstance->SetFloat(_matEffectTransitionName, _effectTransition);
}

void ProjectorOpacity::Awake() {
  engine::Ref<engine::Projector> projector = gameObject().GetComponent<engine::Projector>();
  _material = projector ? projector->material : engine::Ref<engine::Material>();
  // Captured once, so Apply scales the original colour each time; scaling the current colour would
  // darken it further every frame.
  if (_material) _origColor = _material->GetColor("_Color");
}

void ProjectorOpacity::Start() { Apply(); }
void ProjectorOpacity::Update() { Apply(); }

void ProjectorOpacity::Apply() {
  if (!_material) return;
  _material->SetColor("_Color", _origColor * std::clamp(Opacity, 0.0f, 1.0f));
}

void UVAnimator::OnEnable() {
  _renderer = gameObject().GetComponent<engine::Renderer>();
  // Cleared first, so a re-enable with a bad index leaves LateUpdate idle instead of writing to
  // the material found earlier.
  _material = {};
  if (!_renderer) return;
  std::vector<engine::Ref<engine::Material>> mats = _renderer->materials();
  if (materialIndex >= 0 && materialIndex < static_cast<int32_t>(mats.size()))
    _material = mats[static_cast<size_t>(materialIndex)];
  else
    Tolvar::Log::Warn(kVfxTag, "UVAnimator on " + gameObject().name() + ": no material number " +
                                   std::to_string(materialIndex));
}

void UVAnimator::TileAt(engine::Vector2 tiles, float s, engine::Vector2& scale, engine::Vector2& offset) {
  // At least one tile each way keeps the divisions finite and the lower clamp bounds below the
  // upper ones.
  const float nx = std::max(1.0f, tiles.x), ny = std::max(1.0f, tiles.y);
  // The arctangent of the cotangent makes a saw that climbs from 0 to 1 once per row, equal to the
  // fraction of ny * s. For 4 by 2 tiles and s = 0.3, ny * s is 0.6, so the column is 2.4 rounded
  // to 2 and x is 0.5; the row is 1, so y is 0.5 and the offset is (0.5, 0.5).
  const float a = s * std::numbers::pi_v<float> * ny;
  // At a multiple of pi the cotangent is infinite and the saw starts its row.
  const float column =
      std::nearbyint(nx * (0.5f - std::atan(std::cos(a) / std::sin(a)) / std::numbers::pi_v<float>));
  // Rounding can reach nx: with 4 columns a saw of 0.9 gives 4, and the clamp pulls x back from 1
  // to 0.75, the last column.
  const float x = std::clamp(column / nx, 0.0f, 1.0f - 1.0f / nx);
  const float row = std::nearbyint(ny * s);
  const float y = std::clamp(row / ny, 1.0f / ny, 1.0f);
  scale = {1.0f / nx, 1.0f / ny};
  offset = {x, 1.0f - y};
}

void UVAnimator::LateUpdate() {
  if (!_renderer || !_renderer->enabled() || !_material) return;
  engine::Vector2 scale, offset;
  TileAt(tiles, _scrubValue, scale, offset);
  _material->SetTextureScale(textureName, scale);
  _material->SetTextureOffset(textureName, offset);
}

void TintScript::Awake() {
  if (_tintShader) _mat = engine::Material::Create(_tintShader);
}

void TintScript::OnRenderImage(const engine::Ref<engine::RenderTexture>& source,
                               const engine::Ref<engine::RenderTexture>& destination) {
  // Without a tint material the image must still be passed on, or the destination would get
  // nothing from this effect.
  if (!_mat) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  _mat->SetFloat(_matHue, _hue);
  // Saturation is a percentage around a neutral 1: -100 gives 0, 0 gives 1 and 50 gives 1.5.
  _mat->SetFloat(_matSat, _sat * 0.01f + 1);
  // One signed value drives two properties: 40 sets light 0.4 and dark 1, while -40 sets dark 0.6
  // and light 0. Both branches write both, so a change of sign leaves no stale value behind.
  if (_light > 0) {
    _mat->SetFloat(_matLight, _light * 0.01f);
    _mat->SetFloat(_matDark, 1);
  } else {
    _mat->SetFloat(_matDark, _light * 0.01f + 1);
    _mat->SetFloat(_matLight, 0);
  }
  _mat->SetColor(_matColorMask, _colorMask);
  _mat->SetFloat(_matMaskRange, _maskRange);
  _mat->SetFloat(_matMaskFuzziness, _maskFuzziness);
  engine::Graphics::Blit(source, destination, _mat);
}

}  // namespace Corvane

namespace HarrowfenTechArt {

void WaterShaderVariations::Start() {
  engine::MaterialPropertyBlock block;
  for (const WaterDepthVariations& v : depthVariations) {
    // Entries without an object, or whose object has no mesh renderer, are skipped. The list is
    // read once, so later changes to it have no effect.
    if (!v.targetObject) continue;
    block.SetFloat("_WaterDepth", v.waterDepth);
    if (engine::Ref<engine::MeshRenderer> r = v.targetObject->GetComponent<engine::MeshRenderer>())
      r->SetPropertyBlock(block);
  }
}

}  // namespace HarrowfenTechArt

ENGINE_TYPE(Corvane::SpectralVFXBlowout, engine::Behaviour);
ENGINE_TYPE(Corvane::UnlitBlowout, engine::Behaviour);
ENGINE_TYPE(Corvane::ProjectorOpacity, engine::Behaviour);
ENGINE_TYPE(Corvane::UVAnimator, engine::Behaviour);
ENGINE_TYPE(Corvane::TintScript, engine::Behaviour, engine::IImageEffect);
ENGINE_TYPE(HarrowfenTechArt::WaterShaderVariations, engine::Behaviour);

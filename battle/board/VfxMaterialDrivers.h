#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/ImageEffect.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Renderer;
class Shader;
}  // namespace engine

// Small scripts of effect templates that push animated values into their
// materials. They hold no game state; their values come from the template.
namespace Corvane {

// A rim glow on its own copy of a material; inert without material or renderer.
class SpectralVFXBlowout : public engine::Behaviour {
 public:
  engine::Ref<engine::Material> _materialToUse;
  engine::Ref<engine::Renderer> _targetRenderer;
  float _blowoutAmount = 0;
  engine::Color _blowoutColor = engine::Color::white();
  float _intensity = 1;
  engine::Ref<engine::Material> _matInstance;
  std::string _matBlowoutAmountName = "_RimBleed";
  std::string _matBlowoutColorName = "_RimColor";
  std::string _matIntensityName = "_FresnelExponent";

 protected:
  void Start() override;
  void Update() override;
  BOOST_DESCRIBE_CLASS(SpectralVFXBlowout, (engine::Behaviour),
                       (_materialToUse, _targetRenderer, _blowoutAmount, _blowoutColor, _intensity), (), ())
};

// A coloured blowout on its own copy of a material; inert without material or renderer.
class UnlitBlowout : public engine::Behaviour {
 public:
  engine::Ref<engine::Material> _materialToUse;
  engine::Ref<engine::MeshRenderer> _targetRenderer;
  engine::Color _blowoutAmount = engine::Color::black();
  engine::Color _blowoutColor = engine::Color::white();
  float _intensity = 1;
  float _effectTransition = 0;
  engine::Ref<engine::Material> _matInstance;
  std::string _matBlowoutAmountName = "_BlowoutAmount";
  std::string _matBlowoutColorName = "_BlowoutColor";
  std::string _matIntensityName = "_BlowoutStrength";
  std::string _matEffectTransitionName = "_ScrollBlowoutFade";

 protected:
  void Start() override;
  void Update() override;
  BOOST_DESCRIBE_CLASS(UnlitBlowout, (engine::Behaviour),
                       (_materialToUse, _targetRenderer, _blowoutAmount, _blowoutColor, _intensity,
                        _effectTransition),
                       (), ())
};

// Fades the projector on its object: the projector material's "_Color" is
// the colour it had on waking times Opacity (clamped to 0..1), on start and
// each frame. Does nothing without a projector material.
class ProjectorOpacity : public engine::Behaviour {
 public:
  float Opacity = 1;
  engine::Ref<engine::Material> _material;
  engine::Color _origColor = engine::Color::white();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  BOOST_DESCRIBE_CLASS(ProjectorOpacity, (engine::Behaviour), (Opacity), (), ())

 private:
  void Apply();
};

// Shows one tile of a tiles.x by tiles.y sheet chosen by _scrubValue (0..1).
class UVAnimator : public engine::Behaviour {
 public:
  int32_t materialIndex = 0;
  std::string textureName = "_MainTex";
  engine::Vector2 tiles{1, 1};
  float _scrubValue = 0;
  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<engine::Material> _material;

  // The texture scale and offset of the tile shown at scrub value s.
  static void TileAt(engine::Vector2 tiles, float s, engine::Vector2& scale, engine::Vector2& offset);

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  BOOST_DESCRIBE_CLASS(UVAnimator, (engine::Behaviour), (materialIndex, textureName, tiles, _scrubValue), (),
                       ())
};

// A camera image effect that shifts hue, saturation and lightness.
class TintScript : public engine::Behaviour, public engine::IImageEffect {
 public:
  engine::Ref<engine::Shader> _tintShader;
  float _hue = 0, _sat = 0, _light = 0;
  engine::Color _colorMask{};
  float _maskRange = 0, _maskFuzziness = 0;
  engine::Ref<engine::Material> _mat;
  static constexpr const char* _matHue = "_Hue";
  static constexpr const char* _matSat = "_Sat";
  static constexpr const char* _matLight = "_Light";
  static constexpr const char* _matDark = "_Dark";
  static constexpr const char* _matColorMask = "_ColorMask";
  static constexpr const char* _matMaskRange = "_MaskRange";
  static constexpr const char* _matMaskFuzziness = "_MaskFuzziness";

  void OnRenderImage(const engine::Ref<engine::RenderTexture>& source,
                     const engine::Ref<engine::RenderTexture>& destination) override;

 protected:
  void Awake() override;
  BOOST_DESCRIBE_CLASS(TintScript, (engine::Behaviour),
                       (_tintShader, _hue, _sat, _light, _colorMask, _maskRange, _maskFuzziness), (), ())
};

}  // namespace Corvane

namespace HarrowfenTechArt {

struct WaterDepthVariations {
  engine::Ref<engine::GameObject> targetObject;
  float waterDepth = 0;
};

// Gives each listed object's mesh its own water depth.
class WaterShaderVariations : public engine::Behaviour {
 public:
  // Filled by whoever builds the effect: template records of object
  // references are not read yet.
  std::vector<WaterDepthVariations> depthVariations;

 protected:
  void Start() override;
};

}  // namespace HarrowfenTechArt

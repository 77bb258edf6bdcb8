#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/TypeCode.h"

namespace engine {
class MeshRenderer;
class ParticleSystemRenderer;
class TrailRenderer;
}  // namespace engine

namespace Corvane {

class PawnEffectPreferences;
class WeaponTrail;

// Tints an effect's renderers and trails with the effect colour of a card
// colour ("_pb_color_tint"). Absent renderers and renderers without a
// material are skipped. Main thread only.
class ChangeColorUtil : public engine::Behaviour {
 public:
  static constexpr const char* kTintProperty = "_pb_color_tint";

  std::vector<engine::Ref<engine::MeshRenderer>> _colorMeshRenderers;
  std::vector<engine::Ref<engine::ParticleSystemRenderer>> _colorParticleRenderers;
  std::vector<engine::Ref<WeaponTrail>> _trails;
  std::vector<engine::Ref<engine::TrailRenderer>> _trailRenderers;
  int32_t _colorChangePropertyId;
  engine::Ref<PawnEffectPreferences> _prefs;

  ChangeColorUtil();
  void ChangePropertyColor(SharedConstants::Color color);

  BOOST_DESCRIBE_CLASS(ChangeColorUtil, (engine::Behaviour),
                       (_colorMeshRenderers, _colorParticleRenderers, _trails, _trailRenderers), (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::ChangeColorUtil);

#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
class MeshText;
}  // namespace engine
namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class Glow;
class SpringFollow;

// The small pawn a hero-power widget shows: the card's base power and
// health plus the power's buffs, its colour, and a glow on the local side.
// Main thread only.
class PawnOnTheBench : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshText> PowerTextMesh, HealthTextMesh;
  engine::Ref<engine::MeshRenderer> PortraitImage;
  engine::Ref<SpringFollow> _springFollow;
  engine::Ref<engine::Material> _pawnMaterial;
  engine::Ref<platform::graph::Blackboard> _sourceBlackboard;
  int32_t _basePower = 0, _baseHealth = 0;
  engine::Ref<Glow> _glow;
  std::vector<engine::Ref<engine::MeshRenderer>> _colorRenderers;

  // Takes the pawn's blackboard, loads its card through the card pools and
  // reads the card's base power and health.
  engine::Routine Initialize(engine::Ref<platform::graph::Blackboard> bb, bool isLocalPlayer);
  bool Initialized() const { return static_cast<bool>(_sourceBlackboard); }
  void UpdateText(int32_t health, int32_t power);

  BOOST_DESCRIBE_CLASS(PawnOnTheBench, (engine::Behaviour),
                       (PowerTextMesh, HealthTextMesh, PortraitImage, _springFollow, _colorRenderers), (), ())
};

}  // namespace Corvane

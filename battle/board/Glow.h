#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
}

namespace Corvane {

// A board object's two-state selection glow: the usable or the selected
// renderer shows, or neither. Main thread only.
class Glow : public engine::Behaviour {
 public:
  enum class GlowState : int32_t { None = 0, Usable = 1, Selected = 2 };

  engine::Ref<engine::MeshRenderer> _usable, _selected;

  // Usable while the usable renderer is active in the scene, else Selected
  // while the selected one is, else None.
  GlowState State() const;
  void SetGlowState(GlowState desired);
  void GlowUsable();
  void GlowSelected();
  void DisableGlow();
};

}  // namespace Corvane

/*
 * Switches the objects of two renderers so that one glow at most is left on. SetGlowState passes
 * on to the three setters, while State reads the scene instead of a stored value, so a glow under
 * an inactive parent counts as unlit.
 */
#include "battle/board/Glow.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane {
namespace {
void Show(const engine::Ref<engine::MeshRenderer>& r, bool shown) {
  if (r) r->gameObject().SetActive(shown);
}
bool Lit(const engine::Ref<engine::MeshRenderer>& r) { return r && r->gameObject().activeInHierarchy(); }
}  // namespace

Glow::GlowState Glow::State() const {
  // Tested first, so Usable wins if both are lit.
  if (Lit(_usable)) return GlowState::Usable;
  if (Lit(_selected)) return GlowState::Selected;
  return GlowState::None;
}

void Glow::SetGlowState(GlowState desired) {
  switch (desired) {
    case GlowState::Usable:
      GlowUsable();
      return;
    case GlowState::Selected:
      GlowSelected();
      return;
    case GlowState::None:
      break;
  }
  DisableGlow();
}

void Glow::GlowUsable() {
  Show(_usable, true);
  Show(_selected, false);
}

void Glow::GlowSelected() {
  Show(_selected, true);
  Show(_usable, false);
}

void Glow::DisableGlow() {
  Show(_usable, false);
  Show(_selected, false);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::Glow, engine::Behaviour);

/*
 * Writes a float and a colour to a material at the time of the transform animation, and registers
 * the type with its base.
 */
#include "battle/board/animatedTransform.h"

#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"

namespace Corvane {

void animatedTransform::AnimateExtra(float u) {
  // Without a material nothing is driven; an empty property name switches off just that write.
  if (!m_material) return;
  if (!m_materialPropertyName.empty())
    m_material->SetFloat(m_materialPropertyName, MaterialPropertyCurve.Evaluate(u) + m_fixedMaxRandomXScale);
  if (!m_materialColorPropertyName.empty())
    m_material->SetColor(m_materialColorPropertyName, m_gradient.Evaluate(u));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::animatedTransform, Corvane::vfx_animatedTransform);

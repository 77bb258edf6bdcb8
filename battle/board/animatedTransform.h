#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "battle/board/vfx_animatedTransform.h"
#include "engine/Object.h"
#include "engine/math/Gradient.h"

namespace engine {
class Material;
}

namespace Corvane {

// The transform animation that also drives a float and a colour of a
// material by the same curve time.
class animatedTransform : public vfx_animatedTransform {
 public:
  engine::Ref<engine::Material> m_material;
  std::string m_materialPropertyName;
  engine::AnimationCurve MaterialPropertyCurve = Flat(0);
  std::string m_materialColorPropertyName;
  // Set by code: templates carry no gradients yet.
  engine::Gradient m_gradient{};

 protected:
  void AnimateExtra(float u) override;

  BOOST_DESCRIBE_CLASS(animatedTransform, (vfx_animatedTransform),
                       (m_material, m_materialPropertyName, MaterialPropertyCurve,
                        m_materialColorPropertyName),
                       (), ())
};

}  // namespace Corvane

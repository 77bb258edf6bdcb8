#pragma once

#include <boost/describe/class.hpp>

#include "common/LocalizedText.h"
#include "engine/math/AnimationCurve.h"

namespace Corvane {

// A card's localized 3D text bent along a curve over its width: after each
// rebuild of its mesh every visible character is raised by the curve's
// value at its centre and turned to follow the curve's slope there. Values
// outside [0, 1] hold the end keys. Main thread only.
class CurvedCardText : public Harrowfen::Localization::LocalizedMeshText {
 public:
  engine::AnimationCurve Curve{{{0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 0.0f}}};

  // Bends the characters of a built mesh (the text's layout and rectangle
  // say where each one is).
  void CurveText(engine::VertexHelper& vh);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 public:
  BOOST_DESCRIBE_CLASS(CurvedCardText, (Harrowfen::Localization::LocalizedMeshText), (Curve), (), ())
};

}  // namespace Corvane

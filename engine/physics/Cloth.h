#pragma once

#include <limits>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace engine {

// How far one vertex of a cloth may move from its skinned place, and the
// radius of its collision sphere.
struct ClothSkinningCoefficient {
  float maxDistance = std::numeric_limits<float>::max();
  float collisionSphereDistance = std::numeric_limits<float>::max();
};
BOOST_DESCRIBE_STRUCT(ClothSkinningCoefficient, (), (maxDistance, collisionSphereDistance))

// A cloth simulation as plain state: its per-vertex coefficients (no
// simulation runs). coefficients() returns a copy; SetCoefficients takes a
// list of the same length as the current one once a length is set, and
// refuses another length with an error line. Main thread only.
class Cloth : public Component {
 public:
  std::vector<ClothSkinningCoefficient> coefficients() const { return coefficients_; }
  void SetCoefficients(std::vector<ClothSkinningCoefficient> c);
  bool enabled = true;

 private:
  std::vector<ClothSkinningCoefficient> coefficients_;

  BOOST_DESCRIBE_CLASS(Cloth, (Component), (enabled), (), (coefficients_))
};

}  // namespace engine

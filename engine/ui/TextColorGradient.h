#pragma once

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"
#include "engine/math/Color.h"

namespace engine {

// The four corner colours of a text's glyphs.
struct VertexGradient {
  Color topLeft = Color::white();
  Color topRight = Color::white();
  Color bottomLeft = Color::white();
  Color bottomRight = Color::white();
};
BOOST_DESCRIBE_STRUCT(VertexGradient, (), (topLeft, topRight, bottomLeft, bottomRight))

// A named colour-gradient preset for texts.
class TextColorGradient : public DataAsset {
 public:
  TextColorGradient() = default;
  VertexGradient gradient;

 private:
  BOOST_DESCRIBE_CLASS(TextColorGradient, (DataAsset), (gradient), (), ())
};

}  // namespace engine

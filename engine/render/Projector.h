#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Material.h"

namespace engine {

// A projector as plain state: the material it casts onto what lies in its
// frustum. Nothing is drawn.
class Projector : public Behaviour {
 public:
  Ref<Material> material;

  BOOST_DESCRIBE_CLASS(Projector, (Behaviour), (material), (), ())
};

}  // namespace engine

#pragma once

#include <boost/describe/class.hpp>

#include "engine/DataAsset.h"
#include "engine/render/Sprite.h"

namespace Corvane {

// What views show in place of a picture that failed to load; the
// application object holds it (CorvaneApp::ErrorDefaults).
class ErrorDefaults : public engine::DataAsset {
 public:
  // Shown for a trophy icon that failed to load and for an unknown badge; may be unset.
  engine::Ref<engine::Sprite> ImageNotFound;

  BOOST_DESCRIBE_CLASS(ErrorDefaults, (engine::DataAsset), (ImageNotFound), (), ())
};

}  // namespace Corvane

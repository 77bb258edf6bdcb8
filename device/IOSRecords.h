#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"

namespace Corvane {

// The iOS build's pieces that scenes and content carry. On this platform
// nothing shows them; they keep their fields so shared scenes and content
// load the same.

// The iOS log bridge; every operation does nothing on this platform.
class IOSLogger : public engine::Behaviour {
  BOOST_DESCRIBE_CLASS(IOSLogger, (engine::Behaviour), (), (), ())
};

// The iOS game service's sign-in settings; none on this platform.
class GameCenterAuth : public engine::DataAsset {
  BOOST_DESCRIBE_CLASS(GameCenterAuth, (engine::DataAsset), (), (), ())
};

}  // namespace Corvane

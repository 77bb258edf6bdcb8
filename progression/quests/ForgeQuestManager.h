#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// The main menu's quest button and forge preview, a component of the hub's
// HUD found by type. The quest view model drops a rerolled list only once the
// manager exists, so the manager is there to fetch the new one. Its button,
// badge and forge preview arrive with the hub's HUD. Main thread only.
class ForgeQuestManager : public engine::Behaviour {
  BOOST_DESCRIBE_CLASS(ForgeQuestManager, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane

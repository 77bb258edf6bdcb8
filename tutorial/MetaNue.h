#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The menu tutorial on the application object, as the menus ask it: whether
// the new-user tutorial and all its islands are complete, and the refresh of
// the tutorial's menu descriptor that requests of the menus wait for before
// they complete. The tutorial's engine (its descriptor, steps and islands)
// derives from this. Main thread only.
class MetaNue : public engine::Behaviour {
 public:
  // The tag "NUEComplete" is held.
  virtual bool HasCompletedNue() const = 0;
  // The quest, store and league islands are all complete.
  virtual bool HasCompletedAllIslands() const = 0;
  // The menu descriptor holds this tag; false without a descriptor.
  virtual bool HasTag(const std::string& /*tag*/) const { return false; }
  // Fetches the menu descriptor and installs it; ends at once when onlyInNue
  // is set and the tutorial is complete.
  virtual engine::Routine WaitForMenuUpdate(bool onlyInNue) = 0;

  // The application's tutorial; none without one.
  static engine::Ref<MetaNue> Current();

  BOOST_DESCRIBE_CLASS(MetaNue, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane

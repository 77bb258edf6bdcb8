#pragma once

#include <deque>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// Whether a UI hierarchy (an island section, a screen) is visible, with
// shown and hidden events. Writing the value it already has raises nothing.
// A change made from inside a handler is announced after the current round
// of handlers, in order: a shown handler that hides the tracker again lets
// every shown subscriber run first, then one hidden event follows. Objects
// below find their tracker as the nearest one at or above them. Main thread only.
class HierarchyVisible : public engine::Behaviour {
 public:
  // Set in scene data: enabling shows the tracker, disabling hides it.
  bool _setOnActiveInHeirarchy = false;
  bool _verbose = false;
  engine::Event<HierarchyVisible*> OnShown;
  engine::Event<HierarchyVisible*> OnHidden;

  bool IsVisible() const { return _isVisible; }
  void SetIsVisible(bool visible);

  // Whether the nearest tracker at or above the object is visible; false without one.
  static bool AmIVisible(const engine::GameObject& object);
  static bool AmIVisible(const engine::Component& component);
  // Ends at once without a tracker at or above the object; otherwise once the
  // object is gone or its tracker is visible (checked once a frame).
  static engine::Routine WaitForVisible(engine::Ref<engine::GameObject> object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isVisible = false;
  // Changes not yet announced (true: shown), while a round of handlers runs.
  std::deque<bool> _pendingEvents;
  bool _raising = false;

  BOOST_DESCRIBE_CLASS(HierarchyVisible, (engine::Behaviour), (), (),
                       (_setOnActiveInHeirarchy, _verbose, _isVisible))
};

}  // namespace Corvane

#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

class HierarchyVisible;

// Switches lists of objects on and off as a visibility tracker is shown and
// hidden: first the objects to switch off, then those to switch on, so an
// object in both lists ends on. It starts from _startAsVisible, not from the
// tracker's state. Main thread only.
class ActivateWhenVisible : public engine::Behaviour {
 public:
  // The nearest tracker at or above this object when not set.
  engine::Ref<HierarchyVisible> _source;
  bool _startAsVisible = true;
  std::vector<engine::Ref<engine::GameObject>> _activateOnVisible;
  std::vector<engine::Ref<engine::GameObject>> _deactivateOnVisible;
  std::vector<engine::Ref<engine::GameObject>> _activateOnHidden;
  std::vector<engine::Ref<engine::GameObject>> _deactivateOnHidden;

  void Change(bool visible);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Shown(HierarchyVisible*) { Change(true); }
  void Hidden(HierarchyVisible*) { Change(false); }

  BOOST_DESCRIBE_CLASS(ActivateWhenVisible, (engine::Behaviour), (), (),
                       (_source, _startAsVisible, _activateOnVisible, _deactivateOnVisible, _activateOnHidden,
                        _deactivateOnHidden))
};

}  // namespace Corvane

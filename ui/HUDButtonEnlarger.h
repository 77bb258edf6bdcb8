#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Selectable;
}

namespace Corvane {

// A bottom-bar button of the main-menu hub with a selected and a deselected
// look. Main thread only.
class HUDButtonEnlarger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _deselectedIcon;
  engine::Ref<engine::GameObject> _selectedIcon;
  // The first selectable below this object when not set.
  engine::Ref<engine::Selectable> _button;

  // The selected icon on exactly when selected, the deselected one exactly when not.
  void ChangeButtonState(bool selected);

 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(HUDButtonEnlarger, (engine::Behaviour), (), (),
                       (_deselectedIcon, _selectedIcon, _button))
};

}  // namespace Corvane

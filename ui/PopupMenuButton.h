#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

// Opens a popup over a menu, with an optional dimmer behind it. Main thread only.
class PopupMenuButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _popupMenuObject;
  engine::Ref<engine::GameObject> _rootMenuObject;
  engine::Ref<engine::GameObject> _dimmer;

  // Dimmer as given, popup on.
  void OpenPopupMenu(bool enableDimmer);
  // Root menu off, dimmer on, popup on.
  void OpenPopupMenu();
  // Popup off, dimmer off, root menu on.
  void ClosePopupMenu();
  // Popup off, dimmer as given.
  void ClosePopupMenu(bool enableDimmer);

 private:
  BOOST_DESCRIBE_CLASS(PopupMenuButton, (engine::Behaviour), (_popupMenuObject, _rootMenuObject, _dimmer), (),
                       ())
};

#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "ui/DialogStack.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane::Scripts::UI::Collections {

// Tells the player the account is in use elsewhere and offers to log out.
// From the debug menu it can be dismissed (back key, a press beside it) and
// has its background; in a match it has its background; from the menus
// neither. Main thread only.
class SessionConflictDialog : public Tolvar::DialogStack::Dialog {
 public:
  enum class From : int32_t { DebugMenu = 0, HUD = 1, Gameplay = 2 };

  engine::Ref<engine::GameObject> _backgroundQuad;
  engine::Ref<engine::TextGraphic> _header;
  engine::Ref<engine::TextGraphic> _body;
  engine::Ref<engine::Button> _logoutButton;
  engine::Ref<engine::TextGraphic> _logoutLabel;

  // On the template: shows a copy with background; none without a stack.
  engine::Ref<SessionConflictDialog> Show(From openingFrom) const;
  // The logout button: asks the account machine to log out.
  void Logout();

 protected:
  void Start() override;

 private:
  BOOST_DESCRIBE_CLASS(SessionConflictDialog, (Tolvar::DialogStack::Dialog), (), (),
                       (_backgroundQuad, _header, _body, _logoutButton, _logoutLabel))
};

}  // namespace Corvane::Scripts::UI::Collections

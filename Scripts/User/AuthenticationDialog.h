#pragma once

#include <boost/describe/class.hpp>

#include "ui/CanvasDialog.h"

namespace Corvane {

class AuthAndLogin;

// A dialog hosting a copy of the login screen, for a publisher sign-in while
// already in the game (linking accounts). The hosted copy dismisses it when
// its login is done or cancelled. Main thread only.
class AuthenticationDialog : public CanvasDialog {
 public:
  engine::Ref<AuthAndLogin> AuthAndLoginComponent;

  // On the template: a copy on the application's dialog stack whose hosted
  // login knows its dialog; none without a stack.
  engine::Ref<AuthenticationDialog> Show(bool showBackground) const;

 protected:
  void Start() override;

 private:
  BOOST_DESCRIBE_CLASS(AuthenticationDialog, (CanvasDialog), (AuthAndLoginComponent), (), ())
};

}  // namespace Corvane

#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Stands in for the player at the login screen of an unattended run: once
// the screen offers its login options (no saved session logged in), it
// presses the guest login, once; when the display-name dialog asks, it
// gives "Guest" and confirms; an open message dialog (the greeting of a new
// account) is acknowledged. A failed login stays on the screen with its
// message. Main thread only.
class GuestLoginDriver : public engine::Behaviour {
 public:
  static constexpr const char* kDisplayName = "Guest";

 protected:
  void Update() override;

 private:
  bool _pressed = false;

  BOOST_DESCRIBE_CLASS(GuestLoginDriver, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane

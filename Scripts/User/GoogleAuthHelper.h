#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

class SimpleDialog;

namespace Corvane {

class AndroidGoogleAuth;
class DisplayNameDialog;

// Turns this install's guest account into a platform-linked one: asks the
// platform for an id token, the player to accept the terms and to choose a
// display name, and registers the account with the install id the guest
// login was made under. A failed registration shows _linkErrorDialog. A
// creation interrupted by a disabled component goes on where it stopped
// when the component is enabled again. Main thread only.
class GoogleAuthHelper : public engine::Behaviour {
 public:
  engine::Ref<SimpleDialog> _zhetTosDialogPrefab;
  engine::Ref<SimpleDialog> _linkErrorDialog;
  engine::Ref<DisplayNameDialog> _displayNameDialog;
  engine::Ref<AndroidGoogleAuth> _androidAuthPrefab;

  void CreateGoogleAccountWithExistingInstallId();
  engine::Routine AttemptCreateGoogleAccountWithExistingInstallId();
  engine::Routine LogOut();

 protected:
  void OnEnable() override;

 private:
  engine::Routine _runningRoutine;
  bool _hasRoutine = false;
  bool _agreed = false;

  BOOST_DESCRIBE_CLASS(GoogleAuthHelper, (engine::Behaviour), (), (),
                       (_zhetTosDialogPrefab, _linkErrorDialog, _displayNameDialog, _androidAuthPrefab))
};

}  // namespace Corvane

#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountInfo.h"
#include "Scripts/Account/AccountOption.h"
#include "engine/routine/Routine.h"
#include "ui/DialogStack.h"

namespace engine {
class Button;
class Image;
class Sprite;
class TextGraphic;
class GameObject;
}  // namespace engine
class CancelConfirmDialog;

namespace Corvane {

namespace Account {
class AccountFsm;
}

// The signed-in player's account: name and player id, the logo of the
// sign-in kind in use (the publisher's whenever its account is linked,
// otherwise the first linked kind's), log-out behind a confirmation and a
// delete-account link. Its buttons act only while the account machine is
// idle. Each account change re-reads the options (and hides name and id).
// Main thread only.
class AccountInfoDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::TextGraphic> _userName, _externalId;
  engine::Ref<engine::Image> _platformImage;
  engine::Ref<engine::Sprite> _zhetLogo, _googleLogo, _gameCenterLogo, _steamLogo;
  engine::Ref<engine::GameObject> _logoutConfirm;
  engine::Ref<CancelConfirmDialog> _cancelConfirmDialog;
  // Closes the dialog; optional.
  engine::Ref<engine::Button> _closeControl;

  // On the template: a copy shown with the blurred background and
  // initialised; none without a dialog stack.
  engine::Ref<AccountInfoDialog> Show(const std::vector<Account::AccountOption>& accountOptions,
                                      const Scripts::User::AccountInfo& accountInfo) const;

  virtual void Invalidate();
  virtual void Initialize(const std::vector<Account::AccountOption>& accountOptions);
  virtual void Initialize(const std::vector<Account::AccountOption>& accountOptions,
                          const Scripts::User::AccountInfo& accountInfo);
  void ShowLogout();
  void HideLogout();
  void LogOutConfirm();
  void OnDeleteAccountClicked();
  void OnDialogDestroy() override;

  // The sign-in kind whose logo shows: "zhet" whenever linked, else the
  // first linked option; "" when none is linked.
  static std::string PickShownKind(const std::vector<Account::AccountOption>& accountOptions);

 protected:
  void Start() override;
  virtual engine::Routine StartRoutine();
  // The machine when it exists and is idle, else none.
  Account::AccountFsm* IdleMachine() const;
  void ShowNameAndId(const Scripts::User::AccountInfo& accountInfo);

 private:
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(AccountInfoDialog, (Tolvar::DialogStack::Dialog), (), (),
                       (_userName, _externalId, _platformImage, _zhetLogo, _googleLogo, _gameCenterLogo,
                        _steamLogo, _logoutConfirm, _cancelConfirmDialog, _closeControl))
};

}  // namespace Corvane

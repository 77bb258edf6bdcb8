#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/User/AccountInfoDialog.h"

namespace engine {
class CanvasGroup;
}

namespace Corvane {

class AccountOptions;

// The account dialog with one row per sign-in kind: a linked kind reads
// "linked" and cannot be pressed, another offers to link it. It offers no
// unlinking. Its buttons are dimmed (alpha 0.7) and inert while the account
// machine is busy. Main thread only.
class AccountLinkingDialog : public AccountInfoDialog {
 public:
  static constexpr const char* Linked = "linked";
  static constexpr const char* Unlinked = "signInToLink";
  static constexpr float kBusyAlpha = 0.7f;

  engine::Ref<engine::Sprite> _accountButtonLinkDisabledSprite;
  std::vector<engine::Ref<AccountOptions>> _accountOptions;
  engine::Ref<engine::GameObject> _unlinkButton;
  engine::Ref<engine::CanvasGroup> _buttonGroup;

  engine::Ref<AccountLinkingDialog> Show(const std::vector<Account::AccountOption>& accountOptions,
                                         const Scripts::User::AccountInfo& accountInfo) const;
  void Invalidate() override;
  void Initialize(const std::vector<Account::AccountOption>& accountOptions) override;
  void Initialize(const std::vector<Account::AccountOption>& linkableAccounts,
                  const Scripts::User::AccountInfo& accountInfo) override;
  void Link(const std::string& accountType);
  engine::Routine UnlinkAccount();
  void DisableButtonLink(AccountOptions& option);

 protected:
  engine::Routine StartRoutine() override;
  void LateUpdate() override;

 private:
  std::vector<Account::AccountOption> _linkableAccounts;

  BOOST_DESCRIBE_CLASS(AccountLinkingDialog, (AccountInfoDialog), (), (),
                       (_accountButtonLinkDisabledSprite, _accountOptions, _unlinkButton, _buttonGroup))
};

}  // namespace Corvane

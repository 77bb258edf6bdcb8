/*
 * Fills the rows of the account-linking dialog from a list of sign-in kinds and passes a press on
 * an unlinked row to the account machine. Show makes the copy and initialises it, Initialize pairs
 * options with rows by index, and DisableButtonLink turns a linked row into a plain status
 * display. Whether a press has an effect is decided when it happens, through IdleMachine;
 * LateUpdate shows the same condition as the group's alpha.
 */
#include "Scripts/User/AccountLinkingDialog.h"

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/User/AccountOptions.h"
#include "app/Localization.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AccountLinkingDialog, Corvane::AccountInfoDialog);
ENGINE_TYPE(Corvane::AccountOptions, engine::Behaviour);

namespace Corvane {

engine::Ref<AccountLinkingDialog> AccountLinkingDialog::Show(
    const std::vector<Account::AccountOption>& accountOptions,
    const Scripts::User::AccountInfo& accountInfo) const {
  engine::Ref<AccountLinkingDialog> shown = ShowOnAppStack(*this, true);
  if (shown) shown->Initialize(accountOptions, accountInfo);
  return shown;
}

engine::Routine AccountLinkingDialog::StartRoutine() {
  if (_unlinkButton) engine::Destroy(engine::Ref<engine::Object>(_unlinkButton.get()));
  engine::Routine base = AccountInfoDialog::StartRoutine();
  co_await base;
}

void AccountLinkingDialog::LateUpdate() {
  // Polled every frame rather than driven by state changes. The alpha is only a sign to the
  // player; what stops a press is the second IdleMachine check in Link.
  if (_buttonGroup) _buttonGroup->SetAlpha(IdleMachine() ? 1.0f : kBusyAlpha);
}

void AccountLinkingDialog::Invalidate() { AccountInfoDialog::Invalidate(); }

void AccountLinkingDialog::Initialize(const std::vector<Account::AccountOption>& accountOptions) {
  Initialize(accountOptions, Scripts::User::AccountInfo{});
}

void AccountLinkingDialog::Initialize(const std::vector<Account::AccountOption>& linkableAccounts,
                                      const Scripts::User::AccountInfo& accountInfo) {
  ShowNameAndId(accountInfo);
  _linkableAccounts = linkableAccounts;
  if (linkableAccounts.size() > _accountOptions.size())
    Tolvar::Log::Error("Auth",
                       "The linking dialog has fewer rows than linkable accounts; the rest are not shown");
  // Given 4 options and 3 rows, rows is 3 and the fourth option is left out. Given 2 options and 3
  // rows, the third row stays as it was.
  const std::size_t rows = std::min(linkableAccounts.size(), _accountOptions.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const Account::AccountOption& option = linkableAccounts[i];
    engine::Ref<AccountOptions> row = _accountOptions[i];
    if (!row) continue;
    row->Data = option;
    // Initialize can run more than once on the same row; a listener left from an earlier run would
    // make one press call Link twice.
    if (row->Button()) row->Button()->onClick.RemoveAllListeners();
    if (option.AccountLinked) {
      DisableButtonLink(*row);
    } else {
      if (row->StatusText()) row->StatusText()->SetText(Localization::GetLocalizedString(Unlinked));
      if (row->Button()) {
        engine::Ref<AccountLinkingDialog> self(this);
        // Copied, because option refers into the caller's vector, which may be gone by the time of
        // the press.
        const std::string name = option.AccountName;
        row->Button()->onClick.AddListener([self, name] {
          if (self) self->Link(name);
        });
      }
    }
    engine::Ref<engine::Sprite> logo;
    if (option.AccountName == "googletoken") logo = _googleLogo;
    if (option.AccountName == "apple") logo = _gameCenterLogo;
    if (option.AccountName == "steam") logo = _steamLogo;
    // A kind without a logo here keeps the sprites its row already has.
    if (!logo) continue;
    for (const auto& image : {row->LogoOn(), row->LogoOff()}) {
      engine::Ref<engine::Image> img =
          image ? image->GetComponent<engine::Image>() : engine::Ref<engine::Image>();
      if (img) img->SetSprite(logo);
    }
  }
}

void AccountLinkingDialog::DisableButtonLink(AccountOptions& option) {
  if (option.LogoOn()) option.LogoOn()->SetActive(false);
  if (option.LogoOff()) option.LogoOff()->SetActive(true);
  if (option.Button()) {
    option.Button()->SetInteractable(false);
    if (engine::Ref<engine::Image> img = option.Button()->gameObject().GetComponent<engine::Image>())
      img->SetSprite(_accountButtonLinkDisabledSprite);
  }
  if (option.StatusText()) option.StatusText()->SetText(Localization::GetLocalizedString(Linked));
}

void AccountLinkingDialog::Link(const std::string& accountType) {
  // A press while the machine is busy is dropped, not queued.
  if (Account::AccountFsm* fsm = IdleMachine()) fsm->Link(accountType);
}

engine::Routine AccountLinkingDialog::UnlinkAccount() { co_return; }

}  // namespace Corvane

/*
 * Shows the player's name, id and linked-account logo, and offers logout and account deletion.
 * Show fills the dialog at once; Start then subscribes to the machine's account updates, each of
 * which runs Invalidate to fetch the options again and redraw. OnDialogDestroy ends the
 * subscription. The logout steps go ahead only while the machine is idle.
 */
#include "Scripts/User/AccountInfoDialog.h"

#include "engine/ui/Button.h"

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/User/AuthAndLogin.h"
#include "app/Localization.h"
#include "common/App.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::AccountInfoDialog, Tolvar::DialogStack::Dialog);

namespace Corvane {

namespace {
// Looked up on each call and not kept, so callers must handle null when no machine exists.
Account::AccountFsm* Machine() { return engine::FindObjectOfType<Account::AccountFsm>(true).get(); }
}  // namespace

engine::Ref<AccountInfoDialog> AccountInfoDialog::Show(
    const std::vector<Account::AccountOption>& accountOptions,
    const Scripts::User::AccountInfo& accountInfo) const {
  engine::Ref<AccountInfoDialog> shown = ShowOnAppStack(*this, true);
  if (shown) shown->Initialize(accountOptions, accountInfo);
  return shown;
}

void AccountInfoDialog::Start() {
  if (_closeControl) _closeControl->onClick.AddListener(this, &AccountInfoDialog::Dismiss);
  StartCoroutine(StartRoutine());
}

engine::Routine AccountInfoDialog::StartRoutine() {
  engine::Routine children = Tolvar::App::IsDoneStartingChildren();
  co_await children;
  // Subscribing needs a live machine, which may appear later than this dialog.
  auto machine = engine::Until([] { return Machine() != nullptr; });
  co_await machine;
  // The callback holds a bare this, so it must be removed before the dialog goes away; the first
  // argument is the key that RemoveAccountUpdated takes.
  Machine()->AddAccountUpdated(this, [this] { Invalidate(); });
  _subscribed = true;
}

void AccountInfoDialog::OnDialogDestroy() {
  // The dialog can close while StartRoutine is still waiting, and then there is nothing to remove.
  // The machine may also be gone already.
  if (_subscribed) {
    if (Account::AccountFsm* fsm = Machine()) fsm->RemoveAccountUpdated(this);
    _subscribed = false;
  }
  Dialog::OnDialogDestroy();
}

void AccountInfoDialog::Invalidate() {
  Account::AccountFsm* fsm = Machine();
  if (!fsm) return;
  // The answer may come after the dialog has closed, so the callback holds a Ref and tests it
  // instead of using a bare this.
  engine::Ref<AccountInfoDialog> self(this);
  fsm->GetAccountOptions([self](const std::vector<Account::AccountOption>& options) {
    if (self) self->Initialize(options);
  });
}

void AccountInfoDialog::Initialize(const std::vector<Account::AccountOption>& accountOptions) {
  // The empty account info hides the name and id labels.
  Initialize(accountOptions, Scripts::User::AccountInfo{});
}

std::string AccountInfoDialog::PickShownKind(const std::vector<Account::AccountOption>& accountOptions) {
  std::string pick;
  for (const Account::AccountOption& o : accountOptions) {
    if (!o.AccountLinked) continue;
    // The first linked kind is taken and only "zhet" can replace it: googletoken then zhet gives
    // zhet, apple then steam gives apple. With nothing linked the result is empty.
    if (o.AccountName == "zhet" || pick.empty()) pick = o.AccountName;
  }
  return pick;
}

void AccountInfoDialog::ShowNameAndId(const Scripts::User::AccountInfo& accountInfo) {
  if (_userName) {
    _userName->SetText(accountInfo.UniquePlayerName);
    _userName->gameObject().SetActive(!accountInfo.UniquePlayerName.empty());
  }
  if (_externalId) {
    _externalId->SetText(Localization::GetLocalizedString("playerid") + accountInfo.PlayerId);
    _externalId->gameObject().SetActive(!accountInfo.PlayerId.empty());
  }
}

void AccountInfoDialog::Initialize(const std::vector<Account::AccountOption>& accountOptions,
                                   const Scripts::User::AccountInfo& accountInfo) {
  ShowNameAndId(accountInfo);
  if (!_platformImage) return;
  const std::string pick = PickShownKind(accountOptions);
  // The default covers an empty pick and any kind not named below.
  engine::Ref<engine::Sprite> logo = _zhetLogo;
  if (pick == "googletoken") logo = _googleLogo;
  if (pick == "apple") logo = _gameCenterLogo;
  if (pick == "steam") logo = _steamLogo;
  _platformImage->SetSprite(logo);
}

Account::AccountFsm* AccountInfoDialog::IdleMachine() const {
  Account::AccountFsm* fsm = Machine();
  // A missing machine and a busy one both give null, so callers need a single test.
  return fsm && fsm->IsIdle() ? fsm : nullptr;
}

void AccountInfoDialog::ShowLogout() {
  if (IdleMachine() && _logoutConfirm) _logoutConfirm->SetActive(true);
}

void AccountInfoDialog::HideLogout() {
  if (_logoutConfirm) _logoutConfirm->SetActive(false);
}

void AccountInfoDialog::LogOutConfirm() {
  // Tested again here because the machine may have become busy since the question was opened.
  if (!IdleMachine()) return;
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  if (Account::IAuthAuthority* auth = host ? host->AuthAuthority() : nullptr) auth->LogOut();
}

void AccountInfoDialog::OnDeleteAccountClicked() {
  // The deletion must not go ahead without the player's consent, so with no dialog to ask in, it
  // stops here.
  if (!_cancelConfirmDialog) {
    Tolvar::Log::Error("Auth", "The delete-account question has no dialog");
    return;
  }
  _cancelConfirmDialog->Show(
      [] {
        // The login screen is looked up when the player confirms, not when the question opens,
        // since it may come or go in between.
        if (engine::Ref<AuthAndLogin> login = AuthAndLogin::Instance()) {
          login->LogOutAndOpenDeleteAccountLink();
        } else {
          Tolvar::Log::Warn("Auth", "No login screen to open the delete-account page after the logout");
        }
      },
      [] {}, Localization::GetLocalizedString("warning"),
      Localization::GetLocalizedString("logOutAndOpenUrl"), Localization::GetLocalizedString("openurl_yes"),
      Localization::GetLocalizedString("openUrl_no"));
}

}  // namespace Corvane

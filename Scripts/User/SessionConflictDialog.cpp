/*
 * Puts up a copy of the template, fitted to where it was opened from, and passes its logout button
 * on to the account machine. Show sets the copy's background and dismissal, Start fills in the
 * localized texts and connects the button, and Logout looks up the application's host at the time
 * of the press.
 */
#include "Scripts/User/SessionConflictDialog.h"

#include "Scripts/Account/IAccountEvents.h"
#include "app/Localization.h"
#include "common/App.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DialogRoot.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::Scripts::UI::Collections::SessionConflictDialog, Tolvar::DialogStack::Dialog);

namespace Corvane::Scripts::UI::Collections {

// Only the copy is changed, so the template stays as it was for the next Show.
engine::Ref<SessionConflictDialog> SessionConflictDialog::Show(From openingFrom) const {
  engine::Ref<SessionConflictDialog> shown = ShowOnAppStack(*this, true);
  if (!shown) return shown;
  switch (openingFrom) {
    case From::Gameplay:
      if (shown->_backgroundQuad) shown->_backgroundQuad->SetActive(true);
      break;
    case From::DebugMenu: {
      // Two ways out without a logout: the back key through this flag, and a press beside the
      // dialog through the root's blocker button, which is made interactable below.
      shown->EscapeDismisses = true;
      engine::Ref<Tolvar::DialogRoot> root = shown->GetDialogRoot();
      if (root && root->BlockerButton) {
        // The listener holds its own reference, as shown goes out of scope when Show returns.
        engine::Ref<SessionConflictDialog> self = shown;
        root->BlockerButton->onClick.AddListener(self.get(), [self] {
          if (self) self->Dismiss();
        });
        root->BlockerButton->SetInteractable(true);
      }
      if (shown->_backgroundQuad) shown->_backgroundQuad->SetActive(true);
      break;
    }
    case From::HUD:
      break;
  }
  return shown;
}

void SessionConflictDialog::Start() {
  Dialog::Start();
  if (_header) _header->SetText(Localization::GetLocalizedString("sessionConflictTitle"));
  if (_body) _body->SetText(Localization::GetLocalizedString("sessionConflictMessage"));
  if (_logoutLabel) _logoutLabel->SetText(Localization::GetLocalizedString("logout"));
  if (_logoutButton) _logoutButton->onClick.AddListener(this, &SessionConflictDialog::Logout);
}

void SessionConflictDialog::Logout() {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  // Either the host or its account machine can be absent; the press then only leaves a warning in
  // the log.
  if (Account::IAuthAuthority* auth = host ? host->AuthAuthority() : nullptr) {
    auth->LogOut();
  } else {
    Tolvar::Log::Warn("Session", "No account machine to log out with");
  }
}

}  // namespace Corvane::Scripts::UI::Collections

/*
 * Runs the sign-up as one routine that pauses at each step needing the player or the network: the
 * id token, the terms, the name and the registration. A refused token, terms not accepted or a
 * missing session ends it quietly, while a refused name or a failed registration reaches the error
 * dialog. The routine is held in a field so that OnEnable can resume it.
 */
#include "Scripts/User/GoogleAuthHelper.h"

#include <stdexcept>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "Scripts/User/DisplayNameRules.h"
#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "device/AndroidGoogleAuth.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"
#include "net/MirelleWebManager.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::GoogleAuthHelper, engine::Behaviour);

namespace Corvane {

void GoogleAuthHelper::CreateGoogleAccountWithExistingInstallId() {
  // A new request replaces whatever routine the field held, so OnEnable resumes only the latest
  // one.
  _runningRoutine = AttemptCreateGoogleAccountWithExistingInstallId();
  _hasRoutine = true;
  StartCoroutine(_runningRoutine);
}

void GoogleAuthHelper::OnEnable() {
  // Kept in the field, the routine goes on where the disabling stopped it;
  // a finished one does nothing.
  if (_hasRoutine) StartCoroutine(_runningRoutine);
}

engine::Routine GoogleAuthHelper::AttemptCreateGoogleAccountWithExistingInstallId() {
  // The running gateway client's session, among what the application
  // provides; looked up again after each wait, as a restart replaces it.
  auto session = [] { return DynamicRef<>::FindShared<Mirelle::Session::SessionService>(); };
  if (!session() || !_androidAuthPrefab) co_return;
  bool ok = false;
  std::string idToken;
  // The callback writes to this routine's locals by reference; they stay valid because the routine
  // is suspended on the request meanwhile.
  engine::Routine ask = _androidAuthPrefab->RequestIdToken([&](bool success, const std::string& token) {
    ok = success;
    idToken = token;
  });
  co_await ask;
  if (!ok) co_return;
  // Cleared for each attempt, or an earlier acceptance would count again.
  _agreed = false;
  engine::Ref<SimpleDialog> terms;
  if (_zhetTosDialogPrefab) terms = _zhetTosDialogPrefab->Show([this] { _agreed = true; }, [] {});
  // Closing by any means ends the wait, but only the yes button sets _agreed. Without a terms
  // dialog the wait ends at once and no account is created.
  auto closed = engine::While([terms] { return terms && terms->IsOpen(); });
  co_await closed;
  if (!_agreed) co_return;
  if (!PlayerPreferences::HasKey("device_id")) throw std::runtime_error("InstallId not found");
  const std::string installId = PlayerPreferences::GetString("device_id", "");
  std::string name;
  if (_displayNameDialog) {
    auto prompt = _displayNameDialog->PromptForDisplayName(*this, {});
    co_await prompt;
    name = prompt->Result();
  }
  // Holding the shared pointer keeps the service alive while auth, a plain pointer obtained from
  // it, is used across the next wait.
  const std::shared_ptr<Mirelle::Session::SessionService> live = session();
  if (!live) co_return;
  Mirelle::Session::Authenticator* auth = &live->GetAuthenticator();
  // An empty reason means the name is acceptable.
  if (const std::string why = DisplayNameRules::Refusal(name); !why.empty()) {
    // Not sent: reported as a failed creation.
    Tolvar::Log::Info("Auth", "Display name refused: " + why);
    auth->success = false;
  } else {
    engine::Routine create = auth->CreateAccountWithGoogleIdToken(idToken, installId, name, {});
    co_await create;
  }
  if (!auth->success && _linkErrorDialog) _linkErrorDialog->Show([] {}, nullptr);
}

engine::Routine GoogleAuthHelper::LogOut() {
  if (!_androidAuthPrefab) co_return;
  engine::Routine out = _androidAuthPrefab->Logout([](AndroidGoogleAuth::LogoutState) {});
  co_await out;
}

}  // namespace Corvane

/*
 * Shows a copy of the dialog and turns its closing into an answer that a waiting coroutine can
 * pick up. PromptForDisplayName prepares the template, shows the copy and starts RunPrompt on the
 * owner, and RunPrompt fills the shared Prompt once the copy has closed. The confirm button and
 * both Enter keys go through ConfirmDisplayName.
 */
#include "Scripts/User/DisplayNameDialog.h"

#include "Scripts/Account/IAccountEvents.h"
#include "common/App.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/routine/Enumerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::DisplayNameDialog, CanvasDialog);

namespace Corvane {

engine::Ref<DisplayNameDialog> DisplayNameDialog::Show() const { return ShowOnAppStack(*this, true); }

std::shared_ptr<DisplayNameDialog::Prompt> DisplayNameDialog::PromptForDisplayName(engine::Behaviour& owner,
                                                                                   std::string errorMsg) {
  // Set on the template before Show, so the copy starts with it. An empty message hides the line
  // and clears the error of an earlier prompt.
  SetDisplayNameError(!errorMsg.empty(), errorMsg);
  if (_confirmButton) _confirmButton->SetInteractable(true);
  auto prompt = std::make_shared<Prompt>();
  engine::Ref<DisplayNameDialog> shown = Show();
  if (!shown) {
    Tolvar::Log::Error("Auth", "The display-name dialog cannot be shown; the name stays empty");
    // Completed at once with an empty result, so a caller waiting on the prompt is not left
    // hanging.
    prompt->_done = true;
    return prompt;
  }
  owner.StartCoroutine(RunPrompt(shown, prompt));
  return prompt;
}

engine::Routine DisplayNameDialog::RunPrompt(engine::Ref<DisplayNameDialog> shown,
                                             std::shared_ptr<Prompt> prompt) {
  // The reference is tested first, so a dialog that is already gone also ends the wait; its answer
  // is then empty.
  auto closed = engine::While([shown] { return shown && shown->IsOpen(); });
  co_await closed;
  // The result is stored before the done flag, so a finished prompt already holds its text.
  prompt->_result = shown ? shown->DisplayName() : std::string();
  prompt->_done = true;
}

std::string DisplayNameDialog::DisplayName() const {
  return _displayNameTextInput ? _displayNameTextInput->Text() : std::string();
}

void DisplayNameDialog::SetDisplayNameError(bool active, const std::string& msg) {
  if (!_displayNameError) return;
  _displayNameError->SetText(msg);
  _displayNameError->gameObject().SetActive(active);
}

void DisplayNameDialog::ConfirmDisplayName() { Dismiss(); }

void DisplayNameDialog::Cancel() {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  if (Account::IAuthAuthority* auth = host ? host->AuthAuthority() : nullptr) {
    auth->LogOut();
  } else {
    Tolvar::Log::Warn("Auth",
                      "Display name cancelled before the account machine started; nothing to log out");
  }
}

void DisplayNameDialog::Awake() {
  CanvasDialog::Awake();
  if (_confirmButton) _confirmButton->onClick.AddListener(this, &DisplayNameDialog::ConfirmDisplayName);
}

void DisplayNameDialog::Update() {
  CanvasDialog::Update();
  if (IsOpen() && (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                   engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)))
    ConfirmDisplayName();
}

}  // namespace Corvane

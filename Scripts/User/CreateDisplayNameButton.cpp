/*
 * Runs a press as a coroutine that waits for the field, trims and checks the text, then sends it
 * through the given player service. A local refusal, a missing service and a failed call end in
 * the same toast.
 */
#include "Scripts/User/CreateDisplayNameButton.h"

#include "Scripts/User/DisplayNameRules.h"
#include "app/Localization.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/TypeRegistration.h"
#include "net/PlayerAPIService.h"
#include "ui/Toaster.h"

ENGINE_TYPE(Corvane::CreateDisplayNameButton, engine::Behaviour);

namespace Corvane {

namespace {

// Keeps inner blanks: "  Robin Hood  " becomes "Robin Hood". Text of blanks alone becomes empty.
std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const std::size_t a = s.find_first_not_of(ws);
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

void Refused() {
  engine::Ref<Toaster> toaster = DynamicRef<>::FindByType<Toaster>();
  if (!toaster) return;
  ToastMessage toast;
  toast.Message = Localization::GetLocalizedString("displayNameInvalid");
  toaster->CreateToast(toast);
}

}  // namespace

void CreateDisplayNameButton::SetDisplayName() {
  if (Sending()) return;
  _setDisplayName = StartCoroutine(SendRoutine());
}

engine::Routine CreateDisplayNameButton::SendRoutine() {
  if (!inputField) co_return;
  // The text is read after this wait, not at the press.
  co_await inputField->WaitForPendingText();
  const std::string name = Trim(inputField->Text());
  if (name.empty()) co_return;
  if (const std::string why = DisplayNameRules::Refusal(name); !why.empty()) {
    // Not sent: the player hears of it as of a name the server refused.
    Tolvar::Log::Info("DisplayName", "Display name refused: " + why);
    Refused();
    co_return;
  }
  PlayerAPIService* players = _playerApiService.Find();
  if (!players) {
    Refused();
    co_return;
  }
  auto call = players->SetDisplayName(PlayerAPIService::DisplayNameRequest{name});
  co_await call->Call();
  if (call->IsError) {
    Refused();
    co_return;
  }
  // Reached only after an answer without error. It keeps Sending() true once the routine has
  // ended, so a further press returns at once.
  _sent = true;
}

}  // namespace Corvane

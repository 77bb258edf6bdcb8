/*
 * Carries a typed friend code from the button press to the start of play. The press saves the text
 * and starts a coroutine that waits for the events view model and reads the current mode, then
 * either asks the player or goes straight on. Both branches end in SendStandardAndMatchViaCode,
 * which sets the standard mode and hands over the code. The code is passed by value at each step,
 * because the coroutines outlive the call that began them.
 */
#include "matchmaking/MatchmakeViaCodeDialog.h"

#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "common/DynamicRef.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/DebugMatchArgs.h"
#include "net/MetaViewModel.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::MatchmakeViaCodeDialog, CanvasDialog);

namespace Corvane {

MatchmakeViaCodeDialog::MatchmakeViaCodeDialog()
    : _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

MatchmakeViaCodeDialog::~MatchmakeViaCodeDialog() = default;

void MatchmakeViaCodeDialog::Awake() {
  CanvasDialog::Awake();
  if (_matchButton) _matchButton->onClick.AddListener(this, &MatchmakeViaCodeDialog::OnMatchButton);
  if (_cancelControl) _cancelControl->onClick.AddListener(this, &MatchmakeViaCodeDialog::OnCancel);
}

engine::Ref<MatchmakeViaCodeDialog> MatchmakeViaCodeDialog::Show() const {
  const std::string saved = PlayerPreferences::GetString(SavedCodePrefName, "");
  // The template is filled before it is copied and the copy once more below, so both show the
  // saved text. With nothing saved yet, both fields are set to empty text.
  if (_codeTextInput) _codeTextInput->SetText(saved);
  // The field's text is its own run-time state, which a copy does not carry.
  engine::Ref<MatchmakeViaCodeDialog> shown = ShowOnAppStack(*this, true);
  if (shown && shown->_codeTextInput) shown->_codeTextInput->SetText(saved);
  return shown;
}

void MatchmakeViaCodeDialog::OnMatchButton() {
  const std::string code = _codeTextInput ? _codeTextInput->Text() : std::string();
  // Saved before the mode is looked at, so the code is kept even if the player then answers no.
  PlayerPreferences::SetString(SavedCodePrefName, code);
  StartCoroutine(CheckModeTypeAndMatchViaCode(code));
}

engine::Routine MatchmakeViaCodeDialog::CheckModeTypeAndMatchViaCode(std::string code) {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // A failed or empty answer counts as the standard mode, as elsewhere.
  const bool standard = !MetaViewModel::Succeeded(mode) || !mode->Result() ||
                        mode->Result()->Type() == RunBasedEvents::ModeType::Standard;
  if (!standard) {
    ShowSetToStandardDialog(std::move(code));
    co_return;
  }
  co_await SendStandardAndMatchViaCode(std::move(code));
}

void MatchmakeViaCodeDialog::ShowSetToStandardDialog(std::string code) {
  if (!_cancelConfirmDialog) return;
  // The answer can come after the dialog has gone, so the callback tests this reference before it
  // starts a routine on it.
  engine::Ref<MatchmakeViaCodeDialog> self(this);
  engine::Ref<::CancelConfirmDialog> question = _cancelConfirmDialog->Show(
      [self, code] {
        if (self) self->StartCoroutine(self->SendStandardAndMatchViaCode(code));
      },
      nullptr, Localization::GetLocalizedString("warning"),
      Localization::GetLocalizedString("AskToBeSetInStandard"),
      Localization::GetLocalizedString("selectionYes"), Localization::GetLocalizedString("selectionNo"));
  if (question) question->BlockerDismisses = false;
}

engine::Routine MatchmakeViaCodeDialog::SendStandardAndMatchViaCode(std::string code) {
  // Also runs when the mode already counted as standard, which covers a mode answer that failed or
  // was empty.
  if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    auto standard = events->SetStandardMode();
    co_await engine::EnumPtr(standard);
  }
  engine::Ref<ActivateDisplayNameMenu> play = engine::FindObjectOfType<ActivateDisplayNameMenu>();
  // Without the menu the dialog stays open; it leaves the stack only after the code was handed
  // over.
  if (!play) co_return;
  play->ValidateAndPlay(SharedConstants::MatchType::FriendlyMatchByCode, code,
                        Scripts::Net::DebugMatchArgs{});
  RemoveFromStack(false);
}

}  // namespace Corvane

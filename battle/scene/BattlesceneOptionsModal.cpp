/*
 * Opens the in-battle options dialog and carries out a concession. QuitGameButton decides whether
 * a press may open the dialog, and Show then pushes the template on the dialog stack and fills in
 * the result. The button keeps the returned reference, both to ignore presses while the dialog is
 * open and to dismiss it at game over. Conceding runs as a coroutine on the dialog, which closes
 * itself after the quit message.
 */
#include "battle/scene/BattlesceneOptionsModal.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/QuitGameButton.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/Camera.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingClient.h"
#include "tutorial/GameplayNue.h"

ENGINE_TYPE(Corvane::BattlesceneOptionsModal, Tolvar::DialogStack::Dialog);
ENGINE_TYPE(Corvane::QuitGameButton, engine::Behaviour);

namespace Corvane {

using Harrowfen::Localization::LocalizationSource;

engine::Ref<BattlesceneOptionsModal> BattlesceneOptionsModal::Show(
    const BattlesceneOptionsModal& dialogTemplate, ClientStateBehaviour* state,
    Scripts::User::AccountInfo accountInfo, engine::Guid gameId) {
  engine::Ref<Tolvar::DialogStack> stack = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (!stack) return {};
  engine::Ref<BattlesceneOptionsModal> dialog = stack->ShowDialog(dialogTemplate, true);
  if (!dialog) return {};
  dialog->State = state;
  if (!dialog->_titleText) return {};
  dialog->_accountInfo = std::move(accountInfo);
  dialog->_titleText->SetText(LocalizationSource::GetText(TitleKey));
  if (dialog->_gameIdText)
    dialog->_gameIdText->SetText(Format(LocalizationSource::GetText(GameIdKey), gameId.ToString()));
  return dialog;
}

void BattlesceneOptionsModal::Awake() {
  if (_concedeButton) _concedeButton->onClick.AddListener(this, &BattlesceneOptionsModal::OnConcedePress);
  if (_closeButton) _closeButton->onClick.AddListener(this, &BattlesceneOptionsModal::OnClosePress);
}

void BattlesceneOptionsModal::SetDialogCamera(const engine::Ref<engine::Camera>& camera) {
  Tolvar::DialogStack::Dialog::SetDialogCamera(camera);
  if (_canvas) _canvas->SetWorldCamera(camera);
}

void BattlesceneOptionsModal::AudioSettings() {
  engine::Ref<Tolvar::DialogStack> stack = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (stack && _audioSettingsDialog) stack->ShowDialog(*_audioSettingsDialog, false);
}

void BattlesceneOptionsModal::ShowAccountDialog() {
  if (OpenAccountDialog) OpenAccountDialog(_accountInfo);
}

// A set CanQuitMatch decides alone: if it returns true in a tutorial, the concession goes ahead.
// InNueMode counts only when no callback is set.
void BattlesceneOptionsModal::PerformAction(bool goBack) {
  if (!goBack) return;
  const bool canQuit = CanQuitMatch ? CanQuitMatch() : !GameplayNue::InNueMode;
  if (!canQuit) {
    Dismiss();
    return;
  }
  // With a concession under way, or with no enabled state to send through, the press does nothing
  // and the dialog stays open.
  if (_isConceding || !State || !State->enabled()) return;
  // Set before the coroutine starts, so a press that arrives during the send is stopped by the
  // test above.
  _isConceding = true;
  StartCoroutine(ConcedeAndQuitMatch());
}

// The dialog stays up until the send completes. If the game ends meanwhile, OnPhaseChange sees
// Conceding() and leaves the closing to this routine.
engine::Routine BattlesceneOptionsModal::ConcedeAndQuitMatch() {
  co_await State->SendQuitMessage(false);
  Dismiss();
}

// ---- the options button ----

void QuitGameButton::QuitButtonClicked(const Scripts::User::AccountInfo& account, engine::Guid gameId) {
  if (!_clientState || _clientState->MainPhase() == SharedConstants::MainStatePhase::GameOver) return;
  // A second press (a double tap, two fingers in one frame) while the dialog
  // is up would push a second one over it.
  if (_confirmationInstance && _confirmationInstance->IsOpen()) return;
  // Tooltips are hidden before the template is checked, so they close even when there is no dialog
  // to show.
  if (_gameHistoryInspectManager) _gameHistoryInspectManager->HideAllTooltips();
  if (!_confirmationModal) return;
  _confirmationInstance = BattlesceneOptionsModal::Show(*_confirmationModal, _clientState, account, gameId);
}

void QuitGameButton::OnOptionsPress() {
  const engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker =
      DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  // Without a matchmaking client the dialog still opens, with an empty account and game id, so
  // conceding remains possible.
  if (!matchmaker) {
    QuitButtonClicked({}, {});
    return;
  }
  QuitButtonClicked({.UniquePlayerName = {}, .PlayerId = matchmaker->LocalPlayerId}, matchmaker->GameId);
}

void QuitGameButton::OnPhaseChange(SharedConstants::MainStatePhase nextPhase) {
  if (nextPhase != SharedConstants::MainStatePhase::GameOver) return;
  if (_confirmationInstance && _confirmationInstance->IsOpen() && !_confirmationInstance->Conceding())
    _confirmationInstance->Dismiss();
}

// The old subscription goes first, so binding the same state twice leaves one handler, and binding
// null only detaches.
void QuitGameButton::Bind(ClientStateBehaviour* state) {
  if (_clientState) _clientState->OnMainPhaseChange.RemoveAll(this);
  _clientState = state;
  if (_clientState) _clientState->OnMainPhaseChange.Add(this, &QuitGameButton::OnPhaseChange);
}

void QuitGameButton::OnDestroy() {
  if (_clientState) _clientState->OnMainPhaseChange.RemoveAll(this);
}

}  // namespace Corvane

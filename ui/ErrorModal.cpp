#include "ui/ErrorModal.h"

#include <boost/describe/enum_to_string.hpp>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"
#include "net/webmanager/WebCall.h"
#include "platform/promise/Dispatcher.h"
#include "telemetry/BiApiService.h"
#include "telemetry/MirelleAnalytics.h"
#include "telemetry/PopupErrorRequest.h"
#include "ui/CriticalErrorDialog.h"
#include "ui/DialogStack.h"
#include "ui/ErrorDialogVersion.h"

ENGINE_TYPE(Corvane::ErrorModal, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

namespace {

std::string Loc(const std::string& key) { return Harrowfen::Localization::LocalizationSource::GetText(key); }

std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace

ErrorModal::ErrorModal() : MainThread(std::this_thread::get_id()) {}

engine::Routine ErrorModal::AfterAppStart() {
  Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(this, &ErrorModal::LogCallback));
  Tolvar::Log::GrabEngineUncaughtLogsAndExceptions();
  _initialized = true;
  co_return;
}

void ErrorModal::OnDestroy() {
  if (!_initialized) return;
  Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, &ErrorModal::LogCallback));
  Tolvar::Log::StopGrabbingEngineLogsAndExceptions();
  _initialized = false;
}

void ErrorModal::LogCallback(Tolvar::Log::Level level, const std::string& tag, const std::string& message) {
  if (level <= Tolvar::Log::Level::Error) return;
  InternalRaiseError(ErrorInfo(GameConstants::ErrorAnimal::Unicorn, tag, "exceptionError", message));
}

ErrorModal::HandlerId ErrorModal::RegisterHandler(Handler handler) {
  std::lock_guard lock(_handlersMutex);
  _handlers.emplace_back(++_nextHandler, std::move(handler));
  return _nextHandler;
}

void ErrorModal::UnregisterHandler(HandlerId id) {
  std::lock_guard lock(_handlersMutex);
  std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
}

void ErrorModal::RaiseError(ErrorInfo info) { InternalRaiseError(std::move(info)); }

void ErrorModal::InternalRaiseError(ErrorInfo info) {
  // A copy, taken under the lock: a handler may register or remove handlers.
  std::vector<std::pair<HandlerId, Handler>> handlers;
  {
    std::lock_guard lock(_handlersMutex);
    handlers = _handlers;
  }
  for (const auto& [id, handler] : handlers)
    if (handler && handler(info)) return;
  if (std::this_thread::get_id() != MainThread) {
    // Not dropped: the player still sees it, from the main thread (the
    // application dispatches to its main-thread queue).
    engine::Ref<ErrorModal> self(this);
    platform::promise::Dispatch([self, info = std::move(info)]() mutable {
      if (self) self->ShowError(std::move(info));
    });
    return;
  }
  ShowError(std::move(info));
}

void ErrorModal::ShowError(ErrorInfo info) {
  _errorInfoQueue.push_back(std::move(info));
  // The head is on screen, or being put there: the new error waits behind
  // it. A head that could not be shown (no stack, one being torn down) is
  // tried again, so one failed showing never holds back every later error.
  if (_errorInfoQueue.size() >= 2 && (_shown || _presenting)) return;
  ShowHead();
}

void ErrorModal::ShowHead() {
  ErrorInfo& head = _errorInfoQueue.front();
  if (head.IsConfirmationDialog())
    ShowConfirmationDialog(head);
  else
    ShowDialog(head);
}

void ErrorModal::ShowDialog(ErrorInfo& info) { Present(info, Loc("errorTitle"), Loc(info.DebugMessage())); }

void ErrorModal::ShowConfirmationDialog(ErrorInfo& info) {
  info.SetIsConfirmationDialog(true);
  Present(info, info.DebugMessage(), info.ExceptionMessage());
}

void ErrorModal::Present(const ErrorInfo& info, const std::string& header, const std::string& body) {
  engine::Ref<Tolvar::DialogStack> stack = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  // A stack switched off is being torn down (its dialogs close as it goes).
  const char* missing = !stack                         ? "no dialog stack"
                        : !stack->isActiveAndEnabled() ? "the dialog stack is off"
                        : !_errorDialogTemplate        ? "no template"
                                                       : nullptr;
  if (missing) {
    // Kept at the head of the queue: the error stays current for whoever
    // closes it, and the next ones wait behind it.
    Tolvar::Log::Error("ErrorModal",
                       "No error dialog can be shown (" + std::string(missing) + "): " + info.DebugMessage());
    return;
  }
  _presenting = true;  // showing can raise an error of its own before _shown is set
  engine::Ref<ErrorDialog> dialog = stack->ShowDialog(*_errorDialogTemplate, true);
  _presenting = false;
  if (!dialog) return;
  _shown = dialog;
  ReportErrorDialogShowed(info, body);
  engine::Ref<ErrorModal> self(this);
  // However the dialog closes (its button, Clear, Pop, the back key, its
  // destruction), its error leaves the queue; its own button runs the close
  // step first, so that the next error opens above it.
  dialog->DialogClosed.Add(this, [self, dialog] {
    if (self) self->OnCloseDialog(dialog);
  });
  dialog->Show(
      header, body, Loc(info.ButtonText()), info.LoadScene().value_or(""), info.OnClose(),
      [self, dialog] {
        if (self) self->OnCloseDialog(dialog);
      },
      info.ExternalLinkLabel(), info.ExternalLinkUrl());
}

void ErrorModal::OnCloseDialog(const engine::Ref<ErrorDialog>& dialog) {
  // A dialog's second notice (its button, then its dismissal), or a dialog
  // that is no longer the shown one, closes nothing.
  if (!_shown || _shown.raw() != dialog.raw()) return;
  OnCloseDialog();
}

void ErrorModal::OnCloseDialog() {
  if (_errorInfoQueue.empty()) return;
  if (_shown) _shown->DialogClosed.RemoveAll(this);
  _shown = {};
  ErrorInfo closed = std::move(_errorInfoQueue.front());
  _errorInfoQueue.pop_front();
  ReportErrorDialogClosed(closed);
  // Each dropped one becomes the one the next head is compared with.
  while (!_errorInfoQueue.empty() && closed.IsSimilar(_errorInfoQueue.front())) {
    closed = std::move(_errorInfoQueue.front());
    _errorInfoQueue.pop_front();
  }
  if (!_errorInfoQueue.empty()) ShowHead();
}

void ErrorModal::ReportErrorDialogShowed(const ErrorInfo& info, const std::string& body) {
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>()) {
    const char* kind = boost::describe::enum_to_string(info.ErrorType(), "");
    analytics->LogErrorDialogDisplayedEvent(kind, info.DebugMessage());
  }
  if (Net::BiApiService* reports = Net::BiApiService::OfApp())
    StartCoroutine(reports
                       ->ReportPopupError(Net::PopupErrorRequest{
                           ActiveSceneName(), body, info.ExceptionMessage(), info.Uuid().ToString()})
                       ->Call());
}

void ErrorModal::ReportErrorDialogClosed(const ErrorInfo& info) {
  const std::string label = Loc(info.ButtonText());
  ReportErrorDialogClosed(Net::PopupErrorCompleteRequest{
      ActiveSceneName(),
      info.IsConfirmationDialog() ? info.ExceptionMessage() : Loc(info.DebugMessage()),
      label,
      {label},
      info.Uuid().ToString()});
}

void ErrorModal::ReportErrorDialogClosed(const Net::PopupErrorCompleteRequest& request) {
  if (Net::BiApiService* reports = Net::BiApiService::OfApp())
    StartCoroutine(reports->ReportPopupErrorComplete(request)->Call());
}

void ErrorModal::OnDevErrorClosed(const std::string& buttonText) {
  const auto label = [](const engine::Ref<engine::TextGraphic>& text) {
    return text ? Loc(text->text()) : std::string();
  };
  ReportErrorDialogClosed(Net::PopupErrorCompleteRequest{ActiveSceneName(),
                                                         _devErrorBody,
                                                         Loc(buttonText),
                                                         {label(_ignoreText), label(_restartText)},
                                                         _devErrorId.ToString()});
}

void ErrorModal::OnIgnoreButtonClicked() {
  OnDevErrorClosed(_ignoreText ? _ignoreText->text() : std::string());
  if (_dialogBox) _dialogBox->SetActive(false);
}

void ErrorModal::OnRestartButtonClicked() {
  OnDevErrorClosed(_restartText ? _restartText->text() : std::string());
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) app->RestartEverything();
}

void ErrorModal::CloseCurrent() {
  if (_shown) {
    _shown->OnPress();
    return;
  }
  if (_errorInfoQueue.empty()) return;
  if (const ErrorInfo::Action& onClose = _errorInfoQueue.front().OnClose()) {
    const ErrorInfo::Action action = onClose;
    action();
  }
  OnCloseDialog();
}

}  // namespace Corvane

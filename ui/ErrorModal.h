#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/ErrorInfo.h"
#include "common/IAppRunRoutineOnStart.h"
#include "common/IErrorModal.h"
#include "common/Log.h"
#include "engine/Behaviour.h"
#include "engine/math/Guid.h"
#include "ui/ErrorDialog.h"

class CriticalErrorDialog;
namespace engine {
class GameObject;
class InputField;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class ErrorDialogVersion;
namespace Net {
struct PopupErrorCompleteRequest;
}

// The one place failures reach the player. Handlers may consume an error
// first; otherwise it is queued and shown one error dialog at a time on the
// application's dialog stack, and when a dialog closes, the errors waiting
// directly behind it that are similar to it go without showing. Every
// exception or assertion written to the log, from any thread, becomes an
// error ("exceptionError"). Every shown and every closed error dialog is
// reported to analytics and to the gateway.
//
// Threads: handlers run on the raising thread; an error raised on another
// thread that no handler consumes is handed to the main thread and queued
// there. The queue and the dialogs are main-thread only.
class ErrorModal : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart, public IErrorModal {
 public:
  using Handler = std::function<bool(const ErrorInfo&)>;
  using HandlerId = uint64_t;

  // Template of the critical-error dialog, for other parts of the game to show.
  engine::Ref<CriticalErrorDialog> CriticalErrorDialogTemplate;
  // Template of the error dialog (shown with background).
  engine::Ref<ErrorDialog> _errorDialogTemplate;
  engine::Ref<ErrorDialogVersion> _errorDialogVersionAsset;
  // The developer error box: scene data; nothing in the client fills or
  // shows it, its buttons report its closing.
  engine::Ref<engine::GameObject> _dialogBox;
  engine::Ref<engine::TextGraphic> _errorTitle, _errorCode;
  engine::Ref<engine::InputField> _errorText;
  engine::Ref<engine::TextGraphic> _ignoreText, _restartText;
  engine::Guid _devErrorId;
  std::string _devErrorBody;

  ErrorModal();

  // Registers the log callback and starts capturing the engine's log, in one step.
  engine::Routine AfterAppStart() override;
  void LogCallback(Tolvar::Log::Level level, const std::string& tag, const std::string& message);

  // A handler consumes an error by returning true.
  HandlerId RegisterHandler(Handler handler);
  void UnregisterHandler(HandlerId id);

  // Handlers, then (on the main thread) ShowError.
  void RaiseError(ErrorInfo info) override;
  // Queues the error and shows it unless another error dialog is open.
  void ShowError(ErrorInfo info) override;

  // The error whose dialog is open, or nullptr.
  const ErrorInfo* Current() const { return _errorInfoQueue.empty() ? nullptr : &_errorInfoQueue.front(); }
  std::size_t QueuedCount() const { return _errorInfoQueue.size(); }
  // The queued error at index (0 is the current one), or nullptr.
  const ErrorInfo* At(std::size_t index) const {
    return index < _errorInfoQueue.size() ? &_errorInfoQueue[index] : nullptr;
  }
  // The open error dialog, if any.
  engine::Ref<ErrorDialog> ShownDialog() const { return _shown; }
  // Presses the open error dialog's button (the player's close).
  void CloseCurrent();

  bool UseProductionErrorDialog() const { return true; }
  bool PublishErrorMessageToBi() const { return true; }
  engine::Ref<ErrorDialogVersion> ErrorDialogVersionAsset() const { return _errorDialogVersionAsset; }
  // The developer error box's buttons: each reports the closing with its
  // label; ignore hides the box, restart restarts the application.
  void OnIgnoreButtonClicked();
  void OnRestartButtonClicked();
  void OnDevErrorClosed(const std::string& buttonText);

 protected:
  void OnDestroy() override;

 private:
  void InternalRaiseError(ErrorInfo info);
  void ShowHead();
  void ShowDialog(ErrorInfo& info);
  void ShowConfirmationDialog(ErrorInfo& info);
  void Present(const ErrorInfo& info, const std::string& header, const std::string& body);
  void OnCloseDialog();
  // The close step for `dialog`, when it is the one shown.
  void OnCloseDialog(const engine::Ref<ErrorDialog>& dialog);
  // Fire-and-forget reports of a shown and a closed error dialog: analytics,
  // then the gateway's business-intelligence posts (started here, replies
  // not read). Without a gateway configuration the posts are left out.
  void ReportErrorDialogShowed(const ErrorInfo& info, const std::string& body);
  void ReportErrorDialogClosed(const ErrorInfo& info);
  void ReportErrorDialogClosed(const Net::PopupErrorCompleteRequest& request);

  // Raising reads the handlers on any thread while the main thread registers them.
  std::mutex _handlersMutex;
  std::vector<std::pair<HandlerId, Handler>> _handlers;
  HandlerId _nextHandler = 0;
  std::deque<ErrorInfo> _errorInfoQueue;
  engine::Ref<ErrorDialog> _shown;
  bool _presenting = false;  // inside the dialog stack's ShowDialog
  std::thread::id MainThread;
  bool _initialized = false;
};

BOOST_DESCRIBE_STRUCT(ErrorModal, (engine::Behaviour), ())

}  // namespace Corvane

/*
 * Opens the event explanation on the application's dialog stack and carries out a retirement
 * confirmed there. The button only asks; the confirmation starts a coroutine on the application
 * object, which sends the request, clears the stack, shows the recap and then reports a failure.
 */
#include "progression/events/AboutEventsDialog.h"

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/EventWidgets.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(RunBasedEvents::AboutEventsDialog, CanvasDialog);

namespace RunBasedEvents {

engine::Ref<AboutEventsDialog> AboutEventsDialog::Show(EventInfoPtr eventInfo) const {
  engine::Ref<AboutEventsDialog> dialog = ShowOnAppStack(*this, false);
  if (!dialog) return {};
  dialog->_eventInfo = std::move(eventInfo);
  if (dialog->_retireContainer)
    dialog->_retireContainer->SetActive(dialog->_eventInfo && dialog->_eventInfo->JoinedEvent);
  return dialog;
}

// An empty code compares unequal to the enum value, so a failure without a code gets the generic
// text.
std::string AboutEventsDialog::RetireFailure(const std::optional<Corvane::ApiErrorCode>& code) {
  return code == Corvane::ApiErrorCode::EVENT_NOT_ACTIVE ? LocEventNoLongerAvailable : LocGenericError;
}

void AboutEventsDialog::RetireButtonClicked() {
  if (!_messageDialog || !_eventInfo) return;
  EventInfoPtr info = _eventInfo;
  engine::Ref<EventRecapDialog> recap = _eventRecapDialog;
  // The callback captures these copies and not the dialog, so it reads no member later.
  engine::Ref<MessageDialog> message = _messageDialog;
  (void)_messageDialog->ShowMessageDialog(
      "", Corvane::Format(EventWidgets::Localized(LocConfirmEventRetire), info->EventName),
      [info, recap, message] {
        if (engine::Ref<Tolvar::App> app = Corvane::DynamicRef<>::FindByType<Tolvar::App>())
          app->StartCoroutine(Retire(info, recap, message));
      });
}

engine::Routine AboutEventsDialog::Retire(EventInfoPtr info, engine::Ref<EventRecapDialog> recap,
                                          engine::Ref<MessageDialog> message) {
  auto models = Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>();
  co_await models->Wait();
  engine::Ref<RunBasedEventsViewModel> events = models->Value();
  // Without a view model nothing is sent and the open dialogs stay as they are.
  if (!events) co_return;
  auto retire = events->RetireFromEvent(info->PlayerEnrollmentId);
  co_await engine::EnumPtr(retire);
  const bool succeeded = !retire->IsFaulted() && retire->Result().has_value();
  // Set before the recap is initialised from the same record, so the recap sees the run as
  // completed.
  if (succeeded) info->CompletedEvent = true;
  // Clearing comes before showing, or the recap would be removed too.
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Clear();
  if (recap)
    if (engine::Ref<EventRecapDialog> shown = ShowOnAppStack(*recap, true)) shown->Init(info);
  if (succeeded) {
    auto seen = events->MarkEndCelebrationSeen(info->PlayerEnrollmentId);
    co_await engine::EnumPtr(seen);
    co_return;
  }
  const std::optional<Corvane::RequestFault> fault =
      retire->IsFaulted() ? Corvane::MetaViewModel::FaultOf(retire) : std::nullopt;
  // Comes last, so the message opens after the clearing and on top of the recap.
  if (message)
    (void)message->ShowMessageDialog(
        EventWidgets::Localized(LocErrorTitle),
        EventWidgets::Localized(RetireFailure(fault ? fault->Code() : std::nullopt)), nullptr);
}

}  // namespace RunBasedEvents

#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "net/ApiErrorCode.h"
#include "progression/events/EventInfo.h"
#include "ui/CanvasDialog.h"

class MessageDialog;

namespace RunBasedEvents {

class EventRecapDialog;

// Explains events (its texts are the template's) and, for an event the
// player has joined, offers to retire from the run after a confirmation.
// Whatever the server answers, the dialogs close and the run's recap shows;
// a failure adds one message. Main thread only.
class AboutEventsDialog : public CanvasDialog {
 public:
  static constexpr const char* LocConfirmEventRetire = "confirmEventRetire";
  static constexpr const char* LocErrorTitle = "errorTitle";
  static constexpr const char* LocGenericError = "genericError";
  static constexpr const char* LocEventNoLongerAvailable = "eventNoLongerAvailable";

  engine::Ref<EventRecapDialog> _eventRecapDialog;
  engine::Ref<MessageDialog> _messageDialog;
  engine::Ref<engine::GameObject> _retireContainer;

  // On the template: an open copy without background for the record, its
  // retire section shown only for a joined event; none without a stack.
  engine::Ref<AboutEventsDialog> Show(EventInfoPtr eventInfo) const;
  void RetireButtonClicked();
  // The message key of a failed retirement by the gateway's error code.
  static std::string RetireFailure(const std::optional<Corvane::ApiErrorCode>& code);

  const EventInfoPtr& GetEventInfo() const { return _eventInfo; }

 private:
  // Runs on the application object: clearing the stack ends this dialog.
  static engine::Routine Retire(EventInfoPtr info, engine::Ref<EventRecapDialog> recap,
                                engine::Ref<MessageDialog> message);

  EventInfoPtr _eventInfo;

  BOOST_DESCRIBE_CLASS(AboutEventsDialog, (CanvasDialog), (), (),
                       (_eventRecapDialog, _messageDialog, _retireContainer))
};

}  // namespace RunBasedEvents

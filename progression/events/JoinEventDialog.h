#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "net/ApiErrorCode.h"
#include "progression/events/EventInfo.h"
#include "ui/CanvasDialog.h"

class MessageDialog;

namespace Corvane {
class InsufficientFundsDialog;
class InventoryViewModel;
template <class T>
class DynamicRef;
}  // namespace Corvane

namespace RunBasedEvents {

class RunBasedEventsViewModel;

// Confirms an enrolment: the event's art, a confirmation naming it, the fee
// or a free-play button, and the player's balance in the fee currency. On
// confirmation it enrols the player (one enrolment however often it is
// pressed) and sends them to hero selection; a refusal ends in one message
// (or the insufficient-funds dialog) and closes this dialog. An event that
// left the list meanwhile says it is no longer available. Main thread only.
class JoinEventDialog : public CanvasDialog {
 public:
  static constexpr const char* LocConfirmJoinEvent = "confirmJoinEvent";
  static constexpr const char* LocErrorTitle = "errorTitle";
  static constexpr const char* LocGenericError = "genericError";
  static constexpr const char* LocEventNoLongerAvailable = "eventNoLongerAvailable";

  engine::Ref<engine::TextGraphic> _joinCostLabel, _joinEventText, _totalCurrency;
  engine::Ref<engine::Image> _topImageSprite;
  engine::Ref<engine::GameObject> _joinCostButton, _freeplayButton;
  engine::Ref<Corvane::InsufficientFundsDialog> _insufficientFundsDialog;
  engine::Ref<MessageDialog> _messageDialog;

  JoinEventDialog();
  ~JoinEventDialog() override;

  // The message key of a refused enrolment, by the gateway's error code;
  // none for a lack of funds (the insufficient-funds dialog answers it).
  static std::optional<std::string> EnrolmentRefusal(const std::optional<Corvane::ApiErrorCode>& code);

  void Init(EventInfoPtr newEvent);
  void OnClicked();
  bool HasFreePlayRemaining() const { return _eventInfo && _eventInfo->FreePlaysRemaining > 0; }
  bool Ready() const { return _ready; }

 protected:
  // The pay and free-play buttons confirm.
  void Awake() override;

 private:
  engine::Routine SetUp();
  engine::Routine Enrol();
  void ShowMessage(const std::string& messageKey);

  std::string _eventId;
  Corvane::CurrencyType _currencyType = Corvane::CurrencyType::Gold;
  EventInfoPtr _eventInfo;
  engine::RoutineHandle _enrolment;
  bool _ready = false;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;
  std::shared_ptr<Corvane::DynamicRef<Corvane::InventoryViewModel>> _inventoryViewModel;

  BOOST_DESCRIBE_CLASS(JoinEventDialog, (CanvasDialog), (), (),
                       (_joinCostLabel, _joinEventText, _totalCurrency, _topImageSprite, _joinCostButton,
                        _freeplayButton, _insufficientFundsDialog, _messageDialog))
};

}  // namespace RunBasedEvents

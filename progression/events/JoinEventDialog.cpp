/*
 * Runs the confirmation of an event entry as two coroutines. Init keeps the event's id and starts
 * SetUp, which looks the event up, fills the widgets and fades the dialog in. A press then starts
 * Enrol, which depends on the _eventInfo that SetUp stored. Both first wait for the view models
 * they use and end quietly when one has no value.
 */
#include "progression/events/JoinEventDialog.h"

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "progression/events/EventEntry.h"
#include "progression/events/EventWidgets.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "store/InsufficientFundsDialog.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(RunBasedEvents::JoinEventDialog, CanvasDialog);

namespace RunBasedEvents {

JoinEventDialog::JoinEventDialog()
    : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()),
      _inventoryViewModel(Corvane::DynamicRef<>::SearchByType<Corvane::InventoryViewModel>()) {}

JoinEventDialog::~JoinEventDialog() = default;

// An empty code equals none of the constants, so a failure without a code falls through to the
// generic error.
std::optional<std::string> JoinEventDialog::EnrolmentRefusal(
    const std::optional<Corvane::ApiErrorCode>& code) {
  if (code == Corvane::ApiErrorCode::INSUFFICIENT_FUNDS) return std::nullopt;
  if (code == Corvane::ApiErrorCode::EVENT_NOT_ENROLLABLE) return LocEventNoLongerAvailable;
  return LocGenericError;
}

// Both buttons share one handler, since SetUp shows just one of them. A button object that is
// missing or has no Button component is skipped.
void JoinEventDialog::Awake() {
  CanvasDialog::Awake();
  for (const engine::Ref<engine::GameObject>& object : {_joinCostButton, _freeplayButton})
    if (const engine::Ref<engine::Button> button = object ? object->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener(this, &JoinEventDialog::OnClicked);
}

void JoinEventDialog::Init(EventInfoPtr newEvent) {
  _eventId = newEvent ? newEvent->EventID : std::string();
  StartCoroutine(SetUp());
}

// The dialog closes without waiting for the message to be answered, and also when there is no
// message dialog to show it.
void JoinEventDialog::ShowMessage(const std::string& messageKey) {
  if (_messageDialog)
    (void)_messageDialog->ShowMessageDialog(EventWidgets::Localized(LocErrorTitle),
                                            EventWidgets::Localized(messageKey), nullptr);
  Dismiss();
}

engine::Routine JoinEventDialog::SetUp() {
  co_await _inventoryViewModel->Wait();
  co_await _eventsViewModel->Wait();
  engine::Ref<Corvane::InventoryViewModel> inventory = _inventoryViewModel->Value();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!inventory || !events) co_return;
  // Both requests are started before either is awaited, so neither start waits for the other's
  // answer.
  auto found = events->FindEvent(_eventId);
  auto wallet = inventory->GetUserData();
  co_await engine::EnumPtr(wallet);
  co_await engine::EnumPtr(found);
  if (wallet->IsFaulted()) co_return;
  // A failed lookup and a lookup that finds nothing become the same null, and so end in the same
  // message.
  _eventInfo = found->IsFaulted() ? nullptr : found->Result();
  if (!_eventInfo) {
    ShowMessage(LocEventNoLongerAvailable);
    co_return;
  }
  // This copy shares ownership of the record, keeping it alive across the wait for the sprite
  // whatever happens to the member.
  EventInfoPtr info = _eventInfo;
  co_await info->MainMenuSprite.AwaitAssignment();
  if (_topImageSprite) _topImageSprite->SetSprite(info->MainMenuSprite.Value());
  const bool free = HasFreePlayRemaining();
  if (_joinCostButton) _joinCostButton->SetActive(!free);
  if (_freeplayButton) _freeplayButton->SetActive(free);
  if (_joinEventText)
    _joinEventText->SetText(Corvane::Format(EventWidgets::Localized(LocConfirmJoinEvent), info->EventName));
  const std::string tag = EventEntry::CurrencyTag(info->EntryCostCurrencyType);
  if (_joinCostLabel) _joinCostLabel->SetText(tag + std::to_string(info->EventCost));
  // A balance is shown only when a fee is due, and only for Gold or Gems; for another currency the
  // text stays as it was. _currencyType is kept for the insufficient-funds dialog in Enrol.
  if (!free) {
    _currencyType = info->EntryCostCurrencyType;
    const Corvane::UserData& user = wallet->Result();
    if (_totalCurrency && _currencyType == Corvane::CurrencyType::Gold)
      _totalCurrency->SetText(tag + std::to_string(user.CurrencyCoins));
    if (_totalCurrency && _currencyType == Corvane::CurrencyType::Gems)
      _totalCurrency->SetText(tag + std::to_string(user.CurrencyGems));
  }
  // Set before the fade, so Ready() means that the contents are in place, not that the fade has
  // ended.
  _ready = true;
  co_await FadeIn();
}

// Until SetUp has found the event, _eventInfo is null and a press does nothing, which lets Enrol
// read it without a check.
void JoinEventDialog::OnClicked() {
  // A second press while the first enrolment is under way sends nothing.
  if (_enrolment.running() || !_eventInfo) return;
  _enrolment = StartCoroutine(Enrol());
}

engine::Routine JoinEventDialog::Enrol() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto enrolment = events->EnrollInEvent(_eventInfo->EventID);
  co_await engine::EnumPtr(enrolment);
  if (!enrolment->IsFaulted()) {
    // Success does not call Dismiss: it opens hero selection, invalidates the inventory, whose
    // balance the fee may have changed, and then clears the whole dialog stack.
    if (auto director = Corvane::DynamicRef<>::FindByType<Corvane::MainMenuDirector>())
      director->EnterWayriderSelect();
    if (engine::Ref<Corvane::InventoryViewModel> inventory = _inventoryViewModel->Value())
      inventory->InvalidateAllInventory();
    if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Clear();
    co_return;
  }
  // The fault or its code may be absent; either way the code ends up empty and the generic message
  // is shown.
  const std::optional<Corvane::RequestFault> fault = Corvane::MetaViewModel::FaultOf(enrolment);
  const std::optional<Corvane::ApiErrorCode> code = fault ? fault->Code() : std::nullopt;
  const std::optional<std::string> message = EnrolmentRefusal(code);
  if (message) {
    ShowMessage(*message);
    co_return;
  }
  // Reached only for INSUFFICIENT_FUNDS, the one code for which EnrolmentRefusal returns nothing.
  if (_insufficientFundsDialog) (void)_insufficientFundsDialog->Show(_currencyType);
  Dismiss();
}

}  // namespace RunBasedEvents

/*
 * Wires two optional buttons at creation and gives both the same ending: run the kept action, then
 * dismiss. Show is called on the template but stores the actions in the dialog it puts on the
 * stack, so the template keeps none.
 */
#include "ui/ContactCustomerSupportDialog.h"

#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(ContactCustomerSupportDialog, CanvasDialog);

void ContactCustomerSupportDialog::Awake() {
  CanvasDialog::Awake();
  if (_contactControl)
    _contactControl->onClick.AddListener(this, &ContactCustomerSupportDialog::OnContactCustomerSupportButton);
  if (_cancelControl)
    _cancelControl->onClick.AddListener(this, &ContactCustomerSupportDialog::OnCancelButton);
}

engine::Ref<ContactCustomerSupportDialog> ContactCustomerSupportDialog::Show(Action onContactAction,
                                                                             Action onDismissAction) const {
  engine::Ref<ContactCustomerSupportDialog> d = ShowOnAppStack(*this, true);
  if (!d) return {};
  d->_onContactAction = std::move(onContactAction);
  d->_onDismissAction = std::move(onDismissAction);
  return d;
}

void ContactCustomerSupportDialog::OnContactCustomerSupportButton() {
  // Comes before Dismiss, so the leave-the-game confirmation is already on the stack and stays
  // there when this dialog closes.
  OpenHyperLinks::OpenURL(Harrowfen::Localization::LocalizationSource::GetText("zhetCustomerServiceUrl"));
  if (Action contact = _onContactAction) contact();
  Dismiss();
}

void ContactCustomerSupportDialog::OnCancelButton() {
  // The dialog is still open while the action runs.
  if (Action dismiss = _onDismissAction) dismiss();
  Dismiss();
}

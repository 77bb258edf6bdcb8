/*
 * Shows a copy of this template through ShowOnAppStack, then fills in the texts on the dialog that
 * comes back, not on the template.
 */
#include "ui/ErrorMessageDialog.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(ErrorMessageDialog, MessageDialog);

engine::Ref<ErrorMessageDialog> ErrorMessageDialog::ShowMessageDialog(const std::string& title,
                                                                      const std::string& message,
                                                                      const std::string& errorMessage,
                                                                      const std::string& responseType,
                                                                      Action onPress) const {
  engine::Ref<ErrorMessageDialog> d = ShowOnAppStack(*this, true);
  // With no dialog shown, the caller gets an empty ref and onPress is dropped without running.
  if (!d) return {};
  d->SetMessage(title, message, std::move(onPress));
  if (d->_errorMessage) d->_errorMessage->SetText(errorMessage);
  if (d->_responseType) d->_responseType->SetText(responseType);
  return d;
}

/*
 * Shows two localized texts and keeps a third string for the clipboard. Show fills the dialog that
 * the stack returns, not the template, and gives back an empty reference when nothing was shown.
 */
#include "ui/CopyTextDialog.h"

#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "platform/clipboard/Clipboard.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(CopyTextDialog, Tolvar::DialogStack::Dialog);

void CopyTextDialog::Awake() {
  if (_copyControl) _copyControl->onClick.AddListener(this, &CopyTextDialog::OnCopy);
  if (_okayControl) _okayControl->onClick.AddListener(this, &CopyTextDialog::ClickedOkay);
}

engine::Ref<CopyTextDialog> CopyTextDialog::Show(const std::string& headerText, const std::string& message,
                                                 const std::string& copyContent) const {
  engine::Ref<CopyTextDialog> d = ShowOnAppStack(*this, false);
  if (!d) return {};
  using Harrowfen::Localization::LocalizationSource;
  if (d->_header) d->_header->SetText(LocalizationSource::GetText(headerText));
  if (d->_body) d->_body->SetText(LocalizationSource::GetText(message));
  // Kept as given, without a localization lookup, so exactly this string reaches the clipboard
  // each time the copy button is pressed.
  d->_copyContent = copyContent;
  return d;
}

void CopyTextDialog::OnCopy() { platform::Clipboard::SetText(_copyContent); }

/*
 * Fills the dialog returned by the application's stack with two localized texts, skipping a label
 * that is not set, and wires its button to the restart. Show gives back an empty reference when
 * nothing was shown.
 */
#include "ui/CriticalErrorDialog.h"

#include "common/App.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(CriticalErrorDialog, Tolvar::DialogStack::Dialog);

void CriticalErrorDialog::Awake() {
  if (_okayControl) _okayControl->onClick.AddListener(this, &CriticalErrorDialog::ClickedOkay);
}

engine::Ref<CriticalErrorDialog> CriticalErrorDialog::Show(const std::string& headerText,
                                                           const std::string& message) const {
  engine::Ref<CriticalErrorDialog> d = ShowOnAppStack(*this, false);
  if (!d) return {};
  using Harrowfen::Localization::LocalizationSource;
  if (d->_header) d->_header->SetText(LocalizationSource::GetText(headerText));
  if (d->_body) d->_body->SetText(LocalizationSource::GetText(message));
  return d;
}

void CriticalErrorDialog::ClickedOkay() {
  // The dialog does not dismiss itself here, and without an application instance the press does
  // nothing.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) app->RestartEverything();
}

#include "ui/OptionsMenuDialog.h"

#include "app/LocalizationSource.h"
#include "ui/OpenHyperLinks.h"

void OptionsMenuDialog::ShowTermsOfService() {
  OpenHyperLinks::OpenURL(Harrowfen::Localization::LocalizationSource::GetText("TermsOfServiceURL"));
}

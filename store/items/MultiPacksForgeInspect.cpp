/*
 * Fills the drop-rate texts of a pack inspect view and opens its details link. Start applies the
 * default texts, and a later InitDropRateBanner call can replace them. Both go through a temporary
 * DropRateBanner, which writes a new link back into _detailsLink, where the click handler finds
 * it.
 */
#include "store/items/MultiPacksForgeInspect.h"

#include <algorithm>

#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "store/StoreWidgets.h"
#include "ui/OpenHyperLinks.h"

ENGINE_TYPE(Corvane::MultiPacksForgeInspect, engine::Behaviour);

namespace Corvane {

namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

void DropRateBanner::Init(bool allowDefault, const std::string& locKey1, const std::string& locKey2,
                          const std::string& detailsLink, std::string& currentLink) const {
  if (layout) layout->SetActive(true);
  if (!locKey1.empty()) {
    std::string text = LocalizationSource::GetText(locKey1);
    // Turns "a\r\nb" into "a\nb", keeping the line break itself.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    StoreWidgets::SetText(line1, text);
  } else if (allowDefault) {
    StoreWidgets::SetText(line1, LocalizationSource::GetText(PackDropRateKey));
  }
  if (!locKey2.empty()) {
    StoreWidgets::SetText(line2, LocalizationSource::GetText(locKey2));
  } else if (allowDefault) {
    StoreWidgets::SetText(line2, LocalizationSource::GetText(PackRareDropRateKey));
  }
  // An empty link with allowDefault leaves currentLink untouched. A button hidden here is not
  // shown again by a later call.
  if (!detailsLink.empty()) {
    currentLink = detailsLink;
  } else if (!allowDefault && link) {
    link->SetActive(false);
  }
}

// Empty keys with allowDefault replace the texts of any earlier InitDropRateBanner call, but keep
// its link.
void MultiPacksForgeInspect::Start() { InitDropRateBanner(true, {}, {}, {}); }

void MultiPacksForgeInspect::InitDropRateBanner(bool allowDefault, const std::string& locKey1,
                                                const std::string& locKey2, const std::string& detailsLink) {
  DropRateBanner{_dropRateLayout, _dropRate1, _dropRate2, _linkButton}.Init(allowDefault, locKey1, locKey2,
                                                                            detailsLink, _detailsLink);
}

void MultiPacksForgeInspect::OnDropRateLinkClicked() { OpenHyperLinks::OpenURL(_detailsLink); }

}  // namespace Corvane

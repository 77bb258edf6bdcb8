/*
 * Shows an offer for confirmation and carries out its purchase. Show copies the template onto the
 * dialog stack and SetSku fills the copy; a click on the buy button then starts Purchase, which
 * sends the request, waits for its outcome, dismisses the dialog and runs the success action or
 * shows the failure dialog. _makingPurchase and _purchase hold the state of a running purchase
 * outside the coroutine, so OnEnable can resume it after the dialog was hidden. The item display
 * is reloaded in a similar way.
 */
#include "store/StoreConfirmationDialog.h"

#include "tutorial/FeatureControl.h"

#include <algorithm>

#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "store/StoreSkuContainer.h"
#include "store/StoreWidgets.h"
#include "store/items/MultiPacksForgeInspect.h"
#include "store/items/SkuLoader.h"
#include "ui/OpenHyperLinks.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::StoreConfirmationDialogBase, CanvasDialog);
ENGINE_TYPE(Corvane::StoreConfirmationDialog, Corvane::StoreConfirmationDialogBase);

namespace Corvane {

namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

// ---- the common part ----

StoreConfirmationDialogBase::StoreConfirmationDialogBase()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

void StoreConfirmationDialogBase::OnBuyClicked() {
  if (_makingPurchase) return;  // one purchase per dialog at a time
  // Checked before the flag is set: a click on an inactive dialog must not mark a purchase as
  // running when no routine was started.
  if (!isActiveAndEnabled()) return;
  _makingPurchase = true;
  _purchaseRoutine = StartCoroutine(Purchase());
}

void StoreConfirmationDialogBase::Start() {
  // The base dialog's own start has to run as well, since this override replaces it.
  CanvasDialog::Start();
  if (_buyButton) _buyButton->onClick.AddListener(this, &StoreConfirmationDialogBase::OnBuyClicked);
  if (_dropRateLink)
    if (engine::Ref<engine::Button> link = _dropRateLink->GetComponent<engine::Button>())
      link->onClick.AddListener(this, &StoreConfirmationDialogBase::OnDropRateLinkClicked);
}

void StoreConfirmationDialogBase::OnEnable() {
  CanvasDialog::OnEnable();
  // Hidden while the purchase ran: its routine stopped, the view model's
  // request went on; pick it up again.
  if (_makingPurchase && (!_purchaseRoutine || !_purchaseRoutine.running()))
    _purchaseRoutine = StartCoroutine(Purchase());
}

// Can be started a second time for the same purchase, when OnEnable resumes it. What it does
// before the request is sent is therefore harmless to repeat, and the request itself is guarded by
// _purchase.
engine::Routine StoreConfirmationDialogBase::Purchase() {
  // Takes the button out of hit testing, so further taps don't reach it while the purchase runs.
  if (_buyButton && _buyButton->targetGraphic()) _buyButton->targetGraphic()->SetRaycastTarget(false);
  StoreWidgets::SetText(_buyButtonText, LocalizationSource::GetText(LoadingKey));
  // A request kept from an earlier run is only awaited again; sending another would order the
  // offer twice.
  if (!_purchase) {
    co_await _inventoryViewModel->Wait();
    engine::Ref<InventoryViewModel> model = _inventoryViewModel->Value();
    if (!model) {
      _makingPurchase = false;
      co_return;
    }
    _purchase = model->PurchaseSku(_storeSku.ID, _storeSku.PriceCurrencyType);
  }
  // Hides the dialog's content during the wait while the dialog's own object, which runs this
  // routine, stays active.
  if (_uiParent) _uiParent->SetActive(false);
  engine::EnumPtr wait = _purchase;
  co_await wait;
  std::optional<std::string> message;
  bool succeeded = false;
  // A faulted request carries no outcome: the view model has reported it.
  if (!_purchase->IsFaulted()) {
    const InventoryViewModel::MultiSourceError outcome = _purchase->Result();
    succeeded = outcome.Succeeded;
    message = outcome.GetLocalizedErrorMessage();
  }
  const CurrencyType currency = _storeSku.PriceCurrencyType;
  // Copied out so that the action can run after the dialog has been dismissed.
  std::function<void()> onValid = _onValidPurchase;
  // The state is cleared before Dismiss, so an OnEnable that comes later finds no purchase to
  // resume.
  _purchase.reset();
  _makingPurchase = false;
  Dismiss();
  // Only a purchase the gateway accepted counts: a failure without a
  // message (a lost connection, a server fault) runs no success action.
  if (succeeded) {
    if (onValid) onValid();
  } else if (message) {
    // The message only decides whether the failure dialog appears; its text is not passed on, as
    // that dialog builds its own from the currency.
    ShowPurchaseFailedDialog(currency);
  }
}

bool StoreConfirmationDialogBase::IsPurchasable() const {
  // A missing _control counts as interactable, but a missing _purchaseButton makes the offer not
  // purchasable. CanPurchase is false until SetStoreData has run, so the answer is no before the
  // offer is filled in.
  return !_storeSku.SoldOut && (!_control || _control->Interactable()) && _purchaseButton &&
         _purchaseButton->CanPurchase();
}

void StoreConfirmationDialogBase::ShowPurchaseFailedDialog(CurrencyType currency) {
  if (_insufficientFundsDialogPrefab) _insufficientFundsDialogPrefab->Show(currency);
}

void StoreConfirmationDialogBase::InitDropRateBanner(bool allowDefault, const std::string& locKey1,
                                                     const std::string& locKey2,
                                                     const std::string& detailsLink) {
  // Gathers the layout parts into a temporary banner for this one call. _detailsLink goes along
  // because the link button opens whatever that member holds when it is clicked.
  DropRateBanner{_dropRateLayout, _dropRate1, _dropRate2, _dropRateLink}.Init(allowDefault, locKey1, locKey2,
                                                                              detailsLink, _detailsLink);
}

void StoreConfirmationDialogBase::OnDropRateLinkClicked() { OpenHyperLinks::OpenURL(_detailsLink); }

// ---- the ordinary confirmation ----

engine::Ref<StoreConfirmationDialog> StoreConfirmationDialog::Show(
    const StoreSku& storeSku, const std::string& altDescription,
    std::function<void()> onValidPurchase) const {
  engine::Ref<StoreConfirmationDialog> d = ShowOnAppStack(*this, true);
  if (!d) return {};
  d->SetSku(storeSku, altDescription);
  // May be empty: Purchase tests it before calling it.
  d->_onValidPurchase = std::move(onValidPurchase);
  return d;
}

void StoreConfirmationDialog::SetSku(const StoreSku& sku, const std::string& altDescription) {
  _storeSku = sku;
  std::string format;
  // A given description replaces the localized one but is still used as a format, so it can also
  // take the sales text. It brings up the explanation about missing keys too.
  if (!altDescription.empty()) {
    format = altDescription;
    if (_noKeysExplanation) _noKeysExplanation->SetActive(true);
  } else {
    // Offers priced in WRBucks are worded as an unlock, those in other currencies as a sale.
    format = LocalizationSource::GetText(sku.PriceCurrencyType == CurrencyType::WRBucks ? "unlock_description"
                                                                                        : "sale_description");
  }
  StoreWidgets::SetText(_description,
                        Format(format, StoreSkuContainer::FormatSalesText(sku.SaleText, sku.SaleCount)));
  StoreWidgets::SetText(_buyButtonText, StoreSkuContainer::GetRichTextCurrencyString(sku));
  if (_purchaseButton) StartCoroutine(_purchaseButton->SetStoreData(sku, false));
  // Drop rates are shown for pack bundles only, with empty keys and link and the default allowed.
  // For other offers the layout is switched off, since the template may have it on.
  if (sku.SaleText == PackBundle) {
    InitDropRateBanner(true, {}, {}, {});
  } else if (_dropRateLayout) {
    _dropRateLayout->SetActive(false);
  }
  LoadItemDisplay();
}

void StoreConfirmationDialog::LoadItemDisplay() {
  if (!_itemDisplaySection || !isActiveAndEnabled()) return;
  // Records that an offer was set and its display begun. OnEnable checks it, so enabling the
  // dialog before SetSku doesn't load an empty offer.
  _skuLoadStarted = true;
  _skuInstantiation = StartCoroutine(SkuLoader::InstantiateSkuItemRoutine(
      _storeSku.SkuData, engine::Ref<engine::Transform>(&_itemDisplaySection->transform()),
      SkuSpecification::SkuContext::StoreInspect));
}

void StoreConfirmationDialog::OnEnable() {
  StoreConfirmationDialogBase::OnEnable();
  // No children after a load was started means that hiding the dialog cut the load short. An item
  // that is already there is kept, so showing the dialog again doesn't add a second one.
  if (_skuLoadStarted && _itemDisplaySection && _itemDisplaySection->transform().childCount() == 0) {
    // The old routine is stopped first, so that two loads can't both place an item in the section.
    if (_skuInstantiation) StopCoroutine(_skuInstantiation);
    LoadItemDisplay();
  }
}

}  // namespace Corvane

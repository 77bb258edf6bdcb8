/*
 * Turns an offer into its price text, its click sound and the flag CanPurchase reports.
 */
#include "store/PurchaseButton.h"

#include "engine/TypeRegistration.h"
#include "store/StoreSkuContainer.h"

ENGINE_TYPE(Corvane::PurchaseButton, engine::Behaviour);

namespace Corvane {

UIContext PurchaseButton::SoundContext(const StoreSku& storeSku) {
  // The order decides: a single card keeps the inspect context even when sold out, and a sold-out
  // offer with a price gets the sold-out one.
  if (storeSku.SkuData.UiAsset == StoreSkuContainer::SingleCardSkuAsset) return UIContext::InspectStore;
  if (storeSku.SoldOut) return UIContext::StoreSkuSoldOut;
  if (storeSku.PriceCurrencyAmount > 0) return UIContext::InspectStore;
  return UIContext::StoreSkuPurchaseSound;
}

// The offer is taken by value so that the coroutine owns it however late its body runs.
engine::Routine PurchaseButton::SetStoreData(StoreSku storeSku, bool enableButtonSoundContext) {
  const std::string price = StoreSkuContainer::GetRichTextCurrencyString(storeSku);
  if (PriceText) PriceText->SetText(price);
  OnCurrencyPriceTextSet(price);
  // A negative price is a broken offer: it is never bought.
  _canPurchase = !storeSku.SoldOut && storeSku.PriceCurrencyAmount >= 0;
  if (_buttonSoundByContext) {
    _buttonSoundByContext->Context = SoundContext(storeSku);
    _buttonSoundByContext->SetEnabled(enableButtonSoundContext);
  }
  co_return;
}

}  // namespace Corvane

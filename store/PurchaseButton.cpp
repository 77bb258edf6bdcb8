#include "store/PurchaseButton.h"

#include "engine/TypeRegistration.h"
#include "store/StoreSkuContainer.h"

ENGINE_TYPE(Corvane::PurchaseButton, engine::Behaviour);

namespace Corvane {

engine::Routine PurchaseButton::SetStoreData(StoreSku storeSku, bool) {
  const std::string price = StoreSkuContainer::GetRichTextCurrencyString(storeSku);
  if (PriceText) PriceText->SetText(price);
  OnCurrencyPriceTextSet(price);
  // A negative price is a broken offer: it is never bought.
  _canPurchase = !storeSku.SoldOut && storeSku.PriceCurrencyAmount >= 0;
  co_return;
}

}  // namespace Corvane

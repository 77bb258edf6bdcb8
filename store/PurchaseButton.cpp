#include "store/PurchaseButton.h"

#include "engine/TypeRegistration.h"
#include "store/StoreSkuContainer.h"

ENGINE_TYPE(Corvane::PurchaseButton, engine::Behaviour);

namespace Corvane {

engine::Routine PurchaseButton::SetStoreData(StoreSku storeSku, bool) {
  OnCurrencyPriceTextSet(StoreSkuContainer::GetRichTextCurrencyString(storeSku));
  // A negative price is a broken offer: it is never bought.
  _canPurchase = !storeSku.SoldOut && storeSku.PriceCurrencyAmount >= 0;
  co_return;
}

}  // namespace Corvane

/*
 * Instantiates the JSON support for the store's catalogue types and the purchase request.
 */
#include "store/StoreInventory.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::StoreSku);
PLATFORM_JSON_INSTANTIATE(Corvane::StoreInventorySection);
PLATFORM_JSON_INSTANTIATE(Corvane::StoreInventory);
PLATFORM_JSON_INSTANTIATE(Corvane::PurchaseSkuRequest);

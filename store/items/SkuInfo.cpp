/*
 * Holds the single JSON instantiation that the header declares extern.
 */
#include "store/items/SkuInfo.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::SkuInfoT<boost::json::value>);

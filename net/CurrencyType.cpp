/*
 * Instantiates the JSON conversion of CurrencyType once, matching the header's extern declaration.
 */
#include "net/CurrencyType.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::CurrencyType);

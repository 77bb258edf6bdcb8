#pragma once

#include "common/SerializableDictionary.h"
#include "net/ApiErrorCode.h"
#include "net/ErrorSettingsEntry.h"

namespace Corvane {

// Which error dialog texts a gateway error code shows; filled as data.
class ApiErrorCodeMap : public SerializableDictionary<ApiErrorCode, ErrorSettingsEntry> {};

}  // namespace Corvane

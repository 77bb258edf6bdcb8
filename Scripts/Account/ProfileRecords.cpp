#include "Scripts/Account/ProfileRecords.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::ProfileResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::FailedProfile);
PLATFORM_JSON_INSTANTIATE(Corvane::ProfileSummary);
PLATFORM_JSON_INSTANTIATE(Corvane::MultipleProfileResponse);

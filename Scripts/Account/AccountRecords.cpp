/*
 * Provides the JSON instantiations that the PLATFORM_JSON_EXTERN lines at the end of
 * AccountRecords.h declare; the two lists name the same records, so a change to one needs the same
 * change in the other.
 */
#include "Scripts/Account/AccountRecords.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetLinkedAccountsResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::LinkSocialAccountRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::LinkAnonymousAccountRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::PlayerConflictIcon);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::PlayerConflictData);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::LinkSocialAccountResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::UnlinkSocialAccountRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetConflictDataRequest);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::ResolveConflictRequest);

#include "Scripts/Account/AccountsService.h"

// The two links: both are answered with the conflicting players' data.

namespace Corvane::Net {

AccountsService::Call<LinkSocialAccountResponse> AccountsService::LinkSocialAccount(
    const LinkSocialAccountRequest& request) {
  return MakeApiCall<LinkSocialAccountResponse>(Config()->AccountsLinkSocial(), request);
}

AccountsService::Call<LinkAnonymousAccountResponse> AccountsService::LinkAnonymousAccount(
    const LinkAnonymousAccountRequest& request) {
  return MakeApiCall<LinkAnonymousAccountResponse>(Config()->AccountsLinkAnonymous(), request);
}

}  // namespace Corvane::Net

#pragma once

#include <memory>
#include <string>

#include <boost/json/value.hpp>

#include "Scripts/Account/AccountRecords.h"
#include "net/ApiResponse.h"
#include "net/FeatureServiceBase.h"

namespace Corvane::Net {

// The gateway's account-linking operations: the social accounts linked to
// the signed-in publisher account, linking the platform social account or
// the anonymous account to it, unlinking, and the conflict data and
// resolution. Each operation looks its path key up (a key the configuration
// lacks throws PathKeyNotFound before any call is built) and returns an
// unstarted POST with the standard handler chain, read as ApiResponse<T>.
// Retries, session remedies and error envelopes are the gateway client's;
// callers decide what an error means.
class AccountsService : public FeatureServiceBase {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit AccountsService(MirelleWebManager& webManager) : FeatureServiceBase(webManager) {}

  // Every operation uses the full URL of its key.
  std::string GetBaseUri(MirelleWebManager&) override { return ""; }

  // Sent without a body.
  Call<GetLinkedAccountsResponse> GetLinkedAccounts();
  Call<LinkSocialAccountResponse> LinkSocialAccount(const LinkSocialAccountRequest& request);
  Call<boost::json::value> UnlinkSocialAccount(const UnlinkSocialAccountRequest& request);
  Call<LinkAnonymousAccountResponse> LinkAnonymousAccount(const LinkAnonymousAccountRequest& request);
  Call<GetConflictDataResponse> GetConflictData(const GetConflictDataRequest& request);
  Call<ResolveConflictResponse> ResolveConflict(const ResolveConflictRequest& request);

 private:
  std::shared_ptr<const GatewayConfig> Config() const;
};

}  // namespace Corvane::Net

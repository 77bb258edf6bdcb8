#include "Scripts/Account/AccountsService.h"

#include <boost/describe/enum_to_string.hpp>

namespace Corvane::Net {

std::optional<std::string> PersonaOption(Account::PersonaType type) {
  if (type == Account::PersonaType::Unknown) return std::nullopt;
  return std::string(boost::describe::enum_to_string(type, "Unknown"));
}

std::string SocialAccountTypeName(SocialAccountType type) {
  return boost::describe::enum_to_string(type, "Invalid");
}

PlayerConflictData PlayerConflictData::From(const PlayerConflictData& other) {
  PlayerConflictData copy = other;
  copy.PlayerAvatar = other.PlayerAvatar ? *other.PlayerAvatar : PlayerIcon::Default();
  return copy;
}

PlayerConflictData PlayerConflictData::New() {
  PlayerConflictData data;
  data.PlayerAvatar = PlayerIcon::Default();
  return data;
}

std::shared_ptr<const GatewayConfig> AccountsService::Config() const {
  auto config = _config();
  if (!config) throw std::logic_error("accounts call made before the configuration arrived");
  return config;
}

AccountsService::Call<GetLinkedAccountsResponse> AccountsService::GetLinkedAccounts() {
  return MakeApiCall<GetLinkedAccountsResponse>(Config()->AccountsGetLinkedAccounts());
}

AccountsService::Call<boost::json::value> AccountsService::UnlinkSocialAccount(
    const UnlinkSocialAccountRequest& request) {
  return MakeApiCall<boost::json::value>(Config()->AccountsUnlinkSocial(), request);
}

AccountsService::Call<GetConflictDataResponse> AccountsService::GetConflictData(
    const GetConflictDataRequest& request) {
  return MakeApiCall<GetConflictDataResponse>(Config()->AccountsGetConflictData(), request);
}

AccountsService::Call<ResolveConflictResponse> AccountsService::ResolveConflict(
    const ResolveConflictRequest& request) {
  return MakeApiCall<ResolveConflictResponse>(Config()->AccountsResolveConflict(), request);
}

}  // namespace Corvane::Net

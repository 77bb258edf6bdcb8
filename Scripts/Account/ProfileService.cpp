#include "Scripts/Account/ProfileService.h"

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "net/MirelleWebManager.h"

namespace Corvane {

namespace {

std::shared_ptr<MirelleWebManager::Builder> BearerGet(MirelleWebManager& manager) {
  auto builder =
      manager.GetRequestBuilder(&GatewayConfig::BrennicProfileApi, Tolvar::WebManager::Method::GET);
  builder->InitAction([lifetime = manager.Lifetime()](Tolvar::WebManager::WebRequest& r) {
    lifetime->With([&](MirelleWebManager& m) {
      r.headers.Add("Authorization", "Bearer " + m.SessionService().GetAuthenticator().SessionToken());
    });
  });
  return builder;
}

}  // namespace

ProfileService::Call<ProfileResponse> ProfileService::ZhetGetMyProfile() {
  return _webManager->MirelleWebCall<ProfileResponse>(BearerGet(*_webManager));
}

ProfileService::Call<MultipleProfileResponse> ProfileService::ZhetGetMultipleProfiles(
    const std::vector<std::string>& personaIdList) {
  std::string joined;
  for (std::size_t i = 0; i < personaIdList.size(); ++i) {
    if (i > 0) joined += ',';
    joined += personaIdList[i];
  }
  auto builder = BearerGet(*_webManager);
  builder->Path("multi", "personas").Query("personaIDs", joined);
  return _webManager->MirelleWebCall<MultipleProfileResponse>(builder);
}

}  // namespace Corvane

#include "platform_sdk/AuthManagement/Login.h"

#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Urls.h"

namespace Brennic::Platform::Sdk::AuthManagement {
namespace {

using HttpUtilities::Http;


}  // namespace

platform::promise::Promise<Model::LoginResponse> Login::Do(const Config::Configuration& configuration,
                                                          const Model::LoginRequest& request) {
  return Http::RequestWithBody<Model::LoginRequest, Model::PlatformLoginResponse>(
             request, "POST", HttpUtilities::BasicClientAuth(configuration),
             HttpUtilities::PlatformUrl(configuration, configuration.LoginEndpoint))
      .Then([](const std::optional<Model::PlatformLoginResponse>& reply) {
        return Model::LoginResponse(Http::RequireReply(reply, "login"));
      });
}

platform::promise::Promise<Model::Credentials> Login::Refresh(const Config::Configuration& configuration,
                                                             const Model::RefreshTokenRequest& request) {
  return Http::RequestWithBody<Model::RefreshTokenRequest, Model::PlatformLoginResponse>(
             request, "POST", HttpUtilities::BasicClientAuth(configuration),
             HttpUtilities::PlatformUrl(configuration, configuration.LoginEndpoint))
      .Then([](const std::optional<Model::PlatformLoginResponse>& reply) {
        const auto& r = Http::RequireReply(reply, "refresh");
        return Model::Credentials(r.access_token, r.refresh_token, r.expires_in, r.token_type);
      });
}

}  // namespace Brennic::Platform::Sdk::AuthManagement

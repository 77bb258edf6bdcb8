/*
 * Posts a registration request as JSON to the platform and yields its typed reply. The call is
 * authorized with the client's own credentials, not a user's token, since the account to be
 * created has none yet.
 */
#include "platform_sdk/AuthManagement/Registration.h"

#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Urls.h"

namespace Brennic::Platform::Sdk::AuthManagement {

using HttpUtilities::Http;

platform::promise::Promise<Model::RegisterUserResponse> Registration::Register(
    const Config::Configuration& configuration, const Model::RegisterUserRequest& request) {
  // The HTTP layer yields an optional reply; RequireReply turns it into the plain response that
  // callers are promised.
  return Http::RequestWithBody<Model::RegisterUserRequest, Model::RegisterUserResponse>(
             request, "POST", HttpUtilities::BasicClientAuth(configuration),
             HttpUtilities::PlatformUrl(configuration, configuration.RegistrationEndpoint))
      .Then([](const std::optional<Model::RegisterUserResponse>& reply) { return Http::RequireReply(reply, "registration"); });
}

}  // namespace Brennic::Platform::Sdk::AuthManagement

#include "platform_sdk/AuthManagement/LoginRequestBuilder.h"

#include "platform_sdk/Exceptions/PlatformException.h"

namespace Brennic::Platform::Sdk::AuthManagement {

Model::LoginRequest LoginRequestBuilder::Result() const {
  Model::LoginRequest request;
  if (jwtExchangeTicket_) {
    request.GrantType = Model::LoginRequest::GRANTTYPE_EXCHANGE;
    request.Ticket = jwtExchangeTicket_;
  } else if (refreshToken_) {
    request.GrantType = Model::LoginRequest::GRANTTYPE_REFRESH;
    request.RefreshToken = refreshToken_;
  } else if (email_ && password_) {
    request.GrantType = Model::LoginRequest::GRANTTYPE_PASSWORD;
    request.Email = email_;
    request.Password = password_;
  } else if (email_) {
    throw Exceptions::PlatformException(false, "LoginRequest cannot be built :: missing password");
  } else {
    throw Exceptions::PlatformException(false,
                                        "LoginRequest cannot be built :: must have either ticket or email/password");
  }
  return request;
}

}  // namespace Brennic::Platform::Sdk::AuthManagement

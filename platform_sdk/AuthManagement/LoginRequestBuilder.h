#pragma once

#include <optional>
#include <string>

#include "platform_sdk/Model/LoginRequest.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Builds the login request of one grant: the exchange of a ticket, a refresh
// token, or email and password (first match wins).
class LoginRequestBuilder {
 public:
  LoginRequestBuilder& Password(const std::string& password) {
    password_ = password;
    return *this;
  }
  LoginRequestBuilder& Email(const std::string& email) {
    email_ = email;
    return *this;
  }
  LoginRequestBuilder& Ticket(const std::string& ticket) {
    jwtExchangeTicket_ = ticket;
    return *this;
  }
  LoginRequestBuilder& RefreshToken(const std::string& refreshToken) {
    refreshToken_ = refreshToken;
    return *this;
  }
  // Throws a not-retriable PlatformException when the input is incomplete.
  Model::LoginRequest Result() const;

 private:
  std::optional<std::string> password_;
  std::optional<std::string> email_;
  std::optional<std::string> jwtExchangeTicket_;
  std::optional<std::string> refreshToken_;
};

}  // namespace Brennic::Platform::Sdk::AuthManagement

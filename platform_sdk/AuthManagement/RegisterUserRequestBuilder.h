/*
 * Collects the fields of a new account in one request object through chained setters. The
 * constructor writes the defaults into that object first, so a setter called later overwrites them
 * in place and the last call for a field wins. The result is handed out without any check: a field
 * that was neither defaulted nor set stays as the request type left it.
 */
#pragma once

#include <string>

#include "platform_sdk/Model/RegisterUserRequest.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Builds a registration: country "US", terms accepted and date of birth
// "2001-01-01" unless set.
class RegisterUserRequestBuilder {
 public:
  RegisterUserRequestBuilder() {
    request_.Country = "US";
    request_.AcceptedTC = true;
    request_.DateOfBirth = "2001-01-01";
  }
  RegisterUserRequestBuilder& Password(const std::string& v) {
    request_.Password = v;
    return *this;
  }
  RegisterUserRequestBuilder& Email(const std::string& v) {
    request_.Email = v;
    return *this;
  }
  RegisterUserRequestBuilder& DisplayName(const std::string& v) {
    request_.DisplayName = v;
    return *this;
  }
  RegisterUserRequestBuilder& Country(const std::string& v) {
    request_.Country = v;
    return *this;
  }
  RegisterUserRequestBuilder& AcceptedTC(bool v) {
    request_.AcceptedTC = v;
    return *this;
  }
  RegisterUserRequestBuilder& DateOfBirth(const std::string& v) {
    request_.DateOfBirth = v;
    return *this;
  }
  // Returns a copy, so the builder can be changed and used again without touching requests it
  // already gave out.
  Model::RegisterUserRequest Result() const { return request_; }

 private:
  Model::RegisterUserRequest request_;
};

}  // namespace Brennic::Platform::Sdk::AuthManagement

#include "platform_sdk/AuthManagement/InternalAuth.h"

#include "platform_sdk/AuthManagement/Login.h"

namespace Brennic::Platform::Sdk::AuthManagement {

InternalAuth::InternalAuth(Config::Configuration configuration, std::string refreshToken)
    : configuration_(std::move(configuration)), state_(std::make_shared<State>()) {
  state_->refreshToken = std::move(refreshToken);
}

Promise<Model::Credentials> InternalAuth::RefreshJwt(const Model::RefreshTokenRequest& request) const {
  return Login::Refresh(configuration_, request);
}

Promise<Model::Credentials> InternalAuth::Current() {
  Promise<Model::Credentials> shared;
  Model::RefreshTokenRequest request;
  {
    std::lock_guard lock(state_->mu);
    if (state_->credentials && !state_->credentials->IsExpired()) {
      return Promise<Model::Credentials>::Resolved(*state_->credentials);
    }
    if (state_->refreshing) return *state_->refreshing;
    state_->refreshing = shared;
    request.RefreshToken = state_->refreshToken;
  }
  // No lock is held from here on: continuations may run at once on this
  // thread when there is no dispatcher.
  auto state = state_;
  RefreshJwt(request).Then(
      [state, shared](const Model::Credentials& fresh) {
        {
          std::lock_guard lock(state->mu);
          state->credentials = fresh;
          state->refreshToken = fresh.RefreshToken;
          state->refreshing.reset();
        }
        shared.Resolve(fresh);
      },
      [state, shared](std::exception_ptr error) {
        {
          std::lock_guard lock(state->mu);
          state->refreshing.reset();
        }
        shared.Reject(error);
      });
  return shared;
}

Promise<std::string> InternalAuth::GetUnexpiredJwt() {
  return Current().Then([](const Model::Credentials& c) { return c.Jwt; });
}

Promise<std::string> InternalAuth::GetRefreshToken() {
  return Current().Then([](const Model::Credentials& c) { return c.RefreshToken; });
}

std::string InternalAuth::RefreshToken() const {
  std::lock_guard lock(state_->mu);
  return state_->refreshToken;
}

std::optional<Model::Credentials> InternalAuth::Credentials() const {
  std::lock_guard lock(state_->mu);
  return state_->credentials;
}

}  // namespace Brennic::Platform::Sdk::AuthManagement

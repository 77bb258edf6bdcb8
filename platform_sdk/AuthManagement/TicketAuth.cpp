/*
 * Keeps one set of credentials current for many callers. A request for a token is answered from
 * the cached credentials while they are valid, and otherwise goes through RefreshAuth, which
 * starts Renew or joins the one already running. Renew tries the refresh token first and then the
 * ticket exchange. The cache and the running refresh live in a shared state block guarded by its
 * mutex, which the continuations keep alive.
 */
#include "platform_sdk/AuthManagement/TicketAuth.h"

#include "platform_sdk/AuthManagement/Login.h"
#include "platform_sdk/AuthManagement/LoginRequestBuilder.h"
#include "platform_sdk/Exceptions/PlatformException.h"

namespace Brennic::Platform::Sdk::AuthManagement {

TicketAuth::TicketAuth(std::string gameID, Config::Configuration configuration,
                       std::shared_ptr<AuthTicketSource> ticketSource)
    : gameID_(std::move(gameID)),
      configuration_(std::move(configuration)),
      ticketSource_(std::move(ticketSource)),
      state_(std::make_shared<State>()) {}

TicketAuth::TicketAuth(std::string gameID, Config::Configuration configuration,
                       std::shared_ptr<AuthTicketSource> ticketSource, Model::Credentials credentials)
    : TicketAuth(std::move(gameID), std::move(configuration), std::move(ticketSource)) {
  // The delegated constructor has already created state_, and no other thread can know this object
  // yet, so no lock is needed.
  state_->credentials = std::move(credentials);
}

Promise<Model::Credentials> TicketAuth::GetCredentials() {
  {
    std::lock_guard lock(state_->mu);
    if (state_->credentials && !state_->credentials->IsExpired()) {
      return Promise<Model::Credentials>::Resolved(*state_->credentials);
    }
  }
  // Called after the block above has released the lock: RefreshAuth takes the same mutex, which is
  // not recursive.
  return RefreshAuth();
}

Promise<Model::Credentials> TicketAuth::RefreshAuth() {
  Promise<Model::Credentials> shared;
  std::optional<std::string> refreshToken;
  {
    std::lock_guard lock(state_->mu);
    if (state_->refreshing) return *state_->refreshing;
    // Recorded under the same lock as the check above, so two callers cannot both find no refresh
    // running. Copies of the promise share one outcome, which is how joined callers get theirs.
    state_->refreshing = shared;
    if (state_->credentials) refreshToken = state_->credentials->RefreshToken;
  }
  // No lock is held from here on: continuations may run at once on this
  // thread when there is no dispatcher.
  auto state = state_;
  // The handlers capture the state block and not this, so the TicketAuth may be destroyed while
  // the renewal is still running.
  Renew(std::move(refreshToken))
      .Then(
          [state, shared](const Model::Credentials& fresh) {
            {
              std::lock_guard lock(state->mu);
              // Both fields change under one lock: a caller sees either the running refresh or the
              // fresh credentials, never a gap between them that would start another renewal.
              state->credentials = fresh;
              state->refreshing.reset();
            }
            // Resolved only after the lock is released, since a continuation may run at once and
            // call GetCredentials, which would deadlock on the mutex.
            shared.Resolve(fresh);
          },
          [state, shared](std::exception_ptr error) {
            {
              std::lock_guard lock(state->mu);
              // The old credentials stay in place, so the next call starts over with the same
              // refresh token.
              state->refreshing.reset();
            }
            shared.Reject(error);
          });
  return shared;
}

Promise<Model::Credentials> TicketAuth::Renew(std::optional<std::string> refreshToken) const {
  if (!refreshToken) return ExchangeTicket(ticketSource_, configuration_, gameID_);
  Model::RefreshTokenRequest request;
  request.RefreshToken = *refreshToken;
  // A failed refresh falls back to the ticket.
  return Login::Refresh(configuration_, request)
      .Then([](const Model::Credentials& c) { return Promise<Model::Credentials>::Resolved(c); },
            [source = ticketSource_, configuration = configuration_, gameID = gameID_](std::exception_ptr) {
              // The refresh error is dropped; if the exchange fails too, callers see the error of
              // the exchange. The captures are copies because this runs after Renew has returned.
              return ExchangeTicket(source, configuration, gameID);
            });
}

Promise<Model::Credentials> TicketAuth::ExchangeTicket(const std::shared_ptr<AuthTicketSource>& source,
                                                       const Config::Configuration& configuration,
                                                       const std::string& gameID) {
  if (!source) {
    return Promise<Model::Credentials>::Rejected(Exceptions::PlatformException(false, "no auth ticket source"));
  }
  return source->GetAuthTicket(gameID).Then([configuration](const Orrin::IPC_Response& response) {
    return Exchange(configuration, response.message);
  });
}

// Works outside the shared state: the result is not cached, a running refresh is not joined, and a
// failure does not fall back to the ticket.
Promise<Model::Credentials> TicketAuth::AuthWithRefreshToken(const std::string& refreshToken) {
  Model::RefreshTokenRequest request;
  request.RefreshToken = refreshToken;
  return Login::Refresh(configuration_, request);
}

Promise<Model::Credentials> TicketAuth::AuthWithExchangeToken(const std::string& exchangeToken) {
  return Exchange(configuration_, exchangeToken);
}

Promise<Model::Credentials> TicketAuth::Exchange(const Config::Configuration& configuration,
                                                 const std::string& exchangeToken) {
  Model::LoginRequest request;
  // Result() throws at once on incomplete input; turning that into a rejection leaves callers with
  // a single error path.
  try {
    request = LoginRequestBuilder().Ticket(exchangeToken).Result();
  } catch (...) {
    return Promise<Model::Credentials>::Rejected(std::current_exception());
  }
  return Login::Do(configuration, request).Then([](const Model::LoginResponse& r) { return r.Credentials; });
}

Promise<std::string> TicketAuth::GetUnexpiredJwt() {
  return GetCredentials().Then([](const Model::Credentials& c) { return c.Jwt; });
}

// Goes through the same expiry check as the access token, so expired credentials are renewed first
// and the token returned belongs to the new set.
Promise<std::string> TicketAuth::GetRefreshToken() {
  return GetCredentials().Then([](const Model::Credentials& c) { return c.RefreshToken; });
}

}  // namespace Brennic::Platform::Sdk::AuthManagement

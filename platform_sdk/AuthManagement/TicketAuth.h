#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"

namespace Brennic::Platform::Sdk::AuthManagement {

// Access tokens by refresh, falling back to the exchange of an auth ticket
// from the ticket source when there is nothing to refresh or the refresh
// fails. Credentials are reused until they expire. One refresh runs at a
// time: calls that arrive meanwhile (GetCredentials and RefreshAuth alike)
// share its outcome, so the rotating refresh token is sent once.
class TicketAuth : public AuthManager {
 public:
  TicketAuth(std::string gameID, Config::Configuration configuration, std::shared_ptr<AuthTicketSource> ticketSource);
  TicketAuth(std::string gameID, Config::Configuration configuration, std::shared_ptr<AuthTicketSource> ticketSource,
             Model::Credentials credentials);

  Promise<std::string> GetUnexpiredJwt() override;
  Promise<std::string> GetRefreshToken() override;

  Promise<Model::Credentials> GetCredentials();
  Promise<Model::Credentials> RefreshAuth();
  Promise<Model::Credentials> AuthWithRefreshToken(const std::string& refreshToken);
  Promise<Model::Credentials> AuthWithExchangeToken(const std::string& exchangeToken);

 private:
  struct State {
    std::mutex mu;
    std::optional<Model::Credentials> credentials;
    std::optional<Promise<Model::Credentials>> refreshing;
  };

  static Promise<Model::Credentials> ExchangeTicket(const std::shared_ptr<AuthTicketSource>& source,
                                                    const Config::Configuration& configuration,
                                                    const std::string& gameID);
  static Promise<Model::Credentials> Exchange(const Config::Configuration& configuration,
                                              const std::string& exchangeToken);
  // The refresh-or-ticket flow from this refresh token (none: the ticket).
  Promise<Model::Credentials> Renew(std::optional<std::string> refreshToken) const;

  std::string gameID_;
  Config::Configuration configuration_;
  std::shared_ptr<AuthTicketSource> ticketSource_;
  std::shared_ptr<State> state_;
};

}  // namespace Brennic::Platform::Sdk::AuthManagement

/*
 * Builds the match requests on one pattern: a builder for the shared path key, then the method,
 * then a call typed by the record its reply is read as. The service holds just a non-owning
 * pointer to the web manager, which must outlive it.
 */
#include "matchmaking/MatchService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

using Tolvar::WebManager::Method;
using Tolvar::WebManager::WebCall;

std::shared_ptr<WebCall<PlayerMatchResponse>> MatchService::InitMatch(const PlayerMatchRequest& request) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Match));
  builder->Method(Method::POST);
  return _webManager->MirelleWebCall<PlayerMatchResponse>(
      builder, std::make_shared<Tolvar::WebManager::JsonRequestWriter>(request));
}

std::shared_ptr<WebCall<ActiveGameResponse>> MatchService::GetExistingGame() {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Match));
  builder->Method(Method::GET);
  return _webManager->MirelleWebCall<ActiveGameResponse>(builder);
}

std::shared_ptr<WebCall<PostMatchProgress>> MatchService::GetPostMatchProgress(const std::string& matchId) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Match));
  // This segment alone sets the request apart from GetExistingGame, which sends the same GET
  // without it.
  builder->Path(matchId);
  builder->Method(Method::GET);
  return _webManager->MirelleWebCall<PostMatchProgress>(builder);
}

}  // namespace Corvane

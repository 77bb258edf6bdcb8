/*
 * Builds the three quest requests by pairing a gateway route with a response type and, where
 * needed, a body, then hands them to the web manager. GetQuestData passes no body writer, while
 * the claim and the discard each pass one holding questID. Nothing is stored between calls, so
 * their order is up to the caller.
 */
#include "progression/quests/QuestService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

QuestService::Call<Mirelle::Quest::PlayerQuestResponse> QuestService::GetQuestData() {
  return _webManager->MirelleWebCall<ApiResponse<Mirelle::Quest::PlayerQuestResponse>>(
      _webManager->GetRequestBuilder(&GatewayConfig::ChallengesGetChallengesForPlayer,
                                     Tolvar::WebManager::Method::POST));
}

QuestService::Call<std::vector<std::string>> QuestService::ClaimQuest(const std::string& questID) {
  return _webManager->MirelleWebCall<ApiResponse<std::vector<std::string>>>(
      _webManager->GetRequestBuilder(&GatewayConfig::ChallengesClaimChallengeByName,
                                     Tolvar::WebManager::Method::POST),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(questID));
}

// The answer stays a raw JSON value, so its shape is not checked here.
QuestService::Call<boost::json::value> QuestService::DiscardQuest(const std::string& questID) {
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      _webManager->GetRequestBuilder(&GatewayConfig::ChallengesDiscardChallengeByName,
                                     Tolvar::WebManager::Method::POST),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(questID));
}

}  // namespace Corvane

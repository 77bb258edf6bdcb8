#include "progression/quests/QuestService.h"

#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

namespace {

std::shared_ptr<MirelleWebManager::Builder> Post(MirelleWebManager& manager,
                                                 std::string (GatewayConfig::*path)() const) {
  auto builder = manager.GetRequestBuilder(MirelleWebManager::PathKey(path));
  builder->Method(Tolvar::WebManager::Method::POST);
  return builder;
}

}  // namespace

QuestService::Call<Mirelle::Quest::PlayerQuestResponse> QuestService::GetQuestData() {
  return _webManager->MirelleWebCall<ApiResponse<Mirelle::Quest::PlayerQuestResponse>>(
      Post(*_webManager, &GatewayConfig::ChallengesGetChallengesForPlayer));
}

QuestService::Call<std::vector<std::string>> QuestService::ClaimQuest(const std::string& questID) {
  return _webManager->MirelleWebCall<ApiResponse<std::vector<std::string>>>(
      Post(*_webManager, &GatewayConfig::ChallengesClaimChallengeByName),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(questID));
}

QuestService::Call<boost::json::value> QuestService::DiscardQuest(const std::string& questID) {
  return _webManager->MirelleWebCall<ApiResponse<boost::json::value>>(
      Post(*_webManager, &GatewayConfig::ChallengesDiscardChallengeByName),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(questID));
}

}  // namespace Corvane

#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"
#include "progression/quests/PlayerQuest.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Quests on the gateway: the player's list, a claim and a discard (reroll).
// Claim and discard send the quest's name as a bare JSON string. Every call
// is a POST with the standard chain, returned unstarted. The claim's GUID
// list is passed on, never read: rewards come through the Quest lockers.
class QuestService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit QuestService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<Mirelle::Quest::PlayerQuestResponse> GetQuestData();
  Call<std::vector<std::string>> ClaimQuest(const std::string& questID);
  Call<boost::json::value> DiscardQuest(const std::string& questID);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

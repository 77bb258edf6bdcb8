#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"
#include "progression/leagues/League.h"
#include "rewards/LockerItem.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Leagues on the gateway: the table, the player's chest track and the claim
// of earned chests. POSTs with the standard chain, the path looked up when
// the call is made, returned unstarted.
class LeagueService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit LeagueService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<std::vector<League>> GetLeagues();
  Call<PlayerChestProgressResponse> GetPlayerProgress();
  // The items granted by opening the claimed chests.
  Call<std::vector<LockerItem>> GetChestLockerIds(const std::vector<std::string>& chestIds);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

#pragma once

#include <memory>
#include <vector>

#include <boost/json/value.hpp>

#include "common/GameConstants.h"
#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"
#include "rewards/LockerItem.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Lockers on the gateway: list them by type and claim them by id. Every call
// is a POST of a JSON body with the standard chain, returned unstarted; the
// caller runs it and reads the envelope. The service reports nothing itself.
// The game web manager owns the one service.
class LockerService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit LockerService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<std::vector<LockerItem>> GetLocker(GameConstants::LockerType type);
  Call<std::vector<LockerItem>> GetLocker(const std::vector<GameConstants::LockerType>& types);
  Call<boost::json::value> ClaimLockerItem(const LockerItem& item);
  Call<ClaimLockerResponse> ClaimLockerItemWithResults(const LockerItem& item);
  Call<boost::json::value> ClaimLockerItems(const std::vector<LockerItem>& items);
  Call<ClaimLockerResponse> ClaimLockerItemsWithResults(const std::vector<LockerItem>& items);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

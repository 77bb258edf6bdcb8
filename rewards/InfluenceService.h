#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "net/webmanager/WebCall.h"
#include "platform/json/JsonSpec.h"
#include "rewards/LockerItem.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// The influence reply (no envelope): the fill of the current meter, 0 to 1,
// and the rewards of meters filled and not yet shown.
struct InfluenceResponse {
  float Progress = 0;
  std::vector<LockerItem> LockerItems;
};
BOOST_DESCRIBE_STRUCT(InfluenceResponse, (), (Progress, LockerItems))
CORVANE_JSON(InfluenceResponse, CamelCase | CaseInsensitive)

// Gateway operations for the influence meter; the game web manager owns one.
class InfluenceService {
 public:
  explicit InfluenceService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // GET on "influence", unstarted.
  std::shared_ptr<Tolvar::WebManager::WebCall<InfluenceResponse>> GetCurrentInfluence();

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::InfluenceResponse);

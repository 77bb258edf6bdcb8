#pragma once

#include <memory>
#include <string>

#include <boost/json/value.hpp>

#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"
#include "progression/quests/ForgeResponse.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// The forge on the gateway: its options and the selection of one. POSTs with
// the standard chain, returned unstarted; the game web manager owns one.
class ForgeService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit ForgeService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<ForgeResponse> GetForgeOptions();
  // Body {"ForgeId": forgeId}.
  Call<boost::json::value> SelectForgeOption(const std::string& forgeId);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

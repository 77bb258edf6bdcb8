#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <boost/json/value.hpp>

#include "collection/CraftingInfo.h"
#include "net/ApiResponse.h"
#include "net/MirelleApiErrorHandler.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Crafting and recycling on the gateway. Every call is a POST answered with
// the envelope; it comes back unstarted for the caller to run. Craft hands
// the error body of a 400 reply (its message a text key) to errorHandler.
// The granted locker items are kept as the gateway sent them, for the
// rewards dialog that claims them.
class CraftingService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit CraftingService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  Call<CraftingInfo> GetCraftingInfo();
  Call<RecycleInfo> RecycleAll();
  Call<std::vector<boost::json::value>> Craft(const CraftingInfo::RecipeInfo& recipeInfo,
                                              std::function<void(const MirelleApiError&)> errorHandler);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

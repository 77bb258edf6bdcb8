#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decks/WayriderResponse.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// The hero roster on the gateway and the hero chosen for standard play. No
// cache: each GetWayriders builds a fresh call for the caller to run.
class WayriderService {
 public:
  static constexpr const char* StandardSelectedWayriderKey = "StandardSelectedWayriderId";

  explicit WayriderService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // Every hero of the game, owned or not (a bare JSON array).
  std::shared_ptr<Tolvar::WebManager::WebCall<std::vector<WayriderResponse>>> GetWayriders();

  // The setting, or "".
  std::string StandardSelectedWayriderId() const;
  void StandardSelectedWayriderId(const std::string& wayriderId);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

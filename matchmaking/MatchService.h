#pragma once

#include <memory>
#include <string>

#include "matchmaking/ActiveGameResponse.h"
#include "matchmaking/PlayerMatchRequest.h"
#include "matchmaking/PlayerMatchResponse.h"
#include "progression/quests/PostMatchProgress.h"

namespace Tolvar::WebManager {
template <class T>
class WebCall;
}

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations of match entry, all on the configuration's "match" path,
// each read as the plain record (no envelope). The game web manager owns one.
// Calls are returned unstarted.
class MatchService {
 public:
  explicit MatchService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // POST of the request as JSON.
  std::shared_ptr<Tolvar::WebManager::WebCall<PlayerMatchResponse>> InitMatch(
      const PlayerMatchRequest& request);
  // GET: the running match to rejoin, if any.
  std::shared_ptr<Tolvar::WebManager::WebCall<ActiveGameResponse>> GetExistingGame();
  // GET with matchId as one more path segment.
  std::shared_ptr<Tolvar::WebManager::WebCall<PostMatchProgress>> GetPostMatchProgress(
      const std::string& matchId);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane

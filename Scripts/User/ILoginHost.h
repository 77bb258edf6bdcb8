#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace Mirelle::Matchmaking {
class MatchmakingClient;
}
namespace Mirelle::Session {
class SessionService;
}

namespace Corvane {

class MirelleAnalytics;
class PlayerAPIService;
struct GatewayConfig;
namespace Account {
class IAuthAuthority;
}

// What the login screen asks of the application it signs the player in to:
// the gateway client's configuration and session, the account machine, the
// analytics, the player service, the application's own routines and scenes
// and the way online and offline. The game's application object implements
// it; the composition root tells the login screen where the running one is
// (AuthAndLogin::LiveHost). Main thread only.
class ILoginHost {
 public:
  virtual ~ILoginHost() = default;

  // The gateway configuration; none before it arrived.
  virtual std::shared_ptr<const GatewayConfig> LoginGatewayConfig() const = 0;
  // The gateway client's session service; none without a client.
  virtual Mirelle::Session::SessionService* LoginSessionService() const = 0;
  // The account machine, from the end of its start on; none before.
  virtual Account::IAuthAuthority* AuthAuthority() const = 0;
  // None without analytics.
  virtual engine::Ref<MirelleAnalytics> LoginAnalytics() const = 0;
  // The player service of the gateway services; none without them.
  virtual PlayerAPIService* LoginPlayerApi() const = 0;
  // The matchmaking client that outlives the login scene; none without one.
  virtual engine::Ref<Mirelle::Matchmaking::MatchmakingClient> LoginMatchmaking() const = 0;
  // Ends the login scene's activity (the application's Finish).
  virtual void FinishLogin() = 0;
  // Loads the scene of that name.
  virtual void LoadScene(const std::string& sceneName) = 0;
  // Connects to the realtime service when the configuration allows it.
  virtual void StartGoingOnline() = 0;
  // Runs routine on the application object, so that it outlives the scene.
  virtual void RunOnApplication(engine::Routine routine) = 0;
  // After a logout: goes offline and restarts the whole application.
  virtual void LeaveAfterLogout() = 0;
};

}  // namespace Corvane

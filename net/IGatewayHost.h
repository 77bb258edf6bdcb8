#pragma once

#include <memory>

namespace Tolvar::WebManager {
class IWebTransport;
}

namespace Corvane {

class MirelleWebManager;

// What the gateway start-up needs of the application it runs under: the
// gateway client in use, the hand-over of the one it builds (over which
// the application composes the game's services), and the transport of an
// offline run. The application provides
// itself under this interface among its scene objects; a test provides its
// own. Main thread only.
class IGatewayHost {
 public:
  virtual ~IGatewayHost() = default;

  // The gateway client in use; none before the start-up has built one.
  virtual std::shared_ptr<MirelleWebManager> GatewayClient() const = 0;
  // Makes manager the gateway client in use (none for none).
  virtual void UseWebManager(std::shared_ptr<MirelleWebManager> manager) = 0;
  // What answers every gateway call in memory instead of the network (an
  // offline development run's emulated gateway); none: the network.
  virtual std::shared_ptr<const Tolvar::WebManager::IWebTransport> OfflineTransport() const = 0;
};

}  // namespace Corvane

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/webmanager/WebTransport.h"
#include "platform/promise/Dispatcher.h"

namespace Corvane {

class OfflineEndpointRegistry;

// The gateway of an offline development run: answers every web call in
// memory, so the client starts and reaches its main menu with no server.
//   /config          a configuration whose paths all name this gateway
//   /heartbeat       this machine's clock
//   /generate_204    the connectivity probe
//   /locs/<locale>   an empty server text table
//   /content/<file>  a file of the packed content folder (a path that
//                    leaves the folder answers 404)
//   anything else    the emulated endpoint of the URL (after its delay,
//                    with its injected error: a WebError answers 500 with
//                    no envelope), or 404 when no enabled feature has one
//
// Threads: Send runs on web attempts' threads; the endpoints, which keep
// main-thread state, are run on the main thread (through the main-thread
// queue it was given: the application's) and their answer handed back; from
// the main thread itself they run at once.
class OfflineGateway final : public Tolvar::WebManager::IWebTransport {
 public:
  static constexpr const char* kBaseUrl = "http://offline.localhost";

  // Call on the main thread; toMainThread runs a task on it later.
  // registry null: the gateway owns a registry of its own.
  OfflineGateway(std::filesystem::path contentFolder, platform::promise::Dispatcher toMainThread,
                 OfflineEndpointRegistry* registry = nullptr);
  ~OfflineGateway() override;

  Tolvar::WebManager::WebResponse Send(const Tolvar::WebManager::WebRequest& request) const override;

  // The gateway the next web manager of the application uses instead of the
  // network; refused (false, nothing installed) outside a development build.
  [[nodiscard]] static bool Install(std::shared_ptr<const OfflineGateway> gateway);
  static void Uninstall();
  static std::shared_ptr<const OfflineGateway> Installed();

  // The configuration document served at /config.
  static std::string ConfigDocument();

 private:
  // Runs fn on the main thread and hands its result (or exception) back;
  // a main thread that does not get to it within the request's time-out
  // ends the exchange as timed out.
  template <class R>
  R OnMainThread(const Tolvar::WebManager::WebRequest& request,
                 std::function<R(OfflineEndpointRegistry&)> fn) const;
  Tolvar::WebManager::WebResponse ContentFile(const std::string& relative) const;

  std::filesystem::path _contentFolder;
  // Shared with the main-thread actions, which may outlive the gateway.
  std::shared_ptr<OfflineEndpointRegistry> _registry;
  std::thread::id _mainThread;
  platform::promise::Dispatcher _toMainThread;
};

}  // namespace Corvane

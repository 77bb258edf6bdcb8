#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "net/IGatewayDialogs.h"

namespace Corvane {

class ErrorModal;

// What the gateway's dialogs ask of the application running when they are
// shown: its session-conflict dialog, its error modal and its restart. The
// game's application object implements it. Main thread only.
class IGatewayDialogsHost {
 public:
  virtual ~IGatewayDialogsHost() = default;

  // Shows the session-conflict dialog once at a time; origin "DebugMenu",
  // "Gameplay" or any other (the HUD) says where the conflict was noticed.
  virtual void ShowSessionConflictDialog(const std::string& origin) = 0;
  // The error modal start errors are raised on; none without one.
  virtual engine::Ref<ErrorModal> StartErrorModal() const = 0;
  // Restarts the whole application.
  virtual void RestartApplication() = 0;
};

// The client's dialogs for the gateway's failures: the session conflict goes
// to the live application (which shows its dialog once at a time, or the
// dialog itself without one), the dead screen's dialogs come from their
// built-in templates, a start error goes to the application's error modal
// and restarts the application when closed, and the disconnect notice shows
// nothing. The application installs these at its awakening unless a test
// installed its own; they outlive it, so each reaches the application
// running when it is shown through liveHost (none: there is none). Main
// thread only.
class ClientGatewayDialogs : public Net::IGatewayDialogs {
 public:
  using HostSource = std::function<engine::Ref<IGatewayDialogsHost>()>;
  explicit ClientGatewayDialogs(HostSource liveHost) : _liveHost(std::move(liveHost)) {}

  void ShowSessionConflictDialog(const std::string& origin) override;
  std::function<void()> ShowDisconnectDialog() override;
  void ShowMaintenanceDialog() override;
  void ShowUpdateDialog(const std::string& updateUrl) override;
  void ShowStartError(const std::string& key, const std::string& technical) override;

 private:
  engine::Ref<IGatewayDialogsHost> LiveHost() const { return _liveHost ? _liveHost() : nullptr; }

  HostSource _liveHost;
};

}  // namespace Corvane

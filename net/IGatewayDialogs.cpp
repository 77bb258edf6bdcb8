#include "net/IGatewayDialogs.h"

#include "common/Log.h"

namespace Corvane::Net {

namespace {

constexpr const char* kGatewayDialogsTag = "Config";

// Stands in while no dialogs are installed: says what the player was not shown.
class UninstalledDialogs final : public IGatewayDialogs {
 public:
  void ShowSessionConflictDialog(const std::string& origin) override {
    NotShown("the session-conflict dialog (from " + origin + ")");
  }
  std::function<void()> ShowDisconnectDialog() override {
    NotShown("the disconnect notice");
    // An empty function would throw when called, so the dismissal is a callable that does nothing.
    return [] {};
  }
  void ShowMaintenanceDialog() override { NotShown("the maintenance dialog"); }
  void ShowUpdateDialog(const std::string&) override { NotShown("the update dialog"); }
  void ShowStartError(const std::string& key, const std::string& technical) override {
    NotShown("the start error \"" + key + "\": " + technical);
  }

 private:
  static void NotShown(const std::string& what) {
    Tolvar::Log::Error(kGatewayDialogsTag, "No gateway dialogs are installed: not shown: " + what);
  }
};

// The local static is built on first use, whatever the order of static initialisation, and the
// returned reference lets Install assign to it.
std::shared_ptr<IGatewayDialogs>& Installed() {
  static std::shared_ptr<IGatewayDialogs> installed;
  return installed;
}

}  // namespace

// The reference does not share ownership: a later Install may destroy the dialogs behind it, so
// take it afresh for each ask.
IGatewayDialogs& IGatewayDialogs::Current() {
  static UninstalledDialogs uninstalled;
  const std::shared_ptr<IGatewayDialogs>& installed = Installed();
  return installed ? *installed : static_cast<IGatewayDialogs&>(uninstalled);
}

bool IGatewayDialogs::IsInstalled() { return static_cast<bool>(Installed()); }

void IGatewayDialogs::Install(std::shared_ptr<IGatewayDialogs> dialogs) { Installed() = std::move(dialogs); }

}  // namespace Corvane::Net

#pragma once

#include <functional>
#include <memory>

#include <boost/json/value.hpp>

#include "net/ApiResponse.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {
struct DeckShareRequest;
struct DeckCopyRequest;
}  // namespace Corvane

namespace Tolvar::WebManager {
template <class T>
class WebCall;
}

namespace Corvane::Net {

struct PopupErrorRequest;
struct PopupErrorCompleteRequest;
struct SettingsUpdatedRequest;
struct BiOtherSettings;

// Gateway operations for analytics events; the game web manager owns one.
// Each report is a POST of its record as JSON, returned as a new, unstarted
// call whose reply nobody reads; the Send operations start theirs on the
// application object (they survive scene changes) and nothing waits for them.
// Failures stay with the standard handlers: nothing is retried or queued here.
class BiApiService {
 public:
  explicit BiApiService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // The running application's service, as the composition root says where
  // it is (AppReports): none without an application or its web manager, or
  // before the gateway's configuration (which holds the report paths)
  // arrived; none while nothing was installed.
  static BiApiService* OfApp() { return AppReports ? AppReports() : nullptr; }
  static inline std::function<BiApiService*()> AppReports;

  // POST "bi_send_popup_error_v2.0".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> ReportPopupError(
      const PopupErrorRequest& request);
  // POST "bi_send_popup_error_complete_v2.0".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> ReportPopupErrorComplete(
      const PopupErrorCompleteRequest& request);

  // POST "bi_send_settings_update_v2.0".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> ReportSettingsUpdated(
      const SettingsUpdatedRequest& request);
  // From the graphics dialog: its level and full screen, the saved audio settings.
  void SendSettingsUpdated(const std::string& graphicsSetting, bool fullscreen);
  // From the audio dialog: the current quality level, the saved full-screen setting.
  void SendSettingsUpdated(const BiOtherSettings& otherSettings);
  // POST "bi_send_deck_share_v2.0" and "bi_send_deck_copy_v2.0".
  void SendDeckShare(const DeckShareRequest& request);
  void SendDeckCopy(const DeckCopyRequest& request);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane::Net

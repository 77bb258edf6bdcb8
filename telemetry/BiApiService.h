#pragma once

#include <memory>

#include <boost/json/value.hpp>

#include "net/ApiResponse.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Tolvar::WebManager {
template <class T>
class WebCall;
}

namespace Corvane::Net {

struct PopupErrorRequest;
struct PopupErrorCompleteRequest;

// Gateway operations for analytics events; the game web manager owns one.
// Each report is a POST of its record as JSON, returned as a new, unstarted
// call whose reply nobody reads. Its other operations arrive with the
// subsystem that uses them.
class BiApiService {
 public:
  explicit BiApiService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // POST "bi_send_popup_error_v2.0".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> ReportPopupError(
      const PopupErrorRequest& request);
  // POST "bi_send_popup_error_complete_v2.0".
  std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<boost::json::value>>> ReportPopupErrorComplete(
      const PopupErrorCompleteRequest& request);

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane::Net

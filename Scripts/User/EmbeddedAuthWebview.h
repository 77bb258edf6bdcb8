#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"
#include "ui/DialogStack.h"

namespace engine {
class RectTransform;
}
namespace platform::webview {
class WebViewObject;
}
class WaitDialog;
namespace Corvane {
class DeepLinkRegistration;
}

namespace Corvane::Account {

// A dialog showing a publisher account page (forgotten password, create or
// delete account) in the in-app web view laid exactly over _coverArea. It
// closes itself when the page hands control back through a deep link
// (OnDeeplinkDetected, whatever the link); a page that reports an error and
// does not load within 2 more seconds leads to a connection error whose
// button closes it. The margins follow the on-screen keyboard. Main thread
// only.
class EmbeddedAuthWebview : public Tolvar::DialogStack::Dialog {
 public:
  static constexpr const char* LogTag = "AuthWebview";
  // How long a page that reported an error may still load.
  static constexpr float kErrorGraceSeconds = 2.0f;

  engine::Ref<platform::webview::WebViewObject> _webViewObject;
  engine::Ref<engine::RectTransform> _coverArea;
  engine::Ref<WaitDialog> _waitDisplay;

  // On the template: shows a copy with background and gives it the page;
  // none without a dialog stack.
  engine::Ref<EmbeddedAuthWebview> Show(std::string url) const;
  void UpdateMargins();
  void OnDeeplinkDetected(const std::string& url);

  const std::string& Url() const { return _url; }
  bool PageLoaded() const { return _pageLoaded; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();

  std::string _url;
  bool _pageLoaded = false;
  std::optional<std::string> _error;
  engine::Ref<WaitDialog> _shownWait;
  engine::Ref<DeepLinkRegistration> _deepLinks;
  engine::Rect _keyboardLastArea;
  bool _keyboardVisible = false;

  BOOST_DESCRIBE_CLASS(EmbeddedAuthWebview, (Tolvar::DialogStack::Dialog), (), (),
                       (_webViewObject, _coverArea, _waitDisplay))
};

}  // namespace Corvane::Account

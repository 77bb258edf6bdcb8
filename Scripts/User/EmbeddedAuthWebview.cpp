/*
 * Opens an account page over a dialog and closes it again when control returns. Show copies the
 * template and stores the address in the copy, while Start subscribes to deep links and launches
 * StartRoutine, which does the waiting. The web view's callbacks only write _error and
 * _pageLoaded, and the routine polls those two fields to choose between showing the page and
 * raising an error. Update and StartRoutine both place the page through UpdateMargins. Whichever
 * way the dialog ends, OnDestroy unsubscribes and takes the web view down.
 */
#include "Scripts/User/EmbeddedAuthWebview.h"

#include <cmath>

#include "Scripts/Account/AccountFsm.h"
#include "app/Localization.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/Format.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "device/DeepLinkRegistration.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "platform/webview/WebViewObject.h"
#include "ui/ErrorModal.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::Account::EmbeddedAuthWebview, Tolvar::DialogStack::Dialog);

namespace Corvane::Account {

namespace {

std::string RectText(const engine::Rect& r) {
  return Corvane::Format("(x:{0}, y:{1}, width:{2}, height:{3})", r.x, r.y, r.width, r.height);
}

// Rounds to the nearest whole pixel; in the default rounding mode a half goes to the even
// neighbour, so 240.5 gives 240 and 241.5 gives 242.
int32_t Round(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

engine::Ref<EmbeddedAuthWebview> EmbeddedAuthWebview::Show(std::string url) const {
  engine::Ref<EmbeddedAuthWebview> shown = ShowOnAppStack(*this, true);
  // Only the copy receives the address. It arrives after the copy exists, which is why
  // StartRoutine waits for a non-empty _url instead of reading it at once.
  if (shown) shown->_url = std::move(url);
  return shown;
}

void EmbeddedAuthWebview::Start() {
  // Listens for the link that hands control back while the page is open.
  _deepLinks = engine::FindObjectOfType<DeepLinkRegistration>();
  if (_deepLinks) _deepLinks->OnDeeplinkDetected.Add(this, &EmbeddedAuthWebview::OnDeeplinkDetected);
  StartCoroutine(StartRoutine());
}

engine::Routine EmbeddedAuthWebview::StartRoutine() {
  // The dialog returned by Show is the one to dismiss later, so it is kept apart from the
  // _waitDisplay template.
  if (_waitDisplay) _shownWait = _waitDisplay->Show();
  auto machine = engine::Until([] { return static_cast<bool>(engine::FindObjectOfType<AccountFsm>(true)); });
  co_await machine;
  // A dialog that is never given an address stays here and loads nothing.
  auto page = engine::Until([this] { return !_url.empty(); });
  co_await page;
  if (!_webViewObject) {
    Tolvar::Log::Error(LogTag, "The account page has no web view to show in");
    if (_shownWait) _shownWait->Dismiss();
    co_return;
  }
  platform::webview::WebViewObject::Callbacks callbacks;
  callbacks.onError = [this](const std::string& e) { _error = e; };
  callbacks.onHttpError = [this](const std::string& e) { _error = e; };
  callbacks.onLoaded = [this](const std::string&) { _pageLoaded = true; };
  _webViewObject->Init(std::move(callbacks), false, true, {});
  if (_coverArea) {
    // Climbs to the outermost RectTransform, stopping at the first parent that has none.
    // Rebuilding from there settles the layout now, so the corners UpdateMargins reads next are
    // final.
    engine::RectTransform* top = _coverArea.get();
    while (engine::Transform* up = top->transform().parent()) {
      engine::Ref<engine::RectTransform> rect = up->gameObject().GetComponent<engine::RectTransform>();
      if (!rect) break;
      top = rect.get();
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*top);
  }
  UpdateMargins();
  _webViewObject->SetTextZoom(100);
  // The address is not logged: a page's query may carry a client id.
  _webViewObject->LoadURL(_url);
  // Either answer ends this wait. A page that loads first skips the grace loop below.
  auto answered = engine::Until([this] { return _pageLoaded || _error.has_value(); });
  co_await answered;
  float waited = 0.0f;
  while (_error && !_pageLoaded && waited < kErrorGraceSeconds) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  }
  if (_shownWait) _shownWait->Dismiss();
  // A load outweighs an error reported earlier, so an HTTP error followed by a load within the
  // grace time still shows the page.
  if (!_error || _pageLoaded) {
    _webViewObject->SetVisibility(true);
    co_return;
  }
  // Reaching this point means _error holds a value and the page has not loaded, so the dereference
  // is valid.
  Tolvar::Log::Warn(LogTag, "The account page did not load: " + *_error);
  engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>();
  // With no modal there would be no button to close this dialog, so it closes itself.
  if (!modal) {
    Dismiss();
    co_return;
  }
  // The button may be pressed after a deep link has already ended the dialog, so the reference is
  // tested again at that moment.
  engine::Ref<EmbeddedAuthWebview> self(this);
  modal->ShowError(ErrorInfo(
      GameConstants::ErrorAnimal::Zebra, LogTag, Localization::GetLocalizedString("connectionFailedTitle"),
      Localization::GetLocalizedString("cannotReachInternet"),
      [self] {
        if (self) self->Dismiss();
      },
      true));
}

void EmbeddedAuthWebview::Update() {
  const engine::Rect area = engine::TouchScreenKeyboard::area();
  const bool visible = engine::TouchScreenKeyboard::visible();
  // Nothing is logged or measured unless the keyboard's area or visibility changed. The keyboard's
  // rectangle does not enter the margins; its change is the cue to measure _coverArea again.
  if (area == _keyboardLastArea && visible == _keyboardVisible) return;
  _keyboardLastArea = area;
  _keyboardVisible = visible;
  Tolvar::Log::Info(LogTag,
                    Corvane::Format("Keyboard {1} area {0}", RectText(area), visible ? "True" : "False"));
  UpdateMargins();
}

void EmbeddedAuthWebview::UpdateMargins() {
  if (!_coverArea || !_webViewObject) return;
  engine::Ref<engine::Canvas> canvas = _coverArea->gameObject().GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->worldCamera().get() : nullptr;
  std::array<engine::Vector3, 4> corners = _coverArea->GetWorldCorners();
  // Each corner is overwritten with its screen position and a depth of zero, so the rectangle
  // built from them is in screen pixels.
  for (auto& c : corners) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, c);
    c = engine::Vector3(p.x, p.y, 0.0f);
  }
  const engine::Rect r = Utils::RectFromCorners(corners);
  Tolvar::Log::Info(LogTag, Corvane::Format("Calculated display area {0}", RectText(r)));
  const int32_t w = engine::Screen::width();
  const int32_t h = engine::Screen::height();
  // Margins are distances from the screen's edges in the order left, top, right, bottom. Screen y
  // grows upward, so the top margin is counted down from the height. On a 1920 by 1080 screen a
  // centred 800 by 600 cover spans x 560 to 1360 and y 240 to 840, giving 560, 240, 560, 240.
  _webViewObject->SetMargins(Round(r.xMin()), h - Round(r.yMax()), w - Round(r.xMax()), Round(r.yMin()));
}

void EmbeddedAuthWebview::OnDeeplinkDetected(const std::string& /*url*/) { Dismiss(); }

void EmbeddedAuthWebview::OnDestroy() {
  // Undoes the subscription made in Start, so a later link does not call into a destroyed dialog.
  if (_deepLinks) _deepLinks->OnDeeplinkDetected.RemoveAll(this);
  // The callbacks given to Init hold a plain pointer to this dialog, so the web view's object is
  // destroyed along with it.
  if (_webViewObject) engine::Destroy(engine::Ref<engine::Object>(&_webViewObject->gameObject()));
  Dialog::OnDestroy();
}

}  // namespace Corvane::Account

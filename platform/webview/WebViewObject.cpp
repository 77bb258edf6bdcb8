/*
 * Keeps the state of the web view and passes page reports on to the callbacks given to Init; a
 * callback left empty drops its report.
 */
#include "platform/webview/WebViewObject.h"

#include <boost/url/parse.hpp>

#include "engine/TypeRegistration.h"

ENGINE_TYPE(platform::webview::WebViewObject, engine::Behaviour);

namespace platform::webview {

void WebViewObject::Init(Callbacks callbacks, bool transparent, bool zoom, std::string userAgent) {
  callbacks_ = std::move(callbacks);
  transparent_ = transparent;
  zoom_ = zoom;
  userAgent_ = std::move(userAgent);
  initialized_ = true;
}

void WebViewObject::LoadURL(std::string url) {
  // The parse result only views the characters of url, so the checks must finish before the string
  // is moved into url_. An address such as "mailto:a@b" parses but fails on its scheme.
  auto parsed = boost::urls::parse_absolute_uri(url);
  const bool web =
      parsed && (parsed->scheme() == "https" || parsed->scheme() == "http") && parsed->has_authority();
  url_ = std::move(url);
  if (!web && callbacks_.onError) callbacks_.onError("only http and https pages are shown");
}

void WebViewObject::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Margins m{left, top, right, bottom};
  // Repeated margins are not counted: a first call with 0, 0, 0, 0 equals the defaults and leaves
  // marginChanges_ at 0.
  if (m == margins_) return;
  margins_ = m;
  ++marginChanges_;
}

void WebViewObject::SetVisibility(bool visible) { visible_ = visible; }
void WebViewObject::SetTextZoom(int32_t percent) { textZoom_ = percent; }

void WebViewObject::DriverLoaded() {
  if (callbacks_.onLoaded) callbacks_.onLoaded(url_);
}
void WebViewObject::DriverError(const std::string& error) {
  if (callbacks_.onError) callbacks_.onError(error);
}
void WebViewObject::DriverHttpError(const std::string& error) {
  if (callbacks_.onHttpError) callbacks_.onHttpError(error);
}

}  // namespace platform::webview

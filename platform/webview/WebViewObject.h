#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace platform::webview {

// The in-app web view: a page laid over the game, inset from the screen's
// edges by margins in pixels. This machine has no browser engine; the view
// keeps its state, and the device layer (or a test) reports what the page
// did through the Driver calls, which reach the callbacks given to Init.
// Only http and https pages are loaded; any other address is reported as a
// page error. Main thread only.
class WebViewObject : public engine::Behaviour {
 public:
  struct Callbacks {
    std::function<void(const std::string&)> onError;
    std::function<void(const std::string&)> onHttpError;
    std::function<void(const std::string&)> onLoaded;
  };
  struct Margins {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Margins&, const Margins&) = default;
  };

  void Init(Callbacks callbacks, bool transparent, bool zoom, std::string userAgent);
  void LoadURL(std::string url);
  void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetVisibility(bool visible);
  void SetTextZoom(int32_t percent);

  bool initialized() const { return initialized_; }
  bool transparent() const { return transparent_; }
  bool zoom() const { return zoom_; }
  const std::string& url() const { return url_; }
  const Margins& margins() const { return margins_; }
  int32_t marginChanges() const { return marginChanges_; }
  bool visible() const { return visible_; }
  int32_t textZoom() const { return textZoom_; }

  // ---- driver ----
  void DriverLoaded();
  void DriverError(const std::string& error);
  void DriverHttpError(const std::string& error);

 private:
  Callbacks callbacks_;
  bool initialized_ = false;
  bool transparent_ = false;
  bool zoom_ = false;
  std::string userAgent_;
  std::string url_;
  Margins margins_;
  int32_t marginChanges_ = 0;
  bool visible_ = false;
  int32_t textZoom_ = 100;

  BOOST_DESCRIBE_CLASS(WebViewObject, (engine::Behaviour), (), (), ())
};

}  // namespace platform::webview

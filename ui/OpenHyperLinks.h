#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

// Opens links that leave the game. Every such link goes through OpenURL,
// which first asks the player to confirm leaving the game when the
// application holds a confirmation template (the player's yes opens it, no
// does nothing). Only absolute http and https URLs with a host are handed to
// the engine's link opener (Application::OpenURL, one argument, no shell);
// anything else is refused, before any confirmation, and logged without its
// query or fragment. Main thread only.
class OpenHyperLinks : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  std::string url;

  // Opens `url` in the system browser after the leave-the-game confirmation;
  // `purposeKey` is the localization key of the confirmation's body (none:
  // "openurl_body"). False when the URL was refused.
  static bool OpenURL(const std::string& url, const std::optional<std::string>& purposeKey = std::nullopt);
  // Opens `url` in the system browser at once, without asking (the update
  // dialog's store page). False when the URL was refused.
  static bool OpenInBrowser(const std::string& url);
  // True for an absolute http or https URL with a host and nothing unprintable.
  static bool IsOpenable(const std::string& url);

  void OnPointerClick(engine::PointerEventData& eventData) override;

  BOOST_DESCRIBE_CLASS(OpenHyperLinks, (engine::Behaviour), (url), (), ())
};

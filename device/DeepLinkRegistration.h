#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class IAuthCodeReceiver;

// Takes the sign-in callback link (SignInCallbackLink) from the activity's
// intent when the component starts and each time the app comes back from the
// background, and hands its code to the login screen.
//
// Rules:
// - A link that is not ours is refused with one warning that never quotes it,
//   and changes nothing: no event, no code.
// - Each link is handled once: the intent still carrying the same link at the
//   next resume is ignored until another link arrives.
// - OnDeeplinkDetected is raised for every accepted link, before its code is
//   used; a link without a code starts no login.
// - The code goes to the login screen only while a sign-in this app started
//   is pending; neither link nor code is ever logged.
// Main thread only.
class DeepLinkRegistration : public engine::Behaviour {
 public:
  static constexpr const char* kSubPath = "auth";

  engine::Event<const std::string&> OnDeeplinkDetected;

  // The login screen that redeems codes; none until the account screens set
  // one (held weakly: the screen owns itself).
  static void SetLoginScreen(std::weak_ptr<IAuthCodeReceiver> screen) { _loginScreen = std::move(screen); }

  // Whether the account layer is up to redeem a code; given by whoever
  // places this component. Without one a code is dropped with an error.
  void GiveAccountsReady(std::function<bool()> ready) { _accountsReady = std::move(ready); }

  // Reads the activity's intent and handles its link.
  void IntentCheck();
  // A message from the platform shell that a link arrived; the link itself
  // is read from the intent.
  void ReceiveDeepLinkUrl(const std::string& link);
  // Handles one link; true when it was accepted.
  bool OnAuthDeepLinkURLOpened(const std::string& link);
  // Waits for the account layer and hands the code to the login screen.
  engine::Routine OnAuthDeepLinkURLOpenedRoutine(std::string code);

  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::optional<std::string> _lastLink;
  std::function<bool()> _accountsReady;
  static inline std::weak_ptr<IAuthCodeReceiver> _loginScreen;
};

BOOST_DESCRIBE_STRUCT(DeepLinkRegistration, (engine::Behaviour), ())

}  // namespace Corvane

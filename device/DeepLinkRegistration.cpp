/*
 * Turns a sign-in link on the app's intent into an authentication by code. Start, a resume and a
 * platform message all lead to IntentCheck, which hands matching links on to be parsed and, if
 * they carry a code, starts a routine. That routine waits for the account layer before passing the
 * code to the login screen. The last accepted link is remembered, because the same intent is read
 * again and again.
 */
#include "device/DeepLinkRegistration.h"

#include "common/Log.h"
#include "device/AndroidIntent.h"
#include "device/IAuthCodeReceiver.h"
#include "device/SignInCallbackLink.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"

ENGINE_TYPE(Corvane::DeepLinkRegistration, engine::Behaviour);

namespace Corvane {

namespace {
constexpr const char* kDeepLinkTag = "DeepLinkRegistration";
}

void DeepLinkRegistration::Start() { IntentCheck(); }

void DeepLinkRegistration::OnApplicationPause(bool paused) {
  if (!paused) IntentCheck();
}

// The argument is ignored: the link is read from the intent, as on a resume.
void DeepLinkRegistration::ReceiveDeepLinkUrl(const std::string& /*link*/) {
  Tolvar::Log::Error(kDeepLinkTag, "A deep-link message was received");
  IntentCheck();
}

void DeepLinkRegistration::IntentCheck() {
  const std::optional<std::string> data = AndroidIntent::DataString();
  // The sub-path must come straight after "://"; a link that has it only further along is ignored.
  if (!data || data->find(std::string("://") + kSubPath) == std::string::npos) return;
  OnAuthDeepLinkURLOpened(*data);
}

// Returns true only for a newly accepted link, with or without a code; a repeated or refused one
// gives false.
bool DeepLinkRegistration::OnAuthDeepLinkURLOpened(const std::string& link) {
  if (_lastLink == link) return false;  // handled already (the intent keeps its link)
  const SignInCallbackLink parsed = SignInCallbackLink::Parse(link);
  if (!parsed.accepted) {
    Tolvar::Log::Warn(kDeepLinkTag, "A deep link was refused: " + parsed.reason);
    return false;
  }
  // Stored before the event is raised and before the code is looked at, so a link without a code
  // is also reported only once. Refused links are not stored, so each check parses them again.
  _lastLink = link;
  Tolvar::Log::Info(kDeepLinkTag, "An auth deep link arrived");
  OnDeeplinkDetected(link);
  if (!parsed.code) {
    Tolvar::Log::Info(kDeepLinkTag, "The auth deep link carries no code");
    return true;
  }
  StartCoroutine(OnAuthDeepLinkURLOpenedRoutine(*parsed.code));
  return true;
}

engine::Routine DeepLinkRegistration::OnAuthDeepLinkURLOpenedRoutine(std::string code) {
  Tolvar::Log::Info(kDeepLinkTag, "DEEPLINK: (Routine) Waiting...");
  if (!_accountsReady) {
    Tolvar::Log::Error(kDeepLinkTag, "DEEPLINK: (Routine) No account layer was given; the code is dropped");
    co_return;
  }
  // The predicate is captured as a copy, so the wait does not read the member again.
  engine::EnumPtr accountsUp = engine::Until([ready = _accountsReady] { return ready(); });
  co_await accountsUp;
  // Looked up only after the wait, since the screen may come or go meanwhile. The strong reference
  // then keeps it alive until authentication ends.
  std::shared_ptr<IAuthCodeReceiver> screen = _loginScreen.lock();
  if (!screen) {
    Tolvar::Log::Warn(kDeepLinkTag,
                      "DEEPLINK: (Routine) AuthAndLoginComponent is null! Aborting auth from code");
    co_return;
  }
  // A code is used only while the screen is waiting for one; otherwise it is dropped, not kept for
  // later.
  if (!screen->SignInPending()) {
    Tolvar::Log::Warn(kDeepLinkTag, "DEEPLINK: (Routine) No sign-in is pending; the code is dropped");
    co_return;
  }
  Tolvar::Log::Info(kDeepLinkTag, "DEEPLINK: (Routine) Authenticating...");
  engine::Routine auth = screen->AuthenticateFromCode(std::move(code));
  co_await auth;
  Tolvar::Log::Info(kDeepLinkTag, "DEEPLINK: (Routine) Finished Auth");
}

}  // namespace Corvane

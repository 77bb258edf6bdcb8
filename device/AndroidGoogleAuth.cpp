#include "device/AndroidGoogleAuth.h"

#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/signin/ScriptedSignIn.h"

ENGINE_TYPE(Corvane::AndroidGoogleAuth, engine::Behaviour);

namespace Corvane {

using platform::signin::Outcome;
using platform::signin::ScriptedSignIn;

engine::Routine AndroidGoogleAuth::RequestIdToken(
    std::function<void(bool success, const std::string& idToken)> callback) {
  const platform::signin::SignInResult result = ScriptedSignIn::MobileAccount().Next();
  co_await engine::Frames{result.frames};
  const bool ok = result.outcome == Outcome::Success && !result.value.empty();
  if (callback) callback(ok, ok ? result.value : std::string());
}

engine::Routine AndroidGoogleAuth::Logout(std::function<void(LogoutState)> onLogout) {
  co_await engine::NextFrame{};
  if (onLogout) onLogout(LogoutState::Success);
}

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "device/AndroidActivityResultListener.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The mobile account sign-in: hands out the platform's identity token of the
// signed-in account, trying the last signed-in account, then a silent
// sign-in, then the sign-in screen, whose answer comes back as an activity
// result with IntentRequestCode (results of other codes are ignored). The
// callback is called once, on the main thread; the token is never logged.
//
// On this machine: the last account is LastSignedInAccountToken (none unless
// a test sets one), the silent sign-in is the scripted stand-in
// (platform::signin::ScriptedSignIn::MobileAccount), and the sign-in screen
// is the activity stand-in of AndroidActivityResultListener.
class AndroidGoogleAuth : public engine::Behaviour {
 public:
  enum class LogoutState : int32_t { Pending = 0, Success = 1, Failure = 2 };

  static constexpr int32_t IntentRequestCode = 987654764;
  static constexpr const char* GoogleSignInClass = "com.google.android.gms.auth.api.signin.GoogleSignIn";
  static constexpr const char* GoogleSignInOptionsClass =
      "com.google.android.gms.auth.api.signin.GoogleSignInOptions";
  static constexpr const char* GoogleSignInOptionsBuilderClass =
      "com.google.android.gms.auth.api.signin.GoogleSignInOptions$Builder";
  static constexpr const char* AuthClass = "com.google.android.gms.auth.api.Auth";

  // The OAuth client id identity tokens are requested for (a build setting).
  std::string GoogleAppClientId;

  static inline std::optional<std::string> LastSignedInAccountToken;

  // Calls callback(success, idToken) once; the token is empty unless
  // success. Fails (throws, no callback) when the client id is empty.
  engine::Routine RequestIdToken(std::function<void(bool success, const std::string& idToken)> callback);
  engine::Routine Logout(std::function<void(LogoutState)> onLogout);

  // The outcome of a sign-in screen's result intent: (true, token) on
  // success; (false, none) otherwise, with the status logged when there is one.
  static std::pair<bool, std::optional<std::string>> GetIdTokenFromOnActivityResult(
      const AndroidActivityResultListener::ResultIntent& intent);
  static void LogErrorResult(int32_t statusCode, const std::string& statusMessage);
};

BOOST_DESCRIBE_STRUCT(AndroidGoogleAuth, (engine::Behaviour), (GoogleAppClientId))

}  // namespace Corvane

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// The mobile account sign-in component: hands out the platform's id token of
// the signed-in account, or signs in first. On this machine it asks the
// scripted stand-in (platform::signin::ScriptedSignIn::MobileAccount), which
// answers after the frames it is scripted with. The token is never logged.
class AndroidGoogleAuth : public engine::Behaviour {
 public:
  enum class LogoutState : int32_t { Pending = 0, Success = 1, Failure = 2 };

  // Calls callback(success, idToken) when the sign-in answers; the token is
  // empty unless success.
  engine::Routine RequestIdToken(std::function<void(bool success, const std::string& idToken)> callback);
  engine::Routine Logout(std::function<void(LogoutState)> onLogout);
};

BOOST_DESCRIBE_STRUCT(AndroidGoogleAuth, (engine::Behaviour), ())

}  // namespace Corvane

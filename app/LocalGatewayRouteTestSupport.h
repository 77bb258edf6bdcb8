#pragma once

#include <cstdint>

namespace Corvane::Test {

// The client's web calls sent to a local gateway for as long as it lives: a
// development build (plain http to the local environment is a development
// build's right), the deployment's local port set to the gateway's, a web
// call transport that speaks plain http, and, unless the test keeps the
// preferences it loaded, the server preferences in force on the local
// environment at 127.0.0.1.
//
// Set it up after WebCall<>::ResetForTesting (which forgets the transport).
// Its end takes the transport away, forgets the stand-alone server
// preferences, puts the deployment settings back to their defaults and ends
// the development build; web attempts still running should have ended first.
class LocalGatewayRoute {
 public:
  enum class Preferences {
    Local,     // the preferences in force set to the local environment at 127.0.0.1
    AsLoaded,  // left as they are (a client start-up that loads its own)
  };

  explicit LocalGatewayRoute(uint16_t port, Preferences preferences = Preferences::Local);
  ~LocalGatewayRoute();
  LocalGatewayRoute(const LocalGatewayRoute&) = delete;
  LocalGatewayRoute& operator=(const LocalGatewayRoute&) = delete;
};

}  // namespace Corvane::Test

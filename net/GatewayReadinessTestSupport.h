#pragma once

namespace Corvane::Test {

// For tests whose application skipped the start-up (the gateway client is
// the test's own): gives the application a gateway configuration component
// that reads as ready, so routines waiting for GatewayConfiguration::IsReady
// go on. Does nothing without an application object.
struct GatewayReadiness {
  static void MarkReady();
};

}  // namespace Corvane::Test

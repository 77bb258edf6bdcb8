#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"

#include "net/Environment.h"
#include "platform/net/HttpClient.h"

namespace Corvane {

// The preference asset that selects the backend environment of this build
// (one per build, in the application's preference registry, retuned per
// build by its override file like every preference asset), and the static
// helpers that turn gateway paths into absolute addresses on that
// environment's gateway. Main thread only.
class ServerPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(ServerPreferences)

 public:
  ServerPreferences() = default;

  Tolvar::Environment Env = Tolvar::Environment::local;
  // For local only: the developer gateway's address; empty: this device's.
  std::string GatewayIP;
  bool ForceLatestConfig = false;
  std::string AppVersion;

  // Gateway addresses per environment group: deployment settings of the
  // class, not of the asset. "{0}" in a template is the environment name.
  struct Deployment {
    std::string TemplateA = "https://gateway.{0}.stage.corvane.invalid";  // staging, loadtest
    std::string TemplateB = "https://gateway.{0}.pre.corvane.invalid";    // vq
    std::string TemplateC = "https://gateway.{0}.dev.corvane.invalid";    // every other
    std::string ProductionAddress = "https://gateway.corvane.invalid";   // prod, external_router
    // The public IPv4 address a datagram socket is connected to (nothing is
    // sent) to find this device's outgoing address.
    std::string LocalProbeAddress = "192.0.2.1";
    uint16_t LocalPort = 8080;
    // An address that answers HTTP 204 without a body (connectivity probe).
    std::string ConnectivityCheckUrl = "https://connectivity.corvane.invalid/generate_204";
  };
  static Deployment& Settings();

  // The asset in force: the run-time copy in the live application's
  // preference registry. Code that runs without an application, or with a
  // registry that holds none (tests, tools), gets one stand-alone asset with
  // the class defaults, made on first use; it is never null.
  static engine::Ref<ServerPreferences> Current();
  // Tests: forgets the stand-alone asset, so the next one has the defaults.
  static void ResetForTesting();

  // The absolute URI of path on the selected environment's gateway.
  static std::string GetGatewayUri(std::string path);
  // The environment's name as written into host names ("vq_prod" -> "vq-prod").
  static std::string HostLabel(Tolvar::Environment env);
  // This device's outgoing IPv4 address; throws on socket errors.
  static std::string LocalIPv4Address();
  // The HTTP client settings for the selected environment: plain http only
  // for local, and only in a development build
  // (engine::Application::isDevelopmentBuild()); local outside one is logged
  // as an error and its calls are refused by the transport. Certificates and
  // host names are verified everywhere else, with no way to turn that off.
  static platform::net::HttpClientOptions TransportOptions();
};

BOOST_DESCRIBE_STRUCT(ServerPreferences, (Tolvar::PrefScriptableObject), (Env, GatewayIP, ForceLatestConfig, AppVersion))

}  // namespace Corvane

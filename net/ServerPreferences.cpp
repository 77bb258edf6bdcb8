/*
 * Chooses the gateway's address and the HTTP client settings from the environment of the
 * preference asset in force. GetGatewayUri and TransportOptions fetch that asset through Current
 * on each call, so a changed Env shows at the next one. Address templates and the local port come
 * from one static Deployment, and LocalIPv4Address steps in when the local environment names no
 * gateway address.
 */
#include "net/ServerPreferences.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "common/App.h"
#include "common/Format.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ServerPreferences, Tolvar::PrefScriptableObject);

namespace Tolvar {

// enum_to_string returns its second argument for a value without a described enumerator; here that
// is null, which becomes an empty name.
std::string EnvironmentName(Environment env) {
  const char* name = boost::describe::enum_to_string(env, nullptr);
  return name ? name : std::string();
}

}  // namespace Tolvar

namespace Corvane {

namespace {

engine::Ref<ServerPreferences>& StandAloneSlot() {
  static engine::Ref<ServerPreferences> asset;
  return asset;
}

}  // namespace

ServerPreferences::Deployment& ServerPreferences::Settings() {
  static Deployment settings;
  return settings;
}

engine::Ref<ServerPreferences> ServerPreferences::Current() {
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences) {
    if (engine::Ref<ServerPreferences> inForce = app->Preferences->GetPreference<ServerPreferences>()) return inForce;
  }
  engine::Ref<ServerPreferences>& standAlone = StandAloneSlot();
  if (!standAlone) {  // never made, or gone with the engine that owned it
    standAlone = engine::DataAsset::CreateInstance<ServerPreferences>();
    standAlone->SetName("ServerPreferences");
  }
  return standAlone;
}

void ServerPreferences::ResetForTesting() {
  engine::Ref<ServerPreferences>& standAlone = StandAloneSlot();
  if (standAlone) engine::Object::DestroyImmediate(standAlone);
  // Cleared after the destroy, so the next Current finds the slot empty and makes a new asset if
  // it needs one.
  standAlone = {};
}

std::string ServerPreferences::HostLabel(Tolvar::Environment env) {
  std::string name = Tolvar::EnvironmentName(env);
  // Host names do not allow underscores: qa_zhet_3 becomes qa-zhet-3.
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

std::string ServerPreferences::LocalIPv4Address() {
  namespace asio = boost::asio;
  asio::io_context ioc;
  asio::ip::udp::socket socket(ioc);
  socket.open(asio::ip::udp::v4());
  boost::system::error_code ec;
  // Connecting a datagram socket makes the system pick a route and with it a local address, which
  // local_endpoint reports below.
  socket.connect({asio::ip::make_address_v4(Settings().LocalProbeAddress), 65530}, ec);
  if (ec) {
    socket.close();
    throw boost::system::system_error(ec, "finding the local address");
  }
  std::string address = socket.local_endpoint().address().to_string();
  socket.close();
  return address;
}

std::string ServerPreferences::GetGatewayUri(std::string path) {
  // "config" becomes "/config" and an empty path "/", so the path can be appended to the base as
  // it is.
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  auto prefs = Current();
  const Deployment& d = Settings();
  std::string base;
  switch (prefs->Env) {
    case Tolvar::Environment::local: {
      // Without a set address the probe runs again on each call, and its socket error leaves
      // GetGatewayUri as an exception.
      std::string host = prefs->GatewayIP.empty() ? LocalIPv4Address() : prefs->GatewayIP;
      base = "http://" + host + ":" + std::to_string(d.LocalPort);
      break;
    }
    case Tolvar::Environment::staging:
    case Tolvar::Environment::loadtest:
      base = Format(d.TemplateA, HostLabel(prefs->Env));
      break;
    case Tolvar::Environment::prod:
    case Tolvar::Environment::external_router:
      base = d.ProductionAddress;
      break;
    case Tolvar::Environment::vq:
      base = Format(d.TemplateB, HostLabel(prefs->Env));
      break;
    // Takes each environment not named above, such as vq_prod, which fills TemplateC with vq-prod
    // and does not share vq's template.
    default:
      base = Format(d.TemplateC, HostLabel(prefs->Env));
      break;
  }
  return base + path;
}

platform::net::HttpClientOptions ServerPreferences::TransportOptions() {
  platform::net::HttpClientOptions options;
  if (Current()->Env != Tolvar::Environment::local) return options;
  options.allowPlainHttp = engine::Application::isDevelopmentBuild();
  if (!options.allowPlainHttp) {
    // Every call then fails as the transport refuses it, like an unreachable
    // gateway; this line says why.
    Tolvar::Log::Error("ServerPreferences",
                       "The local environment's plain http is refused outside development builds: no call "
                       "reaches the local gateway");
  }
  return options;
}

}  // namespace Corvane

/*
 * Builds the gateway's report calls and, for the Send operations, starts them at once. Every
 * report goes through Post, which pairs a path from the gateway configuration with a JSON body and
 * returns an unstarted call. The Report operations hand that call to the caller to run, while the
 * Send operations pass it to StartOnApp. The two settings reports each get one half from their
 * dialog and fill in the other from saved or current settings.
 */
#include "telemetry/BiApiService.h"

#include <sys/utsname.h>

#include <boost/describe/enum_to_string.hpp>

#include "app/StartupDisplaySetup.h"
#include "audio/AudioPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "decks/DeckShare.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"
#include "telemetry/PopupErrorRequest.h"
#include "telemetry/SettingsUpdatedRequest.h"
#include "ui/QualitySettingsDetector.h"

namespace Corvane::Net {

using Tolvar::WebManager::JsonRequestWriter;
using Tolvar::WebManager::Method;
using Tolvar::WebManager::WebCall;

namespace {
// The path is a pointer to a GatewayConfig member function, so the caller names the endpoint and
// PathKey resolves it. Nothing is sent until someone runs the returned call.
template <class T>
std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> Post(MirelleWebManager& webManager,
                                                               std::string (GatewayConfig::*path)() const,
                                                               const T& request) {
  auto builder = webManager.GetRequestBuilder(MirelleWebManager::PathKey(path));
  builder->Method(Method::POST);
  return webManager.MirelleWebCall<ApiResponse<boost::json::value>>(
      builder, std::make_shared<JsonRequestWriter>(request));
}
using Call = std::shared_ptr<WebCall<ApiResponse<boost::json::value>>>;

// Takes the shared pointer by value so that the coroutine keeps the call alive until it ends; the
// starter holds no other reference.
engine::Routine RunReport(Call call) { co_await call->Call(); }

// On the application object; without one (no game running) nothing is sent.
void StartOnApp(Call call) {
  if (!call) return;
  if (engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>())
    app->StartCoroutine(RunReport(std::move(call)));
}

// The kernel's name and release, as the system describes itself.
std::string OsDescription() {
  utsname u{};
  // A failed uname leaves nothing usable in the struct, so a plain system name stands in.
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

// Fills in the system and device fields itself, so both settings reports describe the machine in
// the same way and differ only in the arguments.
SettingsUpdatedRequest MakeSettings(std::string graphics, bool fullscreen, const BiOtherSettings& other) {
  SettingsUpdatedRequest request;
  request.OsName = std::string(engine::PlatformName(engine::Application::platform()));
  request.OsVersion = OsDescription();
  request.DeviceInfo = engine::SystemInfo::deviceModel();
  request.GraphicsSetting = std::move(graphics);
  request.Fullscreen = fullscreen;
  request.OtherSettings = other;
  return request;
}
}  // namespace

// A volume that was never saved counts as 100. The constructor takes the volumes by position, so
// the order of these reads must match its parameters.
BiOtherSettings BiOtherSettings::GetSavedPrefs() {
  using engine::PlayerPrefs;
  return BiOtherSettings(PlayerPrefs::GetInt("MasterVolume", 100), PlayerPrefs::GetInt("MusicVolume", 100),
                         PlayerPrefs::GetInt("SFXVolume", 100), PlayerPrefs::GetInt("VOVolume", 100),
                         PlayerPrefs::GetInt("CrowdVolume", 100), AudioPlayer::AudioInBackgroundPreference());
}

Call BiApiService::ReportSettingsUpdated(const SettingsUpdatedRequest& request) {
  return Post(*_webManager, &GatewayConfig::SendSettingsUpdate, request);
}

void BiApiService::SendSettingsUpdated(const std::string& graphicsSetting, bool fullscreen) {
  StartOnApp(
      ReportSettingsUpdated(MakeSettings(graphicsSetting, fullscreen, BiOtherSettings::GetSavedPrefs())));
}

void BiApiService::SendSettingsUpdated(const BiOtherSettings& otherSettings) {
  // "Invalid" is reported in two cases: no detector is found, or its level has no described
  // enumerator name.
  std::string level = "Invalid";
  if (engine::Ref<QualitySettingsDetector> detector = DynamicRef<>::FindByType<QualitySettingsDetector>()) {
    level = boost::describe::enum_to_string(detector->CurrentQualitySettingLevel, "Invalid");
  }
  // Full screen comes from the saved display settings because the audio dialog does not supply it.
  StartOnApp(ReportSettingsUpdated(
      MakeSettings(level, StartupDisplaySetup::GetSavedPrefs().Fullscreen, otherSettings)));
}

void BiApiService::SendDeckShare(const DeckShareRequest& request) {
  StartOnApp(Post(*_webManager, &GatewayConfig::SendDeckShare, request));
}

void BiApiService::SendDeckCopy(const DeckCopyRequest& request) {
  StartOnApp(Post(*_webManager, &GatewayConfig::SendDeckCopy, request));
}

std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> BiApiService::ReportPopupError(
    const PopupErrorRequest& request) {
  return Post(*_webManager, &GatewayConfig::SendPopupError, request);
}

std::shared_ptr<WebCall<ApiResponse<boost::json::value>>> BiApiService::ReportPopupErrorComplete(
    const PopupErrorCompleteRequest& request) {
  return Post(*_webManager, &GatewayConfig::SendPopupErrorComplete, request);
}

}  // namespace Corvane::Net

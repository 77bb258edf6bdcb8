#include "telemetry/MirelleAnalytics.h"

#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::MirelleAnalytics, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

engine::Routine MirelleAnalytics::AfterAppStart() {
  _providers.push_back("InstallAttribution");
  _events.push_back("install");
  co_return;
}

void MirelleAnalytics::LogSupplementaryDownloadEvent(const std::string& platform,
                                                     const std::string& userAction) {
  _events.push_back("supplementaryDownload:" + platform + ":" + userAction);
}

void MirelleAnalytics::LogErrorDialogDisplayedEvent(const std::string& errorType,
                                                    const std::string& errorBody) {
  _events.push_back("error_dialog_displayed " + engine::PlayerPrefs::GetString("external_player_id", "") +
                    " " + errorType + ": " + errorBody);
}

}  // namespace Corvane

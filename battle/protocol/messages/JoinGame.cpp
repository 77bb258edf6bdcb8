/*
 * Builds the join message and stamps it with a version text read from a mutex-guarded global, so
 * SetFullBuildVersion must run before a JoinGame is constructed for the build version to show in
 * its AppVersion.
 */
#include "battle/protocol/messages/JoinGame.h"

#include <mutex>

#include "common/Format.h"
#include "engine/Application.h"

namespace Corvane {

namespace {
std::mutex g_versionLock;
std::string g_fullBuildVersion;
}  // namespace

JoinGame::JoinGame(int32_t lastMsgReceived, int32_t fromPlayerView)
    : NetMessage(IDs::JoinGame),
      LastMessageReceived(lastMsgReceived),
      FromPlayerView(fromPlayerView),
      AppVersion(CurrentAppVersion()) {}

std::string JoinGame::CurrentAppVersion() {
  std::string full;
  {
    // Copies under the lock, so the formatting and the engine calls run without holding it.
    std::lock_guard<std::mutex> guard(g_versionLock);
    full = g_fullBuildVersion;
  }
  return Format("{0} {1} {2}", full, engine::Application::version(),
                engine::PlatformName(engine::Application::platform()));
}

void JoinGame::SetFullBuildVersion(std::string fullBuildVersion) {
  std::lock_guard<std::mutex> guard(g_versionLock);
  g_fullBuildVersion = std::move(fullBuildVersion);
}

}  // namespace Corvane

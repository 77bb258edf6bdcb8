/*
 * Keeps one version text for the process behind a mutex and copies it into each JoinGame built
 * with a message number and view.
 */
#include "battle/link/messages/JoinGame.h"

#include <mutex>

#include "app/Format.h"

namespace Corvane {

namespace {
std::mutex g_versionLock;
std::string g_currentAppVersion = Format("{0} {1} {2}", "", "", "Linux");
}  // namespace

// The version is read once, here: a later SetCurrentAppVersion does not alter a message already
// built. Building one takes g_versionLock, so the caller must not hold it.
JoinGame::JoinGame(int32_t lastMsgReceived, int32_t fromPlayerView)
    : NetMessage(IDs::JoinGame),
      LastMessageReceived(lastMsgReceived),
      FromPlayerView(fromPlayerView),
      AppVersion(CurrentAppVersion()) {}

// Returns a copy made while the lock is held, never a reference to the shared string.
std::string JoinGame::CurrentAppVersion() {
  std::lock_guard<std::mutex> guard(g_versionLock);
  return g_currentAppVersion;
}

void JoinGame::SetCurrentAppVersion(std::string fullBuildVersion, std::string appVersion, std::string platformName) {
  std::lock_guard<std::mutex> guard(g_versionLock);
  g_currentAppVersion = Format("{0} {1} {2}", fullBuildVersion, appVersion, platformName);
}

}  // namespace Corvane

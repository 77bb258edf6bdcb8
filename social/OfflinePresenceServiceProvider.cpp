/*
 * Answers presence queries from a table filled by random draws, and raises made-up changes when
 * the settings trigger them. A query adds the ids it has not met before; the debug calls walk
 * those ids and raise events without writing to the table. A listener can therefore hear Offline
 * for a player whom the next query still reports as Online.
 */
#include "social/OfflinePresenceServiceProvider.h"

#include "net/UserData.h"
#include "net/offline/DevelopmentSettings.h"
#include "net/offline/OfflineEndpointRegistry.h"
#include "net/offline/OfflineTeamsFeatures.h"
#include "ui/PlayerData.h"

namespace Corvane::Net {

OfflinePresenceServiceProvider::OfflinePresenceServiceProvider() = default;

OfflinePresenceServiceProvider::~OfflinePresenceServiceProvider() = default;

// The link keeps a reference to LocalPlayerId and rewrites it when user data arrives.
// LocalPlayerId is declared before _link, so the link is destroyed, and unsubscribed, first.
void OfflinePresenceServiceProvider::Init(std::shared_ptr<PresenceDevelopmentSettings> settings) {
  _link.Bind(
      std::move(settings), [this] { OnSettingChanged(); }, LocalPlayerId);
}

PresenceToken OfflinePresenceServiceProvider::GetRandomPresenceValue(std::mt19937& random) {
  return OfflineNext(random, 2) == 0 ? PresenceToken::Offline : PresenceToken::Online;
}

void OfflinePresenceServiceProvider::GetPresence(const std::string&,
                                                 const std::vector<std::string>& externalPlayerIds,
                                                 Callback callback) {
  // Checked before any draw, so a failed query remembers no player.
  if (_link.settings() && _link.settings()->GetPresenceIsError) {
    SocialSdkResponse<GetPresenceResponse> failed;
    failed.Error = SocialSdkError{_link.settings()->GetPresenceError, nullptr};
    if (callback) callback(failed);
    return;
  }
  std::mt19937 random = OfflineTimeSeededRandom();
  GetPresenceResponse response;
  for (const auto& id : externalPlayerIds) {
    auto it = _persistedPresence.find(id);
    if (it == _persistedPresence.end()) {
      it = _persistedPresence.emplace(id, PresenceStatus(id, GetRandomPresenceValue(random))).first;
      // Runs just when the table gained an entry, which keeps _order free of duplicates and in
      // step with the table.
      _order.push_back(id);
    }
    response.PresenceStatuses.push_back(it->second);
  }
  // Tested after the loop: a query without a callback still draws and remembers its players.
  if (!callback) return;
  SocialSdkResponse<GetPresenceResponse> ok;
  ok.Payload = std::move(response);
  callback(ok);
}

void OfflinePresenceServiceProvider::DebugRaiseRandomPresenceEvents() {
  std::mt19937 random = OfflineTimeSeededRandom();
  for (const auto& id : _order)
    RaisePresenceUpdateReceived(PresenceStatus(id, GetRandomPresenceValue(random)));
}

void OfflinePresenceServiceProvider::DebugRaisePresenceEvents(PresenceToken token) {
  for (const auto& id : _order) RaisePresenceUpdateReceived(PresenceStatus(id, token));
}

// Runs only through the settings' own event, so the settings are not null here. The triggers are
// independent: with Offline and Online both set, each player is announced Offline first and Online
// last.
void OfflinePresenceServiceProvider::OnSettingChanged() {
  const PresenceDevelopmentSettings& s = *_link.settings();
  if (s.TriggerRandomizePresence) DebugRaiseRandomPresenceEvents();
  if (s.TriggerOfflinePresence) DebugRaisePresenceEvents(PresenceToken::Offline);
  if (s.TriggerOnlinePresence) DebugRaisePresenceEvents(PresenceToken::Online);
}

}  // namespace Corvane::Net

#pragma once

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "social/IPresenceServiceProvider.h"
#include "social/OfflineProviderLink.h"

namespace Corvane {
class PresenceDevelopmentSettings;
}  // namespace Corvane

namespace Corvane::Net {

// Presence of a development build without the social platform: a player's
// presence is drawn at random at the first query that names the player and
// stays the same for later queries. The settings can inject an error and
// push fake presence changes to the listeners (which change no later
// answer). Callbacks run on the caller's thread before the call returns.
//
// Threads: main thread only.
class OfflinePresenceServiceProvider final : public IPresenceServiceProvider {
 public:
  OfflinePresenceServiceProvider();
  ~OfflinePresenceServiceProvider() override;

  void Init(std::shared_ptr<PresenceDevelopmentSettings> settings);
  bool IsOnline() const override { return true; }
  engine::Event<const PresenceStatus&>& PresenceUpdated() override { return _presenceUpdated; }
  void GetPresence(const std::string& channelName, const std::vector<std::string>& externalPlayerIds,
                   Callback callback) override;

  void RaisePresenceUpdateReceived(const PresenceStatus& status) { _presenceUpdated(status); }
  static PresenceToken GetRandomPresenceValue(std::mt19937& random);
  void DebugRaiseRandomPresenceEvents();
  void DebugRaisePresenceEvents(PresenceToken token);

  std::string LocalPlayerId;

 private:
  void OnSettingChanged();

  std::unordered_map<std::string, PresenceStatus> _persistedPresence;
  // The remembered players in the order first asked about.
  std::vector<std::string> _order;
  OfflineProviderLink<PresenceDevelopmentSettings> _link;
  engine::Event<const PresenceStatus&> _presenceUpdated;
};

}  // namespace Corvane::Net

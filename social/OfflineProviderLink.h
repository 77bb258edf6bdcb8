#pragma once

// What an offline chat or presence provider follows: its development
// settings (an edit calls the provider back) and the signed-in player's id
// (from the emulated persona until the player's record arrives).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "net/UserData.h"
#include "net/offline/OfflineTeamsFeatures.h"
#include "ui/PlayerData.h"

namespace Corvane::Net {

template <class Settings>
class OfflineProviderLink {
 public:
  OfflineProviderLink() = default;
  OfflineProviderLink(const OfflineProviderLink&) = delete;
  OfflineProviderLink& operator=(const OfflineProviderLink&) = delete;
  ~OfflineProviderLink() { Unbind(); }

  // Follows `settings` (calling `changed` on each edit) and the player's id
  // into `localPlayerId`, in place of what it followed before.
  void Bind(std::shared_ptr<Settings> settings, std::function<void()> changed, std::string& localPlayerId) {
    Unbind();
    settings_ = std::move(settings);
    if (settings_) settings_->OnSettingChanged.Add(this, std::move(changed));
    localPlayerId = OfflineSignedInPersonaId();
    PlayerData::OnReceivedUserData.Add(
        this, [&localPlayerId](const UserData& data) { localPlayerId = data.ExternalPlayerId; });
  }

  const std::shared_ptr<Settings>& settings() const { return settings_; }

 private:
  void Unbind() {
    if (settings_) settings_->OnSettingChanged.RemoveAll(this);
    PlayerData::OnReceivedUserData.RemoveAll(this);
  }

  std::shared_ptr<Settings> settings_;
};

}  // namespace Corvane::Net

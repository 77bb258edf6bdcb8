#pragma once

#include <memory>
#include <type_traits>

#include "common/PrefScriptableObject.h"
#include "engine/Object.h"
#include "net/offline/DevelopmentSettings.h"

namespace Corvane {

// The preference asset of development builds that switches emulated
// features on: each feature's settings behind its own use switch. The
// switches are preference data (an override file can retune them); the
// settings objects are set in code.
class WebManagerPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(WebManagerPreferences)

 public:
  WebManagerPreferences() = default;

  bool UseTeamsDevSettings = false;
  std::shared_ptr<TeamsDevelopmentSettings> TeamsDevSettings;
  bool UseTeamsCraftingDevSettings = false;
  std::shared_ptr<TeamsCraftingDevelopmentSettings> TeamsCraftingDevSettings;
  bool UseFeatureConfigDevSettings = false;
  std::shared_ptr<FeatureConfigDevelopmentSettings> FeatureConfigDevSettings;
  bool UseProfilesDevSettings = false;
  std::shared_ptr<ProfilesDevelopmentSettings> ProfilesDevSettings;
  bool UseChatDevSettings = false;
  std::shared_ptr<ChatDevelopmentSettings> ChatDevSettings;
  bool UsePresenceDevSettings = false;
  std::shared_ptr<PresenceDevelopmentSettings> PresenceDevSettings;
  bool UseForgeDevSettings = false;
  std::shared_ptr<ForgeDevelopmentSettings> ForgeDevSettings;
  bool UseDeckFeedDevSettings = false;
  std::shared_ptr<DeckFeedDevelopmentSettings> DeckFeedDevSettings;
  bool UseLockerServiceDevSettings = false;
  std::shared_ptr<LockerServiceDevelopmentSettings> LockerServiceDevSettings;

  // The application's asset, or empty without an application object or
  // its preferences.
  static engine::Ref<WebManagerPreferences> Prefs();

  // The settings a feature of type T uses: without Prefs, a new T filled
  // for testing; otherwise T's settings when T's switch is on, else none
  // (also for a type the asset does not hold).
  template <class T>
  static std::shared_ptr<T> GetSettings() {
    engine::Ref<WebManagerPreferences> prefs = Prefs();
    if (!prefs) {
      auto made = std::make_shared<T>();
      made->InitForTesting();
      return made;
    }
    return prefs->SettingsOf<T>();
  }

  // T's settings when its switch is on, else none.
  template <class T>
  std::shared_ptr<T> SettingsOf() const {
    auto pick = [](bool on, const auto& settings) -> std::shared_ptr<T> {
      if constexpr (std::is_same_v<typename std::decay_t<decltype(settings)>::element_type, T>) {
        return on ? settings : nullptr;
      } else {
        return nullptr;
      }
    };
    if (auto s = pick(UseTeamsDevSettings, TeamsDevSettings)) return s;
    if (auto s = pick(UseTeamsCraftingDevSettings, TeamsCraftingDevSettings)) return s;
    if (auto s = pick(UseFeatureConfigDevSettings, FeatureConfigDevSettings)) return s;
    if (auto s = pick(UseProfilesDevSettings, ProfilesDevSettings)) return s;
    if (auto s = pick(UseChatDevSettings, ChatDevSettings)) return s;
    if (auto s = pick(UsePresenceDevSettings, PresenceDevSettings)) return s;
    if (auto s = pick(UseForgeDevSettings, ForgeDevSettings)) return s;
    if (auto s = pick(UseDeckFeedDevSettings, DeckFeedDevSettings)) return s;
    return pick(UseLockerServiceDevSettings, LockerServiceDevSettings);
  }
};

BOOST_DESCRIBE_STRUCT(WebManagerPreferences, (Tolvar::PrefScriptableObject),
                      (UseTeamsDevSettings, UseTeamsCraftingDevSettings, UseFeatureConfigDevSettings,
                       UseProfilesDevSettings, UseChatDevSettings, UsePresenceDevSettings,
                       UseForgeDevSettings, UseDeckFeedDevSettings, UseLockerServiceDevSettings))

}  // namespace Corvane

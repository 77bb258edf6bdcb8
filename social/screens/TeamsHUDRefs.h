#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/GameConstants.h"
#include "common/UnixTimeConverter.h"
#include "engine/Object.h"
#include "ui/HUDReferences.h"

namespace engine {
class Sprite;
class TextGraphic;
}  // namespace engine
namespace Corvane {
class AvatarSpriteMapping;
}
namespace Corvane::Net {
struct TeamInfo;
struct PresenceStatus;
}  // namespace Corvane::Net

namespace Corvane::UI::Teams {

class TeamsHeaderMenu;

// The teams island's root: when the scene starts it loads the portrait
// mapping every team screen and duel row uses (kept for the rest of the
// run) and refreshes the player's team; entering the island refreshes again
// and tells the teams notice. Beside it, the text helpers every team screen
// and chat row shares: they read the localization source and change no
// state. Times are UTC; `now` is the server clock unless a caller passes
// its own. Main thread only.
class TeamsHUDRefs : public HUDReferences {
 public:
  engine::Ref<TeamsHeaderMenu> _teamsHeaderMenu;

  void OnEnterScene() override;
  void RefreshMyTeam(bool forceSetChatAsSeen);

  static constexpr const char* LastTimeActivedMinutes = "lastTimeActivedMinutes";
  static constexpr const char* LastTimeActivedHours = "lastTimeActivedHours";
  static constexpr const char* LastTimeActivedDays = "lastTimeActivedDays";
  static constexpr const char* More30daysOffline = "more30daysOffline";

  static std::string GetLocalizedLevel(int32_t level);
  // The empty text (and an assertion) for a value outside the enumeration.
  static std::string GetLocalizedRank(GameConstants::TeamRank rank);
  static std::string GetLocalizedPresence(std::string_view playerId);
  static std::string GetLocalizedTeamStatus(GameConstants::TeamPrivacy privacy);
  // "#0042" of "Dragons#0042"; "#0000" when the unique name has no "#"; ""
  // without a team.
  static std::string GetUniqueTeamId(const Net::TeamInfo* info);
  static std::string GetPresenceText(const Net::PresenceStatus& status);

  // Time since the last activity: whole minutes below an hour, whole hours
  // below a day, whole days below 30 days, then "more30daysOffline".
  static std::string GetLastTimeActive(DateTime lastActiveAt);
  static std::string GetLastTimeActive(DateTime lastActiveAt, DateTime now);

  // Chat-style time: the short time on the same local day as now; the
  // abbreviated day name and the short time up to 5 days back (inclusive);
  // else the short date and the short time. `locale` is a code such as
  // "fr_FR"; one the text library does not know reads as the invariant
  // culture. `timeZone` is an IANA zone id; empty means the machine's.
  static std::string GetLocalizedTimestamp(DateTime timestamp);
  static std::string GetLocalizedTimestamp(DateTime timestamp, DateTime now, std::string_view locale,
                                           std::string_view timeZone);

  // A player's name written into a text as typed (markup off), styled for
  // developers and beta users when the application's styling is present.
  static void SetPlayerName(engine::TextGraphic& text, const std::string& name, bool developer,
                            bool betaUser);

  // The portrait mapping the teams scene loads when it starts; it stays for
  // the rest of the run and also gives the duel rows their portraits.
  static void SetPortraitSprites(engine::Ref<AvatarSpriteMapping> mapping);
  static bool AreTeamsIconsReady();
  // No sprite before the mapping is set (an assertion says so); the
  // mapping's default for an empty or unknown value.
  static engine::Ref<engine::Sprite> GetPortrait(const std::string& playerIconValue);

  // The server clock as a UTC time.
  static DateTime ServerNow();

 protected:
  void Start() override;

 private:
  engine::Routine SceneStart();
  engine::Routine WarmTeamsConfig();

  BOOST_DESCRIBE_CLASS(TeamsHUDRefs, (HUDReferences), (_teamsHeaderMenu), (), ())
};

}  // namespace Corvane::UI::Teams

#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "matchmaking/MatchMakingMessage.h"
#include "ui/SlideUI.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
namespace Harrowfen::Localization {
class HfnUiMeshText;
}

namespace Corvane::Scripts {
class BannerManagerBase;
}

namespace Corvane {

class LeagueIcon;
class TeamsBadgeSettings;
struct UIAssets;

// The post-match name plate: the shown player's styled name (in its team
// block, with the team's name and badge, when the "ExtraTeamData" extra of
// the current scene intent names a team for that side), the result line, the
// hero's name and colours, and the league icon. It slides in and out as a
// SlideUI. Absent scene parts are skipped. Main thread only.
class DisplayName : public SlideUI {
 public:
  static constexpr const char* DrawLocKey = "draw";

  engine::Ref<engine::GameObject> _wayriderDisplay;
  engine::Ref<engine::GameObject> _displayNameContainer;
  engine::Ref<engine::TextGraphic> _displayName;
  engine::Ref<engine::GameObject> _teamContainer;
  engine::Ref<engine::TextGraphic> _teamPlayerName;
  engine::Ref<engine::TextGraphic> _teamName;
  engine::Ref<engine::Image> _teamBadge;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::TextGraphic> _wrName;
  engine::Ref<engine::TextGraphic> _wrShadow;
  engine::Ref<Harrowfen::Localization::HfnUiMeshText> _resultText;
  engine::Ref<engine::GameObject> _whiteIcon, _blueIcon, _blackIcon, _redIcon, _greenIcon, _colorlessIcon;
  engine::Ref<LeagueIcon> _leagueIcon;
  engine::Ref<Scripts::BannerManagerBase> _bannerManager;
  // Not scene data of the template: the badges come from the team settings.
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;
  // Read, never written here: a scene that refreshes its icon itself sets it.
  bool _leagueIconInitialized = false;

  void ShowDisplayWinner(
      const std::string& displayName, bool isDeveloper, bool isBetaUser, bool wonMatch, bool showLocalPlayer,
      bool showLeagueIcon,
      const std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo>& opponentInfo);
  // localPlayerWon: the shown player is the local one.
  void SetPlayerInfo(const std::string& displayName, bool isDeveloper, bool isBetaUser, bool localPlayerWon);
  void ShowLeagueIcon(bool isActive, std::optional<std::string> overrideLeague);
  void SetColor(const UIAssets& uiAssets, const std::string& avatarName, SharedConstants::Color color);

 private:
  BOOST_DESCRIBE_CLASS(DisplayName, (SlideUI), (), (),
                       (_wayriderDisplay, _displayNameContainer, _displayName, _teamContainer,
                        _teamPlayerName, _teamName, _teamBadge, _backgroundImage, _wrName, _wrShadow,
                        _resultText, _whiteIcon, _blueIcon, _blackIcon, _redIcon, _greenIcon, _colorlessIcon,
                        _leagueIcon, _bannerManager, _leagueIconInitialized))
};

}  // namespace Corvane

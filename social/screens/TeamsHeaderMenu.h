#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "net/GivenService.h"
#include "social/TeamRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextGraphic;
class Toggle;
}  // namespace engine

namespace Corvane {
class TeamsBadgeSettings;
}
namespace Mirelle::Session {
class SessionService;
}
class MessageDialog;

namespace Corvane::UI::Teams {

class TeamInfoPopupView;
class TeamsViewModel;

// Decides which view of the teams island shows (no team, roster, chat),
// fills the header with the player's team and tells a player who was
// removed while away. The views are switched only on a change of
// CurrentView; it leaves Init at the first view selection and never comes
// back to it. Main thread only.
class TeamsHeaderMenu : public engine::Behaviour {
 public:
  enum class TeamsMenu : int32_t { Init = -1, NoTeam = 0, Roster = 1, Chat = 2 };

  bool _combineRosterAndChat = false;
  engine::Ref<engine::GameObject> _noTeamMenu, _teamsRosterMenu, _teamsChatMenu;
  engine::Ref<engine::Behaviour> _headerTabsCanvas, _headerCanvas;
  engine::Ref<engine::GameObject> _tabHeaderActive, _tabHeaderInactive;
  engine::Ref<engine::Toggle> _rosterToggle, _chatToggle;
  engine::Ref<engine::GameObject> _rosterViewHighlightedText, _rosterViewUnHighlightedText,
      _chatViewHighlightedText, _chatViewUnHighlightedText;
  engine::Ref<engine::TextGraphic> _teamName, _teamNumber, _teamStatus;
  engine::Ref<engine::Image> _badgeImage, _tintedBackground;
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;
  engine::Ref<::MessageDialog> _messageDialog;
  // The own team's info popup, opened from the header's team area.
  engine::Ref<TeamInfoPopupView> _teamInfoPopupTemplate;
  // The header's team area (OpenTeamInfo) and the chat's refresh control
  // (RefreshChat).
  engine::Ref<engine::Button> _teamInfoButton, _refreshChatButton;
  // Whether the teams section is on screen (the hub's visibility tracker).
  std::function<bool()> SectionVisible;

  TeamsMenu CurrentView() const { return _currentView; }
  void SetCurrentView(TeamsMenu value);
  void OnRosterToggled(bool isOn);
  void OnChatToggled(bool isOn);
  void PopulateHeader(const Net::TeamInfo& info);

  // What a view selection asks of the team view model.
  struct Outcome {
    bool saveTeamName = false;  // store the team's name as the one last seen
    bool clearSavedName = false;
    // The removal notice: title and message texts, once.
    std::optional<std::pair<std::string, std::string>> kickedNotice;
  };
  // The view for the team read (none: no team) against the name the header
  // last saw.
  Outcome SelectView(const Net::TeamInfo* team, const std::optional<std::string>& savedName,
                     bool sectionVisible);
  // Reads the player's team (the cached answer when there is one) and
  // selects the view; a request that faults changes nothing.
  void RefreshView();
  // The crafting screen's jump to the team chat.
  void ShowTeamChat() { SetCurrentView(TeamsMenu::Chat); }
  // The info popup of the team last read, with the leader's controls when
  // the player leads it; nothing without a team or while one is open.
  void OpenTeamInfo();
  void RefreshChat();
  void HandleMyTeamMembershipChanged() { RefreshView(); }
  void HandleMyTeamInfoChanged() { RefreshView(); }
  const std::optional<Net::TeamInfo>& CachedTeamInfo() const { return _cachedTeamInfo; }
  // The session whose persona stands for the player until the player's
  // record has come (the composition root gives it).
  void GiveSessionService(GivenService<Mirelle::Session::SessionService>::Source source) {
    _sessionService.Give(std::move(source));
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ToggleNoTeam(bool active);
  void ToggleRoster(bool active);
  void ToggleChat(bool active);
  engine::Routine ViewSelection();

  engine::Routine Subscribe();

  TeamsMenu _currentView = TeamsMenu::Init;
  std::optional<Net::TeamInfo> _cachedTeamInfo;
  engine::Ref<TeamsViewModel> _subscribedTeams;
  engine::Ref<TeamInfoPopupView> _teamInfoPopup;
  GivenService<Mirelle::Session::SessionService> _sessionService{"session service"};

  BOOST_DESCRIBE_CLASS(TeamsHeaderMenu, (engine::Behaviour),
                       (_combineRosterAndChat, _noTeamMenu, _teamsRosterMenu, _teamsChatMenu,
                        _headerTabsCanvas, _headerCanvas, _tabHeaderActive, _tabHeaderInactive, _rosterToggle,
                        _chatToggle, _rosterViewHighlightedText, _rosterViewUnHighlightedText,
                        _chatViewHighlightedText, _chatViewUnHighlightedText, _teamName, _teamNumber,
                        _teamStatus, _badgeImage, _tintedBackground, _teamInfoPopupTemplate, _teamInfoButton,
                        _refreshChatButton, _messageDialog),
                       (), ())
};

}  // namespace Corvane::UI::Teams

#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "social/TeamRecords.h"
#include "social/screens/EntryUIToggler.h"
#include "social/screens/TeamRosterPopupView.h"

namespace engine {
class Button;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine
class CancelConfirmDialog;
class MessageDialog;
class WaitDialog;

namespace Corvane::UI::Teams {

// One row of the team search: a team's summary, with joining at once (open
// teams with room), asking to join (private teams with room) and the roster
// view. A join asks first when the player is already on a team; declining
// gives the button back. A request the team must answer leaves the request
// button off with "inviteSent". Main thread only.
class TeamSummaryUI : public engine::Behaviour, public IToggleableEntryUI {
 public:
  engine::Ref<engine::Image> MinimizedBadge, MaximizedBadge;
  engine::Ref<engine::TextGraphic> TeamNameField, TeamNumberField, TeamMemberCountField, TeamPrivacyField,
      DescriptionField, AverageLevelField, RequiredLevelField;
  engine::Ref<engine::Button> ViewRosterButton, RequestInviteButton, JoinButton;
  engine::Ref<engine::TextGraphic> RequestButtonText, JoinButtonText;
  engine::Ref<::MessageDialog> MessageDialogTemplate;
  engine::Ref<::CancelConfirmDialog> _cancelConfirmDialog;
  engine::Ref<::WaitDialog> _waitDialog;
  engine::Ref<TeamRosterPopupView> TeamRosterPopupTemplate;
  std::string TeamId;
  std::function<void()> OnTeamJoined = [] {};

  void UpdateDataAndFields(const Net::TeamSummary& teamSummary, engine::Ref<engine::Sprite> badgeSprite,
                           int32_t maxRosterSize);
  void UpdateMaxRosterSize(int32_t maxRosterSize);
  bool IsPublicTeam() const;
  void JoinImmediate();
  void RequestToJoin();
  // The view-roster button: the team's roster in its popup.
  void ViewTeamRoster();

  std::string GetAnimatorToggledPropertyName() const override { return "Selected"; }
  void SetToggledAnimationState(bool isSelected) override;

 private:
  engine::Routine Join(engine::Ref<engine::Button> button, engine::Ref<engine::TextGraphic> label);
  engine::Routine SendJoinRequest();
  void DisableRequestInviteButton();

  std::optional<Net::TeamSummary> _currentTeamSummary;

  BOOST_DESCRIBE_CLASS(TeamSummaryUI, (engine::Behaviour),
                       (MinimizedBadge, MaximizedBadge, TeamNameField, TeamNumberField, TeamMemberCountField,
                        TeamPrivacyField, DescriptionField, AverageLevelField, RequiredLevelField,
                        ViewRosterButton, RequestInviteButton, JoinButton, RequestButtonText, JoinButtonText,
                        MessageDialogTemplate, _cancelConfirmDialog, _waitDialog, TeamRosterPopupTemplate,
                        TeamId),
                       (), ())
};

}  // namespace Corvane::UI::Teams

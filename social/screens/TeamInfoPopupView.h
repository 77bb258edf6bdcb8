#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "social/TeamRecords.h"
#include "social/TeamsBadgeSettings.h"
#include "ui/CanvasDialog.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class CancelConfirmDialog;
class WaitDialog;

namespace Corvane {
struct ApiError;
}

namespace Corvane::UI::Teams {

class CreateATeamView;
class TeamSearchDialog;

// The popup about the player's own team: its texts and figures (members
// that have joined; the average level over every roster entry), leaving
// the team after a question, searching for another, and, for the leader
// only, editing it. Leaving runs under a wait dialog and closes the popup
// when it ends; a failure has been shown by the view model.
// Team names and descriptions are player-written: shown without markup.
// Main thread only.
class TeamInfoPopupView : public CanvasDialog {
 public:
  // Shown in place of a region, which teams do not carry.
  static constexpr const char* RegionText = "Somewhere";

  engine::Ref<engine::TextGraphic> _teamName, _teamNumber, _teamStatus, _teamDescription, _region, _status,
      _averageLevel, _reqLevel, _totalMembers;
  engine::Ref<engine::GameObject> _editTeamButton;
  engine::Ref<CreateATeamView> _editTeamTemplate;
  engine::Ref<::CancelConfirmDialog> _cancelConfirmDialog;
  engine::Ref<engine::Image> _badgeImage;
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;
  engine::Ref<::WaitDialog> _waitDialog;
  engine::Ref<TeamSearchDialog> _teamSearchTemplate;

  engine::Ref<TeamInfoPopupView> Show(const Net::TeamInfo& info, bool isLeader) const;
  void LeaveTeam();
  void SearchTeams();
  void OpenEditTeamDialog();
  void OnErrorResponse(const ApiError& error);

 private:
  void Fill(const Net::TeamInfo& info, bool isLeader);
  engine::Routine LeaveRoutine();

  engine::Ref<::WaitDialog> _waitDialogInstance;

  BOOST_DESCRIBE_CLASS(TeamInfoPopupView, (CanvasDialog),
                       (_teamName, _teamNumber, _teamStatus, _teamDescription, _region, _status,
                        _averageLevel, _reqLevel, _totalMembers, _editTeamButton, _editTeamTemplate,
                        _cancelConfirmDialog, _badgeImage, _waitDialog, _teamSearchTemplate),
                       (), ())
};

// The dialog that holds the team search.
class TeamSearchDialog : public CanvasDialog {
 public:
  engine::Ref<TeamSearchDialog> Show() const;
};

}  // namespace Corvane::UI::Teams

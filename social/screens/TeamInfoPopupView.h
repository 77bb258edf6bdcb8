#pragma once

#include <cstdint>
#include <memory>

#include <boost/describe/class.hpp>

#include "engine/routine/RoutineHandle.h"
#include "social/TeamRecords.h"
#include "social/TeamsBadgeSettings.h"
#include "social/screens/InfiniteScrollSelectionManager.h"
#include "social/screens/TeamSearchView.h"
#include "ui/CanvasDialog.h"
#include "ui/RequestGate.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class TextGraphic;
class Toggle;
}  // namespace engine
class CancelConfirmDialog;
class WaitDialog;

namespace Corvane {
struct ApiError;
}
namespace Corvane::UI {
class InfiniteScrollerWrapper;
}

namespace Corvane::UI::Teams {

class CreateATeamView;
class TeamSearchDialog;
class TeamsViewModel;

// The popup about the player's own team: its texts and figures (members
// that have joined; the average level over every roster entry), leaving
// the team after a question, searching for another, and, for the leader
// only, editing it. Leaving runs under a wait dialog and closes the popup
// when it ends; a failure has been shown by the view model. One question,
// one leave: a press of the leave control while its question is up or the
// leave runs asks nothing more, a second yes sends nothing more.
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
  // The leave and search controls (the edit control is on _editTeamButton).
  engine::Ref<engine::Button> _leaveButton, _searchButton;

  engine::Ref<TeamInfoPopupView> Show(const Net::TeamInfo& info, bool isLeader) const;
  void LeaveTeam();
  void SearchTeams();
  void OpenEditTeamDialog();
  void OnErrorResponse(const ApiError& error);

 protected:
  void Awake() override;

 private:
  void Fill(const Net::TeamInfo& info, bool isLeader);
  // Holds its pass of _leaving until it ends.
  engine::Routine LeaveRoutine(RequestGate::Pass pass);

  engine::Ref<::WaitDialog> _waitDialogInstance;
  // The leave question while it is up, and the leave it starts: one of
  // each however often the leave control or the question's yes is pressed.
  engine::Ref<::CancelConfirmDialog> _leaveQuestion;
  RequestGate _leaving;

  BOOST_DESCRIBE_CLASS(TeamInfoPopupView, (CanvasDialog),
                       (_teamName, _teamNumber, _teamStatus, _teamDescription, _region, _status,
                        _averageLevel, _reqLevel, _totalMembers, _editTeamButton, _editTeamTemplate,
                        _cancelConfirmDialog, _badgeImage, _waitDialog, _teamSearchTemplate, _leaveButton,
                        _searchButton),
                       (), ())
};

// The dialog that holds the team search.
// The team search: a form (name filter, member counts, the joinable toggle)
// over a recycling list of team summaries. Rows exist for the shown window
// only and are bound again by index; the next page is asked for only when
// the list's bumper at its end is reached, never while one loads. The
// player's own team is left out. A failed search leaves the list empty, a
// failed page leaves it as it was. Main thread only.
class TeamSearchDialog : public CanvasDialog {
 public:
  engine::Ref<InfiniteScrollerWrapper> _listView;
  engine::Ref<engine::GameObject> _noTeamsFoundMessage, _loadingCircle;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::InputField> _teamNameField, _minimumField, _maximumField;
  // The search control: SearchTeams.
  engine::Ref<engine::Button> _searchButton;
  engine::Ref<engine::Toggle> _joinableToggle;
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;
  int32_t _searchRequestEntryLimit = 20;

  TeamSearchDialog();
  ~TeamSearchDialog() override;

  engine::Ref<TeamSearchDialog> Show() const;

  // The search button: a new first page from the form.
  void SearchTeams();
  // The list's bumper: the next page of the last search.
  void OnLoadMoreItems();
  // The list's row initializer.
  void InitEntryUI(int32_t index, engine::GameObject& row);
  // After an edit of the minimum (true) or maximum (false) member count.
  void CheckNumberFieldInput(bool checkMinimumField);

  const TeamSearchView& Search() const { return *_search; }
  bool Searching() const { return _searchRoutine.running(); }
  bool Started() const { return _initDone; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine Init();
  engine::Routine RunSearch(Net::TeamsSearchRequest request);
  engine::Routine LoadPage(Net::TeamsSearchRequest request);
  engine::Routine ReloadConfig();
  void StartSearch(Net::TeamsSearchRequest request);
  void ShowLoading(bool loading);
  TeamSearchView::Form ReadForm() const;

  std::unique_ptr<TeamSearchView> _search;
  std::unique_ptr<InfiniteScrollSelectionManager> _selectionManager;
  engine::Ref<TeamsViewModel> _subscribed;
  engine::RoutineHandle _searchRoutine;
  bool _initDone = false, _queueConfigReload = false;

  BOOST_DESCRIBE_CLASS(TeamSearchDialog, (CanvasDialog),
                       (_listView, _noTeamsFoundMessage, _loadingCircle, _scrollRect, _teamNameField,
                        _minimumField, _maximumField, _joinableToggle, _searchRequestEntryLimit,
                        _searchButton),
                       (), ())
};

}  // namespace Corvane::UI::Teams

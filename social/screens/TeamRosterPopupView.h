#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"
#include "social/TeamsBadgeSettings.h"
#include "social/TeamsViewModel.h"
#include "social/screens/InfiniteScrollSelectionManager.h"
#include "social/screens/TeamsRoster.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

namespace Corvane::UI {
class InfiniteScrollerWrapper;
}

namespace Corvane::UI::Teams {

// A heading row of a roster list: the category's name and its count.
class TeamsUserCategory : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _category, _statusText;
  void Set(const TeamsRoster::Row& heading);

  BOOST_DESCRIBE_CLASS(TeamsUserCategory, (engine::Behaviour), (_category, _statusText), (), ())
};

// The read-only roster of another team, opened from a search row. It stays
// blank behind its blocker until the team has loaded, then shows the team's
// header and its members best first (a rank badge on the best one, no
// presence, no actions); a load that fails or finds no team closes it. The
// load runs once per popup and, when the popup is hidden meanwhile, goes on
// when it is shown again. Team names are player-written: shown without
// markup. Main thread only.
class TeamRosterPopupView : public CanvasDialog {
 public:
  engine::Ref<InfiniteScrollerWrapper> _listView;
  engine::Ref<engine::GameObject> _blocker, _headerView;
  engine::Ref<engine::Canvas> _dialogRootCanvas;
  engine::Ref<engine::TextGraphic> _teamName, _teamNumber, _teamStatus;
  engine::Ref<engine::Image> _badgeImage, _tintedBackground;
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;

  TeamRosterPopupView();
  ~TeamRosterPopupView() override;

  engine::Ref<TeamRosterPopupView> Show(const std::string& teamId) const;

  const TeamsRoster& Roster() const { return _roster; }
  bool Loaded() const { return _loaded; }
  const std::string& TeamId() const { return _teamId; }
  // The list's row initializer.
  void InitEntry(int32_t index, engine::GameObject& row);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine Load();
  void FillHeader(const Net::TeamInfo& team);

  TeamsRoster _roster;
  std::unique_ptr<InfiniteScrollSelectionManager> _selectionManager;
  std::string _teamId;
  // The team and configuration requests of the one load: a load resumed
  // after the popup was hidden waits on the same requests.
  TeamsViewModel::MaybeRequest<Net::TeamInfo> _teamRequest;
  TeamsViewModel::MaybeRequest<TeamsConfig> _configRequest;
  bool _loadStarted = false, _loaded = false, _started = false;
  engine::RoutineHandle _loadRoutine;

  BOOST_DESCRIBE_CLASS(TeamRosterPopupView, (CanvasDialog),
                       (_listView, _blocker, _headerView, _dialogRootCanvas, _teamName, _teamNumber,
                        _teamStatus, _badgeImage, _tintedBackground),
                       (), ())
};

}  // namespace Corvane::UI::Teams

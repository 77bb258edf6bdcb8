#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "progression/leagues/League.h"
#include "progression/leagues/LeagueDialog.h"
#include "rewards/PostMatchScreens.h"

namespace Corvane {

class LeagueViewModel;
template <class T>
class DynamicRef;

// What the main menu's league widget shows for one progress record; none
// when the current chest number is not an index of the track (the
// assertion is logged).
struct LeagueChestWidget {
  bool Badge = false;      // a chest waits to be claimed
  float Fill = 0.0f;       // the current chest's progress, 0 to 1
  bool FillShown = false;  // the current chest is not collected
  bool Mythic = false;     // top league with a rank: the rank shows instead
};

// The league widget of the main menu: the current chest's progress, a badge
// when a chest waits, the rank in the top league, and the buttons that open
// the league screen. It follows LeagueViewUpdated from its first
// Initialize() until it is destroyed, with one subscription however often it
// is initialised. A faulted progress request leaves it as it was. Main
// thread only.
class LeagueManager : public PostMatchLeagueManager {
 public:
  engine::Ref<LeagueDialog> _leagueDialoguePrefab;
  engine::Ref<engine::Image> _leagueChestProgress;
  engine::Ref<engine::GameObject> _badgeIcon;
  std::vector<engine::Ref<engine::Behaviour>> _disableWhenMythic;  // switched off in the top league
  engine::Ref<engine::GameObject> _mythicRankContainer;            // may be absent

  LeagueManager();
  ~LeagueManager() override;

  static std::optional<LeagueChestWidget> ChestWidget(const PlayerChestProgressResponse& progress);

  engine::Routine Initialize() override;
  void UpdateChestUI();
  void OpenLeagueDialogue();
  void OpenLeagueOrChestDialogue();
  void OpenChestDialogue();

 protected:
  void OnDestroy() override;

 private:
  engine::Routine UpdateChestRoutine();
  void Open(LeagueDialog::Display display);

  bool _subscribed = false;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;

  BOOST_DESCRIBE_CLASS(LeagueManager, (PostMatchLeagueManager), (), (),
                       (_leagueDialoguePrefab, _leagueChestProgress, _badgeIcon, _disableWhenMythic,
                        _mythicRankContainer))
};

}  // namespace Corvane

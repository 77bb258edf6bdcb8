#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/leagues/League.h"
#include "rewards/PostMatchScreens.h"

namespace Corvane {

class LeagueViewModel;
class MainMenuDirector;
template <class T>
class DynamicRef;

// The trophy of the player's league and, optionally, a particle effect per
// league key. An icon made without effects hides its image and destroys the
// effects of its map. Updates are asked only of an icon active in the scene;
// otherwise a warning is logged. Main thread only.
class LeagueIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _leagueIcon;
  bool _enableVfx = false;
  // League key to its effect; data of the scene, not copied with the icon.
  std::map<std::string, engine::Ref<engine::GameObject>> _leagueNameToTrophyVfxMap;

  LeagueIcon();
  ~LeagueIcon() override;

  void UpdateIcon();
  void UpdateIcon(int32_t leaguePoints);
  engine::Ref<engine::GameObject> ActiveVfx() const { return _activeLeagueIconVfx; }

 protected:
  void Awake() override;

 private:
  engine::Routine UpdateFromProgress();
  engine::Routine UpdateForPoints(int32_t points);
  bool ActiveForUpdate() const;

  engine::Ref<engine::GameObject> _activeLeagueIconVfx;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;

  BOOST_DESCRIBE_CLASS(LeagueIcon, (engine::Behaviour), (), (), (_leagueIcon, _enableVfx))
};

// The player's league points, league name and the progress towards the next
// league. While the main-menu director waits on the rewards flow the count
// changes only through SetTrophyCount (the flow lands flying trophies in
// it); it takes the fetched value once the waiting ends. A faulted progress
// request leaves it as it was. Main thread only.
class LeaguePointsBanner : public PostMatchLeagueBanner {
 public:
  engine::Ref<engine::TextGraphic> _leaguePoints;
  engine::Ref<engine::TextGraphic> _leagueName;  // may be absent
  engine::Ref<LeagueIcon> _leagueIcon;           // may be absent
  engine::Ref<engine::Image> _leagueProgress;    // a filled image; may be absent
  engine::Ref<engine::GameObject> _progressBar;  // may be absent

  LeaguePointsBanner();
  ~LeaguePointsBanner() override;

  // Below 100000 the points in decimal, else "99999+".
  static std::string GetLeaguePointsDisplay(int32_t points);
  // The fill within the league the points lie in, from the table sorted by
  // threshold; none when the points reach every threshold.
  static std::optional<float> ProgressFill(int32_t points, const std::vector<League>& sortedLeagues);
  // The bar shows outside the top league's ranks: without a rank, or with
  // points below the rank number.
  static bool BarShown(int32_t points, const std::optional<int32_t>& mythicRank);

  void SetTrophyCount(int32_t count) override;
  engine::Ref<engine::Transform> GetLeaguePointsPosition() const override;
  engine::Ref<engine::Transform> GetTrophyIconPosition() const override;
  void UpdateLeagueProgress();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine ProgressRoutine();

  bool _subscribed = false;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<MainMenuDirector>> _mainMenuDirector;

  BOOST_DESCRIBE_CLASS(LeaguePointsBanner, (PostMatchLeagueBanner), (), (),
                       (_leaguePoints, _leagueName, _leagueIcon, _leagueProgress, _progressBar))
};

// A mythic rank number. By default it shows the player's own rank once, on
// its first enabling; team screens set members' ranks through SetRankText.
// A faulted progress request keeps the empty text. Main thread only.
class MythicRankContainer : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _mythicRankTMP;
  bool _autoShowPlayerRank = true;

  MythicRankContainer();
  ~MythicRankContainer() override;

  // The number in decimal, or "" when absent.
  void SetRankText(std::optional<int32_t> mythicRank);

 protected:
  void OnEnable() override;

 private:
  engine::Routine ShowPlayerRank();

  bool _started = false;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;

  BOOST_DESCRIBE_CLASS(MythicRankContainer, (engine::Behaviour), (), (),
                       (_mythicRankTMP, _autoShowPlayerRank))
};

}  // namespace Corvane

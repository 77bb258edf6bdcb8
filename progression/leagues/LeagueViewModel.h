#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "progression/leagues/League.h"
#include "progression/leagues/LeagueInfo.h"
#include "rewards/LockerItem.h"

namespace Corvane {

class LeagueService;

// Every screen reads leagues through this view model: the league table
// (sorted by threshold), the player's chest track and the claim of earned
// chests, each request cached until it is found faulted or invalidated; the
// league of a number of points, its names and its trophy (from the art of the
// "league_info" bundle, loaded once per view model). Each progress fetch starts a
// timer on the server clock that drops the chest caches when the track
// resets; every drop raises LeagueViewUpdated. Main thread only.
//
// The claim cache is keyed by the ordered chest id list: a claim with other
// ids is a new claim.
class LeagueViewModel : public MetaViewModel {
 public:
  // The league service its calls go to; given by whoever places this view model.
  void GiveLeagueService(GivenService<LeagueService>::Source source) {
    _leagueService.Give(std::move(source));
  }

  static constexpr const char* LocLeagueDisplayNameExtension = "-display";
  static constexpr const char* LocLeagueNamePrefix = "league-";
  // Each league's threshold and trophy art, the highest threshold first.
  using TrophyIconList = std::vector<std::pair<int32_t, engine::Ref<LeagueIconInfo>>>;

  engine::Event<> LeagueViewUpdated;
  // Set by the league screen once it showed the rewards of chests opened
  // earlier; false again after every application restart.
  static inline bool ClaimedLeftoverChestRewards = false;

  RequestPtr<std::vector<League>> GetLeagues();
  RequestPtr<PlayerChestProgressResponse> GetPlayerProgress();
  RequestPtr<std::vector<LockerItem>> GetChestLockerIds(std::vector<std::string> chestIds);
  // The key of the last league (by threshold) whose threshold the points
  // reach, "" below them all; none when the table cannot be read.
  RequestPtr<std::optional<std::string>> GetLeagueName(int32_t points);
  RequestPtr<std::optional<std::string>> GetLeagueDisplayName(int32_t points);
  static std::string GetParameterlessLeagueName(const std::string& serverLeagueKey);
  // The trophy of the league the points reach; none below every threshold.
  // Faults when the trophy list could not be built.
  RequestPtr<engine::Ref<engine::Sprite>> GetLeagueTrophy(int32_t points);
  // Built once, never again (also not after a failure); none when the league
  // table could not be read.
  RequestPtr<std::optional<TrophyIconList>> TrophyIcons();

  void InvalidateLeagues();
  void InvalidateChests();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine FetchLeagues(Request<std::vector<League>>::Setter result);
  engine::Routine FetchProgress(Request<PlayerChestProgressResponse>::Setter result);
  engine::Routine Claim(std::vector<std::string> ids, Request<std::vector<LockerItem>>::Setter result);
  engine::Routine Name(int32_t points, Request<std::optional<std::string>>::Setter result);
  engine::Routine DisplayName(int32_t points, Request<std::optional<std::string>>::Setter result);
  engine::Routine ResetTimer(int64_t resetTime);
  engine::Routine BuildTrophyIcons(Request<std::optional<TrophyIconList>>::Setter result);
  engine::Routine Trophy(int32_t points, Request<engine::Ref<engine::Sprite>>::Setter result);
  void OnAppRestart() { ClaimedLeftoverChestRewards = false; }

  RequestPtr<std::vector<League>> _leagues;
  RequestPtr<PlayerChestProgressResponse> _playerChestProgress;
  RequestPtr<std::vector<LockerItem>> _lockerItems;
  std::vector<std::string> _lockerItemsIds;
  RequestPtr<std::optional<TrophyIconList>> _trophyIcons;
  bool _subscribed = false;
  GivenService<LeagueService> _leagueService{"league service"};
};

BOOST_DESCRIBE_STRUCT(LeagueViewModel, (MetaViewModel), ())

}  // namespace Corvane

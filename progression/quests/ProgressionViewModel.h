#pragma once

#include <optional>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"
#include "progression/quests/PostMatchProgress.h"

namespace Corvane {

class MatchService;

// The post-match record of the scene's match (the scene intent's "MatchId"
// extra), fetched once per scene and cached, and the questions the
// post-match sequence asks of it. Without a match id, or after a failed
// call, the record is none and every question answers false. Main thread
// only.
class ProgressionViewModel : public MetaViewModel {
 public:
  // The match service its calls go to; given by whoever places this view model.
  void GiveMatchService(GivenService<MatchService>::Source source) { _matchService.Give(std::move(source)); }

  static constexpr const char* MatchIdExtra = "MatchId";

  // The match whose record is read; empty: the "MatchId" extra of the
  // application's intent (the hub after a match).
  std::string MatchId;

  // Raised when a fetched record shows the level changed.
  engine::Event<> OnLocalPlayerLevelChanged;

  RequestPtr<std::optional<PostMatchProgress>> GetPostMatchProgress();
  RequestPtr<std::optional<TrackProgress::LeagueProgress>> GetLeagueProgress();
  // New on every call.
  RequestPtr<bool> LeaguePromotion();
  RequestPtr<bool> PlayerPromotion();
  RequestPtr<bool> QuestProgression();

 private:
  engine::Routine FetchRecord(Request<std::optional<PostMatchProgress>>::Setter result);
  engine::Routine FetchLeague(Request<std::optional<TrackProgress::LeagueProgress>>::Setter result);
  engine::Routine IsLeaguePromotion(Request<bool>::Setter result);
  engine::Routine IsPlayerPromotion(Request<bool>::Setter result);
  engine::Routine IsQuestProgression(Request<bool>::Setter result);

  RequestPtr<std::optional<PostMatchProgress>> _postMatchProgress;
  RequestPtr<std::optional<TrackProgress::LeagueProgress>> _leagueProgress;
  GivenService<MatchService> _matchService{"match service"};
};

BOOST_DESCRIBE_STRUCT(ProgressionViewModel, (MetaViewModel), ())

}  // namespace Corvane
